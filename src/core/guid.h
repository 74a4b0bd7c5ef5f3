#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace listora {

// A 128-bit identifier, held in the byte order of its text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
class Guid {
public:
    static constexpr std::size_t kByteCount = 16;
    static constexpr std::size_t kTextLength = 38;
    using Bytes = std::array<std::uint8_t, kByteCount>;

    // The nil GUID (all zero bytes).
    constexpr Guid() = default;
    explicit constexpr Guid(const Bytes& bytes) : m_bytes(bytes) {}

    // A random version-4 GUID.
    static Guid NewRandom();

    // Accepts exactly the braced form with hex digits of either case; anything else gives nothing.
    static std::optional<Guid> Parse(std::string_view text);

    // The braced form with upper-case digits.
    std::string ToString() const;
    // The same kTextLength characters, written to out.
    void ToChars(char* out) const;

    const Bytes& GetBytes() const { return m_bytes; }
    bool IsNil() const { return m_bytes == Bytes{}; }

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;

private:
    Bytes m_bytes{};
};

} // namespace listora
