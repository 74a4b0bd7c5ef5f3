#pragma once

#include <string>
#include <vector>

namespace listora {

class ITMKernel;

// One entry of a task grid column's filter drop-down.
struct ColumnFilterChoice {
    std::string text;
    int value;
};

// The drop-down of a column, built anew each time it opens: "(All)" (-1) first, then the priorities or
// statuses not yet in the filter, the twelve relative periods for a date column, or the resources not
// yet in the filter. Columns without a filter drop-down get "(All)" alone.
std::vector<ColumnFilterChoice> ColumnFilterChoices(ITMKernel& kernel, int columnId);

// Applies a chosen entry to the work filter in one update batch of the kernel: "(All)" removes the
// column's condition; a list value is added to it (a resource by its position in the resource list);
// a date value sets the condition to that relative period.
void ApplyColumnFilterChoice(ITMKernel& kernel, int columnId, int value, const std::string& text);

} // namespace listora
