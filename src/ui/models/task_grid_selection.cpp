/*
 * Keeps the selected records twice: m_order lists them in the order they were selected, and
 * m_marks has a flag per record number, so that Contains needs no search. Every change updates
 * both. The marks reach only as far as was needed, and a record beyond their end counts as not
 * selected. Inserted, Removed and Exchanged renumber the selection when records shift.
 */
#include "ui/models/task_grid_selection.h"

#include <algorithm>
#include <utility>

namespace listora {

bool TaskGridSelection::Contains(int record) const {
    return record >= 0 && record < static_cast<int>(m_marks.size()) && m_marks[static_cast<std::size_t>(record)] != 0;
}

void TaskGridSelection::Clear() {
    m_order.clear();
    m_marks.clear();
}

void TaskGridSelection::Add(int record) {
    // Refusing a record already selected keeps m_order free of duplicates, so that Remove needs to
    // erase just one entry.
    if (record < 0 || Contains(record)) {
        return;
    }
    if (record >= static_cast<int>(m_marks.size())) {
        m_marks.resize(static_cast<std::size_t>(record) + 1, 0);
    }
    m_marks[static_cast<std::size_t>(record)] = 1;
    m_order.push_back(record);
}

void TaskGridSelection::Remove(int record) {
    if (!Contains(record)) {
        return;
    }
    m_marks[static_cast<std::size_t>(record)] = 0;
    m_order.erase(std::find(m_order.begin(), m_order.end(), record));
}

void TaskGridSelection::Toggle(int record) {
    if (Contains(record)) {
        Remove(record);
    } else {
        Add(record);
    }
}

void TaskGridSelection::SelectOnly(int record) {
    Clear();
    Add(record);
}

void TaskGridSelection::Inserted(int index) {
    // With nothing selected all marks are 0, and shifting them would change nothing.
    if (m_order.empty()) {
        return;
    }
    for (int& record : m_order) {
        // Inserting at 3 turns a selection of {5, 2} into {6, 2}.
        if (record >= index) {
            ++record;
        }
    }
    if (index < static_cast<int>(m_marks.size())) {
        m_marks.insert(m_marks.begin() + index, 0);
    }
}

void TaskGridSelection::Removed(int index) {
    if (m_order.empty()) {
        return;
    }
    // Comes before the shift; otherwise record index + 1 would take the number `index` while the
    // removed one still held it. Removing 3 turns {5, 3, 6} into {4, 5}.
    Remove(index);
    for (int& record : m_order) {
        if (record > index) {
            --record;
        }
    }
    if (index < static_cast<int>(m_marks.size())) {
        m_marks.erase(m_marks.begin() + index);
    }
}

void TaskGridSelection::Exchanged(int first, int second) {
    const bool firstSelected = Contains(first);
    const bool secondSelected = Contains(second);
    // If both or neither are selected, the same set of numbers stays selected.
    if (firstSelected == secondSelected) {
        return;
    }
    for (int& record : m_order) {
        if (record == first) {
            record = second;
        } else if (record == second) {
            record = first;
        }
    }
    const int high = std::max(first, second);
    if (high >= static_cast<int>(m_marks.size())) {
        // The unselected one of the two may lie beyond the marks, and the swap needs an entry for
        // both.
        m_marks.resize(static_cast<std::size_t>(high) + 1, 0);
    }
    std::swap(m_marks[static_cast<std::size_t>(first)], m_marks[static_cast<std::size_t>(second)]);
}

void TaskGridSelection::Keep(const std::function<bool(int record)>& keep) {
    std::vector<int> kept;
    kept.reserve(m_order.size());
    for (const int record : m_order) {
        if (keep(record)) {
            kept.push_back(record);
        } else {
            // The marks follow at once, while the kept records retain their order of selection.
            m_marks[static_cast<std::size_t>(record)] = 0;
        }
    }
    m_order = std::move(kept);
}

} // namespace listora
