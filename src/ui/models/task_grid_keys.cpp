#include "ui/models/task_grid_keys.h"

#include "core/clock.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace listora {

namespace {

unsigned char FoldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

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

int CompareTextIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = FoldAscii(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareKeys(const TaskCellKey& a, const TaskCellKey& b) {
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

std::vector<TaskCellKey> OrderKeys(const TTMTaskDataSource& source, ColumnId id, bool grouped,
                                   const std::vector<std::int32_t>& records) {
    std::vector<TaskCellKey> keys(records.size());
    if (id == ColumnId::TimeLeft) {
        const DateTime now = source.GetClock().Now();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const ITMTask* task = source.Task(records[i]);
            if (task != nullptr && std::isfinite(task->GetDueDate() - now)) {
                keys[i].kind = TaskCellKey::Kind::Number;
                keys[i].number = task->GetDueDate() - now;
            }
        }
        return keys;
    }
    if (id == ColumnId::Category) {
        const auto positions = TreePositions(source.TaskManager().GetKernel().GetCategoryManager());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const ITMTask* task = source.Task(records[i]);
            const ITMCategory* category = task != nullptr ? task->GetCategory() : nullptr;
            const auto found = category != nullptr ? positions.find(category) : positions.end();
            if (found != positions.end()) {
                keys[i].kind = TaskCellKey::Kind::Number;
                keys[i].number = found->second;
            }
        }
        return keys;
    }
    const bool wholeDays = grouped && IsDateColumn(id);
    for (std::size_t i = 0; i < records.size(); ++i) {
        keys[i] = source.Key(records[i], id);
        if (wholeDays && keys[i].kind == TaskCellKey::Kind::Number) {
            keys[i].number = DatePart(keys[i].number);
        }
    }
    return keys;
}

} // namespace listora
