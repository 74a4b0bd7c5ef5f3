/*
 * Keeps the fixed table of task fields and turns their visible flags into text and back. Reset
 * fills the table, also for the constructor, and the flag functions then work purely by position
 * in it. The field id of an entry is a separate number and plays no part in the flags text.
 */
#include "core/message_field_list.h"

namespace listora {

using listora::ColumnAlignment;

// The range test runs before the cast, so a negative index never turns into a huge unsigned one.
// The pointer leads into m_items; fetch it again after Reset.
TTaskColumn* TTaskColumnList::Item(int index) {
    return index >= 0 && index < Count() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

const TTaskColumn* TTaskColumnList::Item(int index) const {
    return index >= 0 && index < Count() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

std::string TTaskColumnList::VisibleFlagsText() const {
    std::string flags;
    flags.reserve(m_items.size());
    for (const TTaskColumn& item : m_items)
        flags += item.Visible() ? '1' : '0';
    return flags;
}

// A short text changes just the front: "01" hides entry 0, shows entry 1 and leaves the rest
// alone. Any character other than '1' hides its entry.
void TTaskColumnList::SetVisibleFlags(std::string_view flags) {
    for (std::size_t i = 0; i < flags.size() && i < m_items.size(); ++i)
        m_items[i].SetVisible(flags[i] == '1');
}

// Position and field id differ: entry 1 is field 5. Moving or inserting a row would make an
// existing flags text apply to other fields. Each row is visible through the constructor's
// default.
void TTaskColumnList::Reset() {
    m_items = {
        {0, "ID", ColumnAlignment::Center},
        {5, "Done", ColumnAlignment::Center},
        {21, "State", ColumnAlignment::Center},
        {1, "Name", ColumnAlignment::Left},
        {3, "Priority", ColumnAlignment::Center},
        {24, "Estimated Time", ColumnAlignment::Center},
        {25, "Actual Time", ColumnAlignment::Center},
        {4, "Due Date&Time", ColumnAlignment::Center},
        {12, "Time Left", ColumnAlignment::Right},
        {13, "Status", ColumnAlignment::Center},
        {11, "Complete", ColumnAlignment::Right},
        {19, "Resource(s)", ColumnAlignment::Left},
        {20, "Resource Department(s)", ColumnAlignment::Left},
        {6, "Category", ColumnAlignment::Left},
        {14, "Hyperlink", ColumnAlignment::Left},
        {15, "Date Created", ColumnAlignment::Center},
        {16, "Date Opened", ColumnAlignment::Center},
        {17, "Date Completed", ColumnAlignment::Center},
        {18, "Date Last Modified", ColumnAlignment::Center},
        {2, "Note", ColumnAlignment::Left},
        {22, "Due Date", ColumnAlignment::Center},
        {23, "Days Left", ColumnAlignment::Right},
    };
}

} // namespace listora
