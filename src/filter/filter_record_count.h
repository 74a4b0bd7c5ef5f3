#pragma once

#include "storage/tm_archive.h"

#include <cstdint>

namespace listora {

// Reads the int32 count in front of a list in a filter record. A negative count, or one whose
// elements could not fit in the bytes that remain even at their smallest, is a damaged file: it
// throws listora::ArchiveError before anything is allocated or looped over.
std::int32_t ReadFilterRecordCount(TTMArch& archive, std::uint64_t smallestElementBytes, const char* what);

} // namespace listora
