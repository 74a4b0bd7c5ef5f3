#pragma once

#include "filter/filter_item_field.h"

#include <memory>
#include <string_view>

namespace listora {

class TTMFilterItem;

// A new condition of the kind a class name names ("TTMFilterItemField_Date", … in any letter case),
// owned by owner; none for any other name.
std::unique_ptr<TTMFilterItemField> CreateFilterItemField(std::string_view className, TTMFilterItem* owner);

} // namespace listora
