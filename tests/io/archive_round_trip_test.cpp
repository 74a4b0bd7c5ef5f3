/*
 * Writes 3000 generated rows through TArch and reads them back over each kind of stream. The row
 * count goes first, then the fields of each row in a fixed order that the reading loop must
 * repeat. Both sides use the same rows in memory, and at the end the stream must be used up
 * exactly.
 */
#include "io/archive.h"
#include "io/file_stream.h"
#include "stream_kinds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace listora::test {
namespace {

struct Row {
    std::int32_t number;
    double when;
    std::uint8_t flag;
    std::string text;
};

// Rows whose texts range from empty to well beyond a file buffer, so reads and writes straddle buffer
// boundaries at every offset.
std::vector<Row> SampleRows() {
    std::vector<Row> rows;
    // The seed is fixed, so every run makes the same rows. The unsigned arithmetic wraps by
    // design.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Drops the low 8 bits, which repeat after short cycles in a generator of this kind.
        // Results stay below 2^24.
        return seed >> 8;
    };
    for (int i = 0; i < 3000; ++i) {
        // Every 500th row, from index 499, gets a text longer than the file buffer; the others
        // have 0 to 69 bytes.
        const std::size_t length = i % 500 == 499 ? FileStream::kBufferSize + next() % 1000 : next() % 70;
        std::string text(length, '\0');
        for (char& c : text) {
            c = static_cast<char>(next());
        }
        // Subtracting 2^22 from a value below 2^24 gives numbers of both signs. Braces evaluate
        // their items from left to right, so the calls to next have a fixed order.
        rows.push_back({static_cast<std::int32_t>(next()) - (1 << 22), 45000.0 + next() / 1440.0,
                        static_cast<std::uint8_t>(next()), std::move(text)});
    }
    return rows;
}

class ArchiveRoundTripTest : public testing::TestWithParam<StreamKind> {
protected:
    StreamKinds m_kinds{GetParam()};
};

TEST_P(ArchiveRoundTripTest, WhatIsWrittenReadsBackTheSame) {
    const std::vector<Row> rows = SampleRows();
    const std::string bytes = m_kinds.WriteThrough([&](Stream& stream) {
        TArch arch(stream);
        arch.WriteInt32(static_cast<std::int32_t>(rows.size()));
        for (const Row& row : rows) {
            arch.WriteInt32(row.number);
            arch.WriteDouble(row.when);
            arch.WriteByte(row.flag);
            arch.WriteString(row.text);
        }
    });

    Stream& stream = m_kinds.ReaderOver(bytes);
    TArch arch(stream);
    ASSERT_EQ(arch.ReadInt32(), static_cast<std::int32_t>(rows.size()));
    // Texts are read in turn as a new string, into one reused string, and as a view of the stream.
    std::string reused = "left over from before";
    std::string spare;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Assertions stop at the first mismatch, because after one misread field the later ones
        // would start at wrong offsets.
        ASSERT_EQ(arch.ReadInt32(), row.number);
        ASSERT_EQ(arch.ReadDouble(), row.when);
        ASSERT_EQ(arch.ReadByte(), row.flag);
        // The six long texts fall evenly on the three forms: 499 and 1999 leave remainder 1, 999
        // and 2499 leave 0, 1499 and 2999 leave 2.
        switch (i % 3) {
        case 0:
            ASSERT_EQ(arch.ReadString(), row.text);
            break;
        case 1:
            arch.ReadString(reused);
            ASSERT_EQ(reused, row.text);
            break;
        default:
            // The view is compared at once, before another read can reuse spare or the stream's
            // buffer.
            ASSERT_EQ(arch.ReadStringView(spare), row.text);
            break;
        }
    }
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(stream.Position(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(AllStreams, ArchiveRoundTripTest,
                         testing::Values(StreamKind::Memory, StreamKind::MemoryView, StreamKind::File,
                                         StreamKind::MappedFile),
                         StreamKindName);

} // namespace
} // namespace listora::test
