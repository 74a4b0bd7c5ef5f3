#include "core/guid.h"

#include <random>

namespace listora {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Positions of the hyphens in the braced form; every other position between the braces is a digit.
constexpr bool IsHyphenPosition(std::size_t position) {
    return position == 9 || position == 14 || position == 19 || position == 24;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::mt19937_64& ThreadEngine() {
    // Seeded once per thread with 256 bits from the operating system's entropy source, so two
    // threads or two program runs never walk the same sequence.
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return engine;
}

} // namespace

Guid Guid::NewRandom() {
    auto& engine = ThreadEngine();
    Bytes bytes;
    for (std::size_t half = 0; half < 2; ++half) {
        std::uint64_t word = engine();
        for (std::size_t i = 0; i < 8; ++i) {
            bytes[half * 8 + i] = static_cast<std::uint8_t>(word >> (8 * i));
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != kTextLength || text.front() != '{' || text.back() != '}') {
        return std::nullopt;
    }
    Bytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t position = 1; position + 1 < kTextLength; ++position) {
        const char c = text[position];
        if (IsHyphenPosition(position)) {
            if (c != '-') {
                return std::nullopt;
            }
            continue;
        }
        const int value = HexValue(c);
        if (value < 0) {
            return std::nullopt;
        }
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (value << (nibble % 2 == 0 ? 4 : 0)));
        ++nibble;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const {
    std::string text(kTextLength, '-');
    text.front() = '{';
    text.back() = '}';
    std::size_t byte = 0;
    for (std::size_t position = 1; position + 1 < kTextLength; position += 2) {
        if (IsHyphenPosition(position)) {
            ++position;
        }
        text[position] = kHexDigits[m_bytes[byte] >> 4];
        text[position + 1] = kHexDigits[m_bytes[byte] & 0x0F];
        ++byte;
    }
    return text;
}

} // namespace listora
