#pragma once

#include "core/date_time.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace listora {

// A value a filter condition tests: null, an integer, a text, a date-time or an array of texts.
using VariantArray = std::vector<std::string>;
using Variant = std::variant<std::monostate, std::int32_t, std::string, DateTime, VariantArray>;

inline bool IsNull(const Variant& value) {
    return std::holds_alternative<std::monostate>(value);
}

} // namespace listora
