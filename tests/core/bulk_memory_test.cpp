#include "core/bulk_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace listora::test {
namespace {

// The backer runs beside an owner that fills the block from the front, the way a save builds its bytes:
// whatever the owner wrote, before the backer reached it or after, is still there when it is done.
TEST(BulkMemoryBacker, KeepsWhatTheOwnerWritesMeanwhile) {
    for (const BulkMemory::Pages pages : {BulkMemory::Pages::Small, BulkMemory::Pages::HugeWherePossible}) {
        constexpr std::size_t kSize = std::size_t{48} << 20;
        BulkMemory block(kSize, pages);
        auto* bytes = static_cast<unsigned char*>(block.Data());
        // A head start for the owner: the first stretches are written before the backer begins.
        std::memset(bytes, 0xA5, std::size_t{3} << 20);
        {
            const BulkMemoryBacker backer(block);
            for (std::size_t at = std::size_t{3} << 20; at < kSize; at += 4096) {
                std::memset(bytes + at, static_cast<int>((at >> 12) & 0xFF), 4096);
            }
        }
        std::size_t wrong = 0;
        for (std::size_t at = 0; at < kSize; ++at) {
            const unsigned char expected =
                at < (std::size_t{3} << 20) ? 0xA5 : static_cast<unsigned char>((at >> 12) & 0xFF);
            wrong += bytes[at] != expected ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0U) << (pages == BulkMemory::Pages::Small ? "ordinary pages" : "huge pages");
    }
}

// Destroyed at once, long before it could have backed the whole block, it stops and lets go.
TEST(BulkMemoryBacker, StopsWhenDestroyed) {
    BulkMemory block(std::size_t{256} << 20, BulkMemory::Pages::Small);
    { const BulkMemoryBacker backer(block); }
    std::memset(block.Data(), 1, 4096);
    EXPECT_EQ(static_cast<const unsigned char*>(block.Data())[4095], 1);
}

} // namespace
} // namespace listora::test
