/*
 * Formats dates, numbers and bytes as the texts the XML export stores. Each function depends only
 * on its arguments, and EncodeBase64 is AppendBase64 run on an empty string. Values that cannot be
 * shown normally get a fixed text instead of an error: an empty one for dates, "NAN", "INF" or
 * "-INF" for numbers.
 */
#include "storage/xml_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace listora {

namespace {

// 1 January of year 1 and the day after 31 December 9999 as day numbers.
constexpr double kFirstDay = -693593.0;
// An exclusive limit: this value itself is already out of range.
constexpr double kDayAfterLast = 2958466.0;

} // namespace

std::string XmlDateTimeText(DateTime value) {
    // Decoding rounds to the millisecond, so the last millisecond of 9999 stays in range too.
    if (!std::isfinite(value) || value <= kFirstDay - 1.0 || value >= kDayAfterLast) {
        return {};
    }
    const DateParts p = DecodeDateTime(value);
    // Values less than a day below kFirstDay pass the first test, so the decoded year decides
    // about them.
    if (p.year < 1 || p.year > 9999) {
        return {};
    }
    std::string text;
    AppendDateTimeText(text, p);
    return text;
}

std::string XmlDecimalText(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0.0) {
        return "0"; // negative zero too
    }
    // Ample room: 15 significant digits need at most 22 characters, as in -1.23456789012345e-308.
    char buffer[64];
    // to_chars, unlike printf, never consults the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (result.ec != std::errc()) {
        return "0";
    }
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) {
        return text;
    }
    // "1e-05" reads "1E-5", "1.5e+20" reads "1.5E20".
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-') {
            sign = "-";
        }
        exponent.erase(0, 1);
    }
    // Drops the zeros to_chars pads the exponent with. For "1e-05" the sign is "-" and "05"
    // becomes "5", giving "1E-5"; a plus sign was dropped above.
    const std::size_t firstDigit = exponent.find_first_not_of('0');
    exponent = firstDigit == std::string::npos ? "0" : exponent.substr(firstDigit);
    return mantissa + "E" + sign + exponent;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    AppendBase64(out, bytes);
    return out;
}

// Keeps what out already holds. The bytes must not be a view into out, since the resize may move
// its storage.
void AppendBase64(std::string& out, std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t start = out.size();
    // Every started group of three bytes takes four characters, so 4 bytes give 8. Filling with
    // "=" puts the padding in place beforehand: "M" ends as "TQ==" and "Ma" as "TWE=".
    out.resize(start + (bytes.size() + 2) / 3 * 4, '=');
    char* to = out.data() + start;
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended over the rest
    // of the group.
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        *to++ = kAlphabet[group >> 18 & 0x3F];
        *to++ = kAlphabet[group >> 12 & 0x3F];
        *to++ = kAlphabet[group >> 6 & 0x3F];
        *to++ = kAlphabet[group & 0x3F];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t group = byteAt(i) << 16;
        if (rest == 2) {
            group |= byteAt(i + 1) << 8;
        }
        *to++ = kAlphabet[group >> 18 & 0x3F];
        *to++ = kAlphabet[group >> 12 & 0x3F];
        if (rest == 2) {
            *to = kAlphabet[group >> 6 & 0x3F];
        }
    }
}

} // namespace listora
