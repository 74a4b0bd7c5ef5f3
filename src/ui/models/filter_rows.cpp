/*
 * Keeps the filter bar's fixed tables in static storage, so the spans and row pointers handed out
 * stay valid for the whole run.
 */
#include "ui/models/filter_rows.h"

#include <array>

namespace listora {

namespace {

constexpr std::array<FilterRow, 10> kRows{{
    {0, "Completion", FilterRowEditor::Completion},
    {5, "Due Date", FilterRowEditor::Date},
    {1, "Status", FilterRowEditor::List},
    {2, "Priority", FilterRowEditor::List},
    {3, "Assignments", FilterRowEditor::List},
    {4, "Task Name", FilterRowEditor::Text},
    {6, "Date Created", FilterRowEditor::Date},
    {7, "Date Last Modified", FilterRowEditor::Date},
    {8, "Date Opened", FilterRowEditor::Date},
    {9, "Date Completed", FilterRowEditor::Date},
}};

constexpr std::array<const char*, 3> kCompletion{"", "Completed", "Uncompleted"};

} // namespace

std::span<const FilterRow> FilterRows() {
    return kRows;
}

// Searches by tag because display order differs from tag order: tag 5 is the second row, while
// kRows[5] has tag 4. An unknown tag gives null, which callers must check.
const FilterRow* FindFilterRow(int tag) {
    for (const FilterRow& row : kRows) {
        if (row.tag == tag) {
            return &row;
        }
    }
    return nullptr;
}

std::span<const char* const> CompletionChoices() {
    return kCompletion;
}

} // namespace listora
