#pragma once

#include <span>

namespace listora {

// How a row of the filter bar is edited.
enum class FilterRowEditor { Completion, Date, List, Text };

// One row of the filter bar. The tag is the position of its field in the kernel's filter structure,
// where the row's field key is read.
struct FilterRow {
    int tag;
    const char* caption;
    FilterRowEditor editor;
};

inline constexpr int kFilterTagCompletion = 0;
inline constexpr int kFilterTagStatus = 1;
inline constexpr int kFilterTagPriority = 2;
inline constexpr int kFilterTagAssignments = 3;
inline constexpr int kFilterTagTaskName = 4;
inline constexpr int kFilterTagDateCreated = 6;
inline constexpr int kFilterTagDateModified = 7;
inline constexpr int kFilterTagCount = 10;

// The rows in display order.
std::span<const FilterRow> FilterRows();
const FilterRow* FindFilterRow(int tag);

// The entries of the Completion row: blank (0), "Completed" (1), "Uncompleted" (2).
std::span<const char* const> CompletionChoices();

} // namespace listora
