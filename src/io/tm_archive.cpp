/*
 * Throws the ArchiveError with which WriteEnum refuses values outside 0..255.
 */
#include "io/tm_archive.h"

#include "io/archive_error.h"

#include <string>

void TTMArch::ThrowEnumOutOfRange(long long value) {
    throw listora::ArchiveError("Value " + std::to_string(value) + " does not fit in one byte");
}
