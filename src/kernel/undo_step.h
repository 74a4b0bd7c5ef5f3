#pragma once

#include "core/guid.h"
#include "model/category_image.h"
#include "model/task.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace listora {

class TTMFacade;
class TTMTask;

// One change of a task as a history keeps it: what it takes to go back.
struct TaskChange {
    enum class Kind : std::uint8_t {
        // The task with id had record before the change.
        Changed,
        // Tasks had the fixed-size fields of the step's fields entries from fields on, to of them, before
        // their changes (one entry for the many tasks a bulk change reaches, one after the other).
        Fields,
        // Tasks had the status fields of the step's statuses entries from fields on, to of them, before
        // their changes, as with Fields.
        Status,
        // The task with id was made.
        Added,
        // A task stood at from with record when it was deleted.
        Deleted,
        // The task at from was taken out and put back at to.
        Moved,
        // An entry that a later change of the same step cancelled.
        None,
    };
    Kind kind = Kind::None;
    std::string id;
    std::string record;
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::uint32_t fields = 0;
    // The task made, until the step is closed and its id is taken (a made task may still change its id).
    const TTMTask* made = nullptr;
};

// The fixed-size fields of a task before a change, with the ids that find the task and its category again.
struct TaskFieldsImage {
    Guid task;
    Guid category;
    bool hasCategory = false;
    TTMTask::Fields fields;
};

// The status fields of a task before a change of its status, with the id that finds the task again.
struct TaskStatusImage {
    Guid task;
    TTMTask::StatusFields fields;
};

// What one step of the history replaced: the tasks it touched, one by one, in the order of the changes, and
// the small parts of the database it changed as they were before it.
struct UndoStep {
    std::string name;
    std::vector<TaskChange> tasks;
    std::vector<TaskFieldsImage> fields;
    std::vector<TaskStatusImage> statuses;
    std::optional<CategoryImage> categories;
    // The work filter, which names categories, whenever the categories changed.
    std::optional<std::string> workFilter;
    // The filter presets, the resources with the assignments, the column layouts: blocks as the file holds them.
    std::optional<std::string> presets;
    std::optional<std::string> team;
    std::optional<std::string> layouts;

    bool Empty() const { return tasks.empty() && !categories && !workFilter && !presets && !team && !layouts; }
    // About the memory the step holds.
    std::size_t Size() const;
};

// Puts back what the step replaced, as a batch of the kernel's own (so that every listener hears of it once
// at its end). Whatever journal the kernel's tasks have hears every change, so a history recording meanwhile
// gets the step that goes forward again.
void ApplyUndoStep(TTMFacade& kernel, const UndoStep& step);

} // namespace listora
