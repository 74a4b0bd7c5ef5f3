#include "core/guid.h"

#include <array>
#include <cstring>
#include <random>

namespace listora {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Positions of the hyphens in the braced form; every other position between the braces is a digit.
constexpr bool IsHyphenPosition(std::size_t position) {
    return position == 9 || position == 14 || position == 19 || position == 24;
}

// The value of every hex digit of either case, -1 for any other byte.
constexpr std::array<std::int8_t, 256> kHexValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 10; ++i) {
        values[static_cast<std::size_t>('0' + i)] = static_cast<std::int8_t>(i);
    }
    for (int i = 0; i < 6; ++i) {
        values[static_cast<std::size_t>('A' + i)] = static_cast<std::int8_t>(10 + i);
        values[static_cast<std::size_t>('a' + i)] = static_cast<std::int8_t>(10 + i);
    }
    return values;
}();

// Where the two digits of each byte stand in the braced form.
constexpr std::array<std::uint8_t, Guid::kByteCount> kBytePositions = {1,  3,  5,  7,  10, 12, 15, 17,
                                                                       20, 22, 25, 27, 29, 31, 33, 35};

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
    if (text.size() != kTextLength || text.front() != '{' || text.back() != '}' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-') {
        return std::nullopt;
    }
    Bytes bytes{};
    int invalid = 0;
    for (std::size_t i = 0; i < kByteCount; ++i) {
        const int high = kHexValues[static_cast<unsigned char>(text[kBytePositions[i]])];
        const int low = kHexValues[static_cast<unsigned char>(text[kBytePositions[i] + 1])];
        invalid |= high | low;
        bytes[i] = static_cast<std::uint8_t>(((high & 0x0F) << 4) | (low & 0x0F));
    }
    if (invalid < 0) {
        return std::nullopt;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const {
    std::string text(kTextLength, '-');
    ToChars(text.data());
    return text;
}

void Guid::ToChars(char* out) const {
    std::memcpy(out, "{00000000-0000-0000-0000-000000000000}", kTextLength);
    for (std::size_t i = 0; i < kByteCount; ++i) {
        out[kBytePositions[i]] = kHexDigits[m_bytes[i] >> 4];
        out[kBytePositions[i] + 1] = kHexDigits[m_bytes[i] & 0x0F];
    }
}

} // namespace listora
