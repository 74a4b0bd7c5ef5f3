/*
 * Turns a class name, such as one read from an archive or taken from a filter structure, into a
 * new condition of that kind. The condition starts empty, so it restricts nothing until it is
 * filled.
 */
#include "filter/filter_item_field_factory.h"

#include "filter/filter_item_field_array.h"
#include "filter/filter_item_field_date.h"
#include "filter/filter_item_field_integer.h"
#include "filter/filter_item_field_string.h"
#include "filter/filter_text.h"

namespace listora {

std::unique_ptr<TTMFilterItemField> CreateFilterItemField(std::string_view className, TTMFilterItem* owner) {
    if (SameTextIgnoringCase(className, TTMFilterItemField_Date::kClassName)) {
        return std::make_unique<TTMFilterItemField_Date>(owner);
    }
    if (SameTextIgnoringCase(className, TTMFilterItemField_String::kClassName)) {
        return std::make_unique<TTMFilterItemField_String>(owner);
    }
    if (SameTextIgnoringCase(className, TTMFilterItemField_Integer::kClassName)) {
        return std::make_unique<TTMFilterItemField_Integer>(owner);
    }
    if (SameTextIgnoringCase(className, TTMFilterItemField_Array::kClassName)) {
        return std::make_unique<TTMFilterItemField_Array>(owner);
    }
    // A new kind needs its own branch above, or its stored records cannot be read back.
    return nullptr;
}

} // namespace listora
