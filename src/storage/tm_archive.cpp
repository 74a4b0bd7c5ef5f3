/*
 * Reports an enum value too wide for one byte as an ArchiveError.
 */
#include "storage/tm_archive.h"

#include "storage/archive_error.h"

#include <string>

void TTMArch::ThrowEnumOutOfRange(long long value) {
    throw listora::ArchiveError("Value " + std::to_string(value) + " does not fit in one byte");
}
