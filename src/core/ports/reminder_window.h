#pragma once

#include "core/date_time.h"

#include <functional>
#include <string>

namespace listora {

// The six notifications of the reminder window, each carrying the id of the task in the focused
// row. An empty slot is not sent.
struct ReminderWindowSlots {
    // The id is empty when no row is focused.
    std::function<void(const std::string& id)> focusChanged;
    // delta in days, from the "In" fields, whichever choice is selected.
    std::function<void(const std::string& id, DateTime delta)> snooze;
    std::function<void()> closed;
    std::function<void(const std::string& id)> check;
    std::function<void(const std::string& id)> deleteTask;
    std::function<void(const std::string& id)> edit;
};

// The window in which fired reminders wait for the user, as the reminder controller sees it. The
// window holds rows of (task id, task name) and no task objects; it decides nothing about tasks.
class ReminderWindow {
public:
    virtual ~ReminderWindow() = default;

    virtual void SetSlots(ReminderWindowSlots slots) = 0;

    // Appends a row and focuses it, which sends focusChanged with its id.
    virtual void AddRow(const std::string& id, const std::string& name) = 0;
    // Removes the first row with the id, letter case ignored; when the focused position fell below
    // where it was, the row above the removed one is focused.
    virtual void RemoveRow(const std::string& id) = 0;
    // Rich text for the note box; empty text clears it.
    virtual void ShowNote(const std::string& richText) = 0;
    virtual void ShowDueDateText(const std::string& text) = 0;
    // Closes the window when it has no rows. Closing only hides it and then sends closed.
    virtual void CloseIfEmpty() = 0;
    // Removes every row and puts the snooze fields and the task information back to their start
    // values; the "At"/"In" choice stays.
    virtual void ResetWindow() = 0;

    // Not modal.
    virtual void Show() = 0;
    virtual void BringToFront() = 0;
    virtual bool IsVisible() const = 0;

    // The snooze fields the controller reads when it snoozes a task.
    virtual bool IsRemindInSelected() const = 0;
    virtual DateTime GetReminderDate() const = 0;
    virtual DateTime GetReminderTime() const = 0;
};

} // namespace listora
