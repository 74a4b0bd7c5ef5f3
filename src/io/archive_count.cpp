/*
 * Reads a list's count and refuses one the remaining bytes cannot hold.
 */
#include "io/archive_count.h"

#include "io/archive_error.h"

#include <string>

namespace listora {

std::int32_t ReadRecordCount(TTMArch& archive, std::uint64_t smallestRecordBytes, const char* what) {
    const std::uint64_t offset = archive.GetStream().Position();
    const std::int32_t count = archive.ReadInt32();
    const std::uint64_t remaining = archive.GetStream().Remaining();
    // Dividing avoids the overflow a product could have: with 100 bytes left and records of 8, 12
    // pass and 13 fail. Negative counts are refused separately below.
    const bool fits = smallestRecordBytes == 0 || static_cast<std::uint64_t>(count) <= remaining / smallestRecordBytes;
    if (count < 0 || !fits) {
        throw ArchiveError("Impossible number of " + std::string(what) + " (" + std::to_string(count) + ") at offset " +
                           std::to_string(offset) + " with " + std::to_string(remaining) + " bytes remaining");
    }
    return count;
}

} // namespace listora
