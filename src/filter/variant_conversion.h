#pragma once

#include "core/date_time.h"
#include "core/variant.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace listora {

struct LocaleFormats;

// A tested value whose type cannot be turned into the one a condition compares (an array where a
// single value is expected, a text that is no number).
class VariantConversionError : public std::runtime_error {
public:
    explicit VariantConversionError(const std::string& what) : std::runtime_error(what) {}
};

// Conversions of a non-null value to the type a condition compares. Null is the caller's case;
// handing it in throws.
//
// Text: integers in decimal, date-times in the locale's date-and-time form (or "yyyy-MM-ddTHH:mm:ss"
// without a locale).
std::string VariantToText(const Variant& value, const LocaleFormats* locale);
// Integer: date-times rounded half to even, texts holding a decimal integer.
std::int32_t VariantToInteger(const Variant& value);
// Date-time: integers as day numbers, texts holding a decimal number.
DateTime VariantToDateTime(const Variant& value);

} // namespace listora
