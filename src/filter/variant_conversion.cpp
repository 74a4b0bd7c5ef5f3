/*
 * Converts a tested value to the type a condition compares, by visiting whichever alternative the
 * variant holds. Matching types pass through, numbers and texts are converted where possible, and
 * null and arrays throw VariantConversionError. Text is parsed by one shared helper that ignores
 * the locale; the locale matters only when a date-time is turned into text.
 */
#include "filter/variant_conversion.h"

#include "core/locale_formats.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace listora {
namespace {

// Being noreturn, it lets the visitor branches that call it end without returning a value.
[[noreturn]] void ThrowCannotConvert(const char* from, const char* to) {
    throw VariantConversionError(std::string("Cannot convert ") + from + " to " + to);
}

template <typename Number> Number ParseNumber(const std::string& text, const char* to) {
    Number number{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, number);
    // The whole text must be used up: "12" gives 12, while "12a", " 12" and an empty text throw. A
    // number too large for the type, such as "3000000000" for int32, is reported through error.
    if (error != std::errc() || end != last || first == last) {
        // The quoted text is cut to 64 bytes to keep the message short.
        throw VariantConversionError("Cannot convert the text '" + text.substr(0, 64) + "' to " + to);
    }
    return number;
}

} // namespace

std::string VariantToText(const Variant& value, const LocaleFormats* locale) {
    return std::visit(
        [locale](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                ThrowCannotConvert("null", "text");
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return locale != nullptr ? locale->FormatDateAndTime(v) : ToIsoText(v);
            } else {
                // This branch takes every alternative not named above, so a type added to Variant
                // would be reported as an array until it gets its own branch.
                ThrowCannotConvert("an array", "text");
            }
        },
        value);
}

std::int32_t VariantToInteger(const Variant& value) {
    return std::visit(
        [](const auto& v) -> std::int32_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                ThrowCannotConvert("null", "an integer");
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return v;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return ParseNumber<std::int32_t>(v, "an integer");
            } else if constexpr (std::is_same_v<T, DateTime>) {
                // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and
                // 3.5 gives 4.
                const double rounded = std::nearbyint(v);
                // The range is tested before the cast, since casting a double outside int32 is
                // undefined. Writing it as a negated condition also rejects NaN, for which both
                // comparisons are false.
                if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
                      rounded <= std::numeric_limits<std::int32_t>::max())) {
                    ThrowCannotConvert("a date-time out of range", "an integer");
                }
                return static_cast<std::int32_t>(rounded);
            } else {
                ThrowCannotConvert("an array", "an integer");
            }
        },
        value);
}

DateTime VariantToDateTime(const Variant& value) {
    return std::visit(
        [](const auto& v) -> DateTime {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                ThrowCannotConvert("null", "a date-time");
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return static_cast<DateTime>(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return ParseNumber<double>(v, "a date-time");
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return v;
            } else {
                ThrowCannotConvert("an array", "a date-time");
            }
        },
        value);
}

} // namespace listora
