/*
 * Turns a recorded step back into model state and estimates the memory such a step takes.
 * ApplyUndoStep runs everything in one kernel batch: categories first, then the task changes from
 * newest to oldest, then the surplus categories, and last the blocks for team, work filter,
 * presets and layouts. Bulk task changes come from typed images that the step holds, while single
 * records and blocks are read through an archive over their bytes.
 */
#include "kernel/undo_step.h"

#include "core/scoped_update.h"
#include "filter/filter_manager.h"
#include "kernel/column_layouts.h"
#include "kernel/database_format.h"
#include "kernel/facade.h"
#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task.h"
#include "model/task_manager.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

#include <unordered_map>

namespace listora {

namespace {

// Reads a block or record the history wrote in the current format.
template <typename Read> void ReadBytes(const std::string& bytes, Read&& read) {
    MemoryStream stream(bytes.data(), bytes.size());
    TTMArch archive(stream, ArchiveMode::Read);
    archive.SetVersion(kDatabaseFormatVersion);
    read(archive);
}

// The category of an id, looked up once for a run of tasks of the same category.
class CategoryFinder {
public:
    explicit CategoryFinder(const ITMCategoryManager& categories) : m_categories(categories) {}
    ITMCategory* Find(const Guid& id) {
        // The flag says that a lookup was made, not that it succeeded, so a missing category is
        // remembered as null and not searched for again while the id stays the same.
        if (!m_found || !(id == m_id)) {
            m_id = id;
            m_category = m_categories.FindById(id.ToString());
            m_found = true;
        }
        return m_category;
    }

private:
    const ITMCategoryManager& m_categories;
    Guid m_id;
    ITMCategory* m_category = nullptr;
    bool m_found = false;
};

void UndoTaskChange(TTMTaskManager& tasks, const UndoStep& step, const TaskChange& change, CategoryFinder& categories) {
    switch (change.kind) {
    case TaskChange::Kind::Fields:
        // The entry's images are walked backwards: with fields 4 and to 3 the loop visits 6, 5 and
        // 4. A task that occurs twice in the run thus ends with its oldest image. A task that is
        // no longer found is skipped.
        for (std::int32_t i = change.to - 1; i >= 0; --i) {
            const TaskFieldsImage& image = step.fields[change.fields + static_cast<std::uint32_t>(i)];
            if (TTMTask* task = tasks.GetTasks().FindByGuid(image.task)) {
                task->SetFields(image.fields, image.hasCategory ? categories.Find(image.category) : nullptr);
                tasks.NotifyTaskChanged(task);
            }
        }
        break;
    case TaskChange::Kind::Status:
        for (std::int32_t i = change.to - 1; i >= 0; --i) {
            const TaskStatusImage& image = step.statuses[change.fields + static_cast<std::uint32_t>(i)];
            if (TTMTask* task = tasks.GetTasks().FindByGuid(image.task)) {
                task->SetStatusFields(image.fields);
                tasks.NotifyTaskChanged(task);
            }
        }
        break;
    case TaskChange::Kind::Changed:
        if (TTMTask* task = tasks.GetTasks().FindById(change.id)) {
            ReadBytes(change.record, [&](TTMArch& archive) { tasks.RestoreTaskFields(*task, archive); });
        }
        break;
    case TaskChange::Kind::Added:
        tasks.DeleteTaskAt(tasks.GetTasks().IndexOfId(change.id));
        break;
    case TaskChange::Kind::Deleted:
        // The stored position fits because the later changes of the step have already been
        // reversed.
        ReadBytes(change.record, [&](TTMArch& archive) { tasks.RestoreTask(archive, change.from); });
        break;
    case TaskChange::Kind::Moved:
        // The arguments are swapped on purpose: a move from 2 to 5 is undone by moving 5 to 2.
        tasks.MoveTaskInList(change.to, change.from);
        break;
    case TaskChange::Kind::None:
        break;
    }
}

// Resources and assignments come back together, as the block holds them. Emptying the assignments stamps
// their tasks, which keep the modification dates they had.
void RestoreTeam(TTMFacade& kernel, const std::string& bytes) {
    TTMAssignmentManager& assignments = kernel.Assignments();
    std::unordered_map<ITMTask*, DateTime> stamps;
    for (std::int32_t i = 0; i < assignments.GetCount(); ++i) {
        if (ITMTask* task = assignments.GetAssignment(i)->GetTask()) {
            // A task with several assignments is entered once; emplace ignores the repeats, which
            // carry the same date because nothing has been cleared yet.
            stamps.emplace(task, task->GetDateModified());
        }
    }
    assignments.ClearAssignments();
    kernel.Resources().ClearResources();
    ReadBytes(bytes, [&](TTMArch& archive) {
        // Both managers read from one stream, so the calls must keep the order of the block:
        // resources, then assignments.
        kernel.Resources().LoadFromArchive(archive);
        assignments.LoadFromArchive(archive);
    });
    // Runs after the loading, so that a stamp set while the assignments come back is overwritten
    // as well.
    for (const auto& [task, modified] : stamps) {
        task->SetDateModified(modified);
    }
}

} // namespace

std::size_t UndoStep::Size() const {
    std::size_t size = sizeof(UndoStep) + name.size();
    for (const TaskChange& change : tasks) {
        size += sizeof(TaskChange) + change.id.size() + change.record.size();
    }
    size += fields.size() * sizeof(TaskFieldsImage) + statuses.size() * sizeof(TaskStatusImage);
    if (categories) {
        for (const CategoryImageEntry& entry : *categories) {
            size += sizeof(entry) + entry.id.size() + entry.name.size();
        }
    }
    for (const auto* block : {&workFilter, &presets, &team, &layouts}) {
        // Each pointer leads to an optional string: the first dereference tests whether the block
        // is present, and an absent one counts as 0.
        size += *block ? (*block)->size() : 0;
    }
    return size;
}

void ApplyUndoStep(TTMFacade& kernel, const UndoStep& step) {
    // Declared first and so destroyed last, which keeps the batch open until every part is back,
    // also when one of them throws.
    ScopedUpdate<TTMFacade> batch(kernel);
    // Categories first, so that every task finds its category again; the ones the step added go last,
    // once no task is filed under them any more.
    if (step.categories) {
        RestoreCategoryImage(kernel.Categories(), *step.categories);
    }
    TTMTaskManager& tasks = kernel.Tasks();
    // Made only after the categories are restored, because it holds on to the pointers it finds.
    CategoryFinder categories(kernel.Categories());
    // Positions are valid only in reverse order. If a task was deleted at 3 and then another at 0,
    // the second goes back to 0 first, and only then is 3 the right place for the first.
    for (auto change = step.tasks.rbegin(); change != step.tasks.rend(); ++change) {
        UndoTaskChange(tasks, step, *change, categories);
    }
    if (step.categories) {
        DeleteCategoriesNotIn(kernel.Categories(), *step.categories);
    }
    if (step.team) {
        // Follows the task loop, so deleted tasks are in the manager again when the assignments
        // are read.
        RestoreTeam(kernel, *step.team);
    }
    if (step.workFilter) {
        // The filter names categories, so it is loaded once their set is final.
        ReadBytes(*step.workFilter, [&](TTMArch& archive) { kernel.Filters().LoadWorkFilterFromArchive(archive); });
    }
    if (step.presets) {
        ReadBytes(*step.presets, [&](TTMArch& archive) { kernel.Filters().LoadPresetsFromArchive(archive); });
    }
    if (step.layouts) {
        ReadBytes(*step.layouts, [&](TTMArch& archive) { kernel.ColumnLayouts().LoadFromArchive(archive); });
    }
}

} // namespace listora
