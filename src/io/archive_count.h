#pragma once

#include "io/tm_archive.h"

#include <cstdint>

namespace listora {

// Reads the int32 count in front of a list of records. Reading trusts nothing: a negative count, or
// one whose records could not fit in the bytes that remain even at their smallest, is a damaged file
// and raises ArchiveError before anything is allocated or looped over.
std::int32_t ReadRecordCount(TTMArch& archive, std::uint64_t smallestRecordBytes, const char* what);

} // namespace listora
