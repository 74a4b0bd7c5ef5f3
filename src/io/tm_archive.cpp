/*
 * Builds the error that stops WriteEnum from storing a value outside 0..255.
 */
#include "io/tm_archive.h"

#include "io/archive_error.h"

#include <string>

namespace listora {

void TTMArch::ThrowEnumOutOfRange(long long value) {
    throw listora::ArchiveError("Value " + std::to_string(value) + " does not fit in one byte");
}

} // namespace listora
