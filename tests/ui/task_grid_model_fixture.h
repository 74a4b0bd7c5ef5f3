#pragma once

#include "core/itm_category.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_task.h"
#include "core/itm_category_manager.h"
#include "core/itm_task_manager.h"
#include "support/facade_harness.h"
#include "support/test_time.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_view_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace listora::test {

// A kernel with a fixed clock (19 March 2026, 09:30), the row source over its tasks and a view model with
// the default locale formats ("M/d/yyyy", "h:mm AP").
class TaskGridModelTest : public ::testing::Test {
protected:
    TaskGridModelTest() { model.SetLocaleFormats(LocaleFormats{}); }

    ITMTask* Add(const std::string& name, ITMCategory* category = nullptr) {
        ITMTask* task = h.kernel.GetTaskManager()->CreateTask();
        task->SetName(name);
        task->SetCategory(category);
        return task;
    }
    // A one-off task due at the moment, as the task editor stores it.
    static void Due(ITMTask* task, DateTime due) {
        task->GetRecurrenceRules()->FindByKind(rkOnce)->SetStart(due);
        task->SetDueDate(due);
        task->SetIsDueDate(true);
    }
    ITMCategory* Category(const std::string& name, ITMCategory* parent = nullptr) {
        ITMCategory* category = (parent != nullptr ? parent : h.kernel.GetCategoryManager()->GetRoot())->AddChild();
        category->SetName(name);
        return category;
    }
    int Pos(ColumnId id) const { return model.PositionOf(id); }
    // Counts the signal's emissions.
    template <typename Signal> std::shared_ptr<int> Count(const TaskGridViewModel& sender, Signal signal) {
        auto count = std::make_shared<int>(0);
        QObject::connect(&sender, signal, &model, [count] { ++*count; });
        return count;
    }

    // The rows as drawn: group rows as their text, task rows as the task's name.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int row = 0; row < model.RowCount(); ++row) {
            rows.push_back(model.IsGroupRow(row) ? "[" + model.GroupRowText(row).toStdString() + "]"
                                                 : source.Task(model.RecordOfRow(row))->GetName());
        }
        return rows;
    }

    FacadeHarness h;
    TTMTaskDataSource source{*h.kernel.GetTaskManager(), h.clock};
    TaskGridViewModel model{source, true};
};

} // namespace listora::test
