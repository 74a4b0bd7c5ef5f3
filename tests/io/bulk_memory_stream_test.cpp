/*
 * Checks a growing in-memory stream against a plain memory stream and against expected strings.
 * The first test sends the same pseudo-random operations to both streams and compares position and
 * size after each step, contents at the end. The others look at the room behind the stream: it may
 * grow during writes, and it can be taken out of one stream and given to the next, which starts
 * empty but keeps the capacity.
 */
#include "io/bulk_memory_stream.h"

#include "io/memory_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace listora::test {
namespace {

// The same long, fixed mix of writes (small and of megabytes), reads, seeks and size changes, also past
// the end, against the memory stream, from each starting room: none, less than a write, plenty.
TEST(BulkMemoryStream, BehavesAsTheMemoryStreamWhateverItsRoom) {
    for (const std::size_t room : {std::size_t{0}, std::size_t{1000}, std::size_t{8} << 20}) {
        SCOPED_TRACE("room " + std::to_string(room));
        BulkMemoryStream stream(room);
        MemoryStream model;
        std::uint32_t seed = 11;
        auto next = [&seed](std::uint32_t below) {
            // Unsigned arithmetic wraps, so the fixed seed gives the same steps on each run; below
            // must not be zero.
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % below;
        };
        // About one size in eight is drawn up to just under 3 MiB, the rest from 0 to 59, so empty
        // operations can occur too.
        auto size = [&next] { return next(8) == 0 ? static_cast<std::size_t>(next(3 << 20)) : next(60); };
        char fill = 'a';
        for (int step = 0; step < 600; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            switch (next(8)) {
            case 0:
            case 1:
            case 2: {
                const std::string data(size(), fill);
                fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
                stream.Write(data.data(), data.size());
                model.Write(data.data(), data.size());
                break;
            }
            case 3:
            case 4: {
                const std::size_t count = size();
                std::string got(count, '?');
                std::string expected(count, '?');
                // Cutting to the returned count makes a short read differ in length, so the
                // comparison covers both the count and the bytes.
                got.resize(stream.Read(got.data(), count));
                expected.resize(model.Read(expected.data(), count));
                ASSERT_TRUE(got == expected);
                break;
            }
            case 5:
            case 6: {
                // The extra 100 lets the target lie up to 99 bytes past the end and keeps the
                // divisor above zero when the stream is empty.
                const std::uint64_t to = next(static_cast<std::uint32_t>(model.Size()) + 100);
                stream.Seek(to);
                model.Seek(to);
                break;
            }
            default: {
                const std::uint64_t to = next(static_cast<std::uint32_t>(model.Size()) + 100);
                stream.SetSize(to);
                model.SetSize(to);
                break;
            }
            }
            ASSERT_EQ(stream.Position(), model.Position());
            ASSERT_EQ(stream.Size(), model.Size());
        }
        EXPECT_TRUE(stream.Bytes() == model.Bytes());
        EXPECT_GE(stream.Capacity(), stream.Size());
    }
}

TEST(BulkMemoryStream, GrowsBeyondItsRoomKeepingWhatItHolds) {
    BulkMemoryStream stream(1);
    const std::size_t room = stream.Capacity();
    std::string expected;
    for (int i = 0; expected.size() <= 2 * room; ++i) {
        const std::string line = "line " + std::to_string(i) + "\n";
        stream.Write(line.data(), line.size());
        expected += line;
    }
    EXPECT_GT(stream.Capacity(), room);
    EXPECT_TRUE(stream.Bytes() == expected);
}

// Room handed from one stream to the next still holds the first one's bytes (given up or not): none of
// them may show through where the second stream grows by zeros.
TEST(BulkMemoryStream, RoomHandedOnShowsNothingOfWhatItHeld) {
    for (const bool discarded : {false, true}) {
        SCOPED_TRACE(discarded ? "discarded" : "kept");
        BulkMemoryStream first(std::size_t{3} << 20);
        const std::string old(std::size_t{3} << 20, 'x');
        first.Write(old.data(), old.size());
        BulkMemory room = first.TakeRoom();
        EXPECT_EQ(first.Size(), 0u);
        EXPECT_EQ(first.Capacity(), 0u);
        ASSERT_GE(room.Size(), old.size());
        if (discarded) {
            room.Discard();
        }

        const std::size_t capacity = room.Size();
        BulkMemoryStream second(std::move(room));
        EXPECT_EQ(second.Capacity(), capacity);
        EXPECT_EQ(second.Size(), 0u);
        second.Write("abc", 3);
        second.SetSize(10);
        second.Seek(20);
        second.Write("z", 1);
        // The text fills offsets 0 to 2, SetSize zeroes 3 to 9 and the write at 20 zeroes 10 to
        // 19, which makes the 17 zeros before z; an x among them would come from the first stream.
        EXPECT_EQ(second.Bytes(), std::string("abc", 3) + std::string(17, '\0') + "z");
        EXPECT_EQ(second.Capacity(), capacity) << "no new memory";
    }
}

} // namespace
} // namespace listora::test
