#pragma once

#include <cstdint>

namespace listora {

class TTMTask;

// What a change of a task may reach, each scope all of the one before it: its status and what follows the
// status (TTMTask::StatusFields), its fixed-size fields (dates, priority, category…), or also its texts,
// notes and recurrence rules.
enum class TaskChangeScope : std::uint8_t { Status, Fields, Whole };

// Hears every change of a task list before it happens (a task's fields) or as it happens (a task made,
// deleted or moved), so that a history can keep what a change replaced. A list has at most one.
class TaskJournal {
public:
    virtual ~TaskJournal() = default;

    // A task of the list is made (appended at the end).
    virtual void TaskMade(TTMTask& task) = 0;
    // Something of the task within scope is about to change.
    virtual void TaskChanging(const TTMTask& task, TaskChangeScope scope) = 0;
    // The task at index is about to be removed and freed.
    virtual void TaskDeleting(const TTMTask& task, std::int32_t index) = 0;
    // The task at from was taken out and put back at to.
    virtual void TaskMoved(std::int32_t from, std::int32_t to) = 0;
    // Every task is about to go.
    virtual void TasksClearing() = 0;
};

} // namespace listora
