/*
 * Compares before subtracting, because the unsigned difference would wrap past the end.
 */
#include "io/stream.h"

namespace listora {

std::uint64_t Stream::Remaining() const {
    const std::uint64_t size = Size();
    const std::uint64_t position = Position();
    return position < size ? size - position : 0;
}

} // namespace listora
