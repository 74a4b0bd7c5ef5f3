/*
 * Turns a task's cell into the key the grid orders and groups by, and compares two such keys. An
 * OrderKeyReader is set up once per ordering column, taking the current time and, for Category, a
 * map of tree positions, and then read record by record. Time Left and Category get keys of their
 * own; other columns take the source's key, cut to the day for a grouped date.
 */
#include "ui/models/task_grid_keys.h"

#include "core/clock.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/text_toolkit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace listora {

namespace {

// Every category of the tree by its position in a walk from the top down, so that a category comes
// after its parent and before its next sibling.
std::unordered_map<const ITMCategory*, int> TreePositions(const ITMCategoryManager* categories) {
    std::unordered_map<const ITMCategory*, int> positions;
    if (categories == nullptr || categories->GetRoot() == nullptr) {
        return positions;
    }
    std::vector<const ITMCategory*> pending{categories->GetRoot()};
    while (!pending.empty()) {
        const ITMCategory* category = pending.back();
        pending.pop_back();
        positions.emplace(category, static_cast<int>(positions.size()));
        // Children are pushed last to first because the stack gives back the latest one first. A
        // root with children A (holding A1) and B yields root 0, A 1, A1 2, B 3.
        for (std::int32_t i = category->GetChildCount() - 1; i >= 0; --i) {
            if (const ITMCategory* child = category->GetChild(i)) {
                pending.push_back(child);
            }
        }
    }
    return positions;
}

} // namespace

bool IsDateColumn(ColumnId id) {
    switch (id) {
    case ColumnId::DueDateTime:
    case ColumnId::DueDate:
    case ColumnId::ReminderTime:
    case ColumnId::DateCreated:
    case ColumnId::DateOpened:
    case ColumnId::DateCompleted:
    case ColumnId::DateModified:
        return true;
    default:
        return false;
    }
}

int CompareKeys(const TaskCellKey& a, const TaskCellKey& b) {
    // Kinds are compared before values, so a number and a text never meet; their order is that of
    // the enumerators in Kind.
    if (a.kind != b.kind) {
        return a.kind < b.kind ? -1 : 1;
    }
    switch (a.kind) {
    case TaskCellKey::Kind::Number:
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    case TaskCellKey::Kind::Text:
        return CompareTextIgnoringCase(a.text, b.text);
    case TaskCellKey::Kind::Empty:
    default:
        return 0;
    }
}

// The time is read once, so that all records are measured from the same moment. The source is held
// by reference and must outlive the reader.
OrderKeyReader::OrderKeyReader(const TTMTaskDataSource& source, ColumnId id, bool grouped)
    : m_source(source), m_id(id), m_wholeDays(grouped && IsDateColumn(id)), m_now(source.GetClock().Now()) {
    if (id == ColumnId::Category) {
        m_categoryPositions = TreePositions(source.TaskManager().GetKernel().GetCategoryManager());
    }
}

TaskCellKey OrderKeyReader::Read(int record) const {
    TaskCellKey key;
    if (m_id == ColumnId::TimeLeft) {
        const ITMTask* task = m_source.Task(record);
        const double left = task != nullptr ? task->GetDueDate() - m_now : 0.0;
        // A difference that is not finite leaves the key without a number, since a NaN would
        // compare equal to every number and break the ordering.
        if (task != nullptr && std::isfinite(left)) {
            key.kind = TaskCellKey::Kind::Number;
            key.number = left;
        }
        return key;
    }
    if (m_id == ColumnId::Category) {
        const ITMTask* task = m_source.Task(record);
        const ITMCategory* category = task != nullptr ? task->GetCategory() : nullptr;
        const auto found = category != nullptr ? m_categoryPositions.find(category) : m_categoryPositions.end();
        if (found != m_categoryPositions.end()) {
            key.kind = TaskCellKey::Kind::Number;
            key.number = found->second;
        }
        return key;
    }
    key = m_source.Key(record, m_id);
    if (m_wholeDays && key.kind == TaskCellKey::Kind::Number) {
        // Without the time of day, tasks due at 9:00 and 17:00 on one day get equal keys and fall
        // into one group.
        key.number = DatePart(key.number);
    }
    return key;
}

} // namespace listora
