/*
 * Provides fakes for the reminder ports and a harness that wires them to the real dispatcher and
 * controller. A check on the model's task manager reaches the dispatcher as its listener; from
 * there sounds, mail and tray calls land in recording fakes, and due tasks go through the
 * controller into the fake window. User actions travel the other way, through the slots installed
 * in the window. Everything runs synchronously, so a test can read the logs as soon as a call
 * returns. The window keeps its own copy of the current time, which the harness sets together with
 * the clock.
 */
#pragma once

#include "core/date_time.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "model/task_test_support.h"
#include "scheduling/reminder_controller.h"
#include "scheduling/reminder_dispatcher.h"
#include "core/ports/reminder_mailer.h"
#include "scheduling/reminder_snooze.h"
#include "core/ports/sound_player.h"
#include "scheduling/reminder_task_lookup.h"
#include "core/ports/reminder_window.h"
#include "support/test_time.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace listora::test {

// A reminder window that behaves as the real one does with its rows, focus, closing and snooze
// fields, and writes every call the controller makes into a log (rows by name, not by id).
class FakeReminderWindow final : public ReminderWindow {
public:
    struct Row {
        std::string id;
        std::string name;
    };

    std::vector<std::string> log;
    std::vector<Row> rows;
    // Index into rows, or -1 when no row has the focus.
    int focused = -1;
    bool visible = false;
    SnoozeFields fields;
    std::string note;
    std::string dueDateText;

    void SetSlots(ReminderWindowSlots slots) override { m_slots = std::move(slots); }
    // Looks at the closed slot alone and takes it as the sign that slots were installed.
    bool HasSlots() const { return static_cast<bool>(m_slots.closed); }

    void AddRow(const std::string& id, const std::string& name) override {
        log.push_back("AddRow " + name);
        rows.push_back({id, name});
        // The row must already be in the list, because Focus looks up its id and passes it to the
        // focusChanged slot at once.
        Focus(static_cast<int>(rows.size()) - 1);
    }

    // Removes the first row with the id and then settles the focus. With rows A, B, C and B
    // focused, removing B or A moves the focus to index 0, while removing C leaves it at 1 and
    // calls no slot. Removing a focused row 0 gives index -1, and the slot receives an empty id.
    void RemoveRow(const std::string& id) override {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (SameTaskId(rows[i].id, id)) {
                log.push_back("RemoveRow " + rows[i].name);
                const int before = focused;
                const int removed = static_cast<int>(i);
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
                int after = removed == before ? -1 : (removed < before ? before - 1 : before);
                if (after < before && before - 1 >= 0 && before - 1 < static_cast<int>(rows.size())) {
                    after = before - 1;
                }
                if (after != before || removed == before) {
                    Focus(after);
                }
                return;
            }
        }
        // An unknown id changes neither rows nor focus, but the call still shows in the log.
        log.push_back("RemoveRow (none)");
    }

    void ShowNote(const std::string& text) override { note = text; }
    void ShowDueDateText(const std::string& text) override { dueDateText = text; }

    void CloseIfEmpty() override {
        // Logged even when rows remain; a "Closed" entry follows only when the window really
        // closes.
        log.push_back("CloseIfEmpty");
        if (rows.empty()) {
            Close();
        }
    }

    void ResetWindow() override {
        log.push_back("ResetWindow");
        rows.clear();
        // Set directly and not through Focus, so a reset does not call the focusChanged slot.
        focused = -1;
        // Passes on the current remind-in choice, and takes the time from the window's own copy,
        // so SetNow must have been called for it to match the clock.
        fields = StartSnoozeFields(m_now, fields.remindIn);
        note.clear();
        dueDateText.clear();
    }

    void Show() override {
        log.push_back("Show");
        visible = true;
    }
    void BringToFront() override { log.push_back("BringToFront"); }
    bool IsVisible() const override { return visible; }

    bool IsRemindInSelected() const override { return fields.remindIn; }
    DateTime GetReminderDate() const override { return fields.date; }
    DateTime GetReminderTime() const override { return fields.time; }

    // The user's side.
    void SetNow(DateTime now) { m_now = now; }
    // Calls the slot even when the index stays the same. An index outside the rows, such as -1,
    // reports an empty id.
    void Focus(int index) {
        focused = index;
        if (m_slots.focusChanged) {
            m_slots.focusChanged(FocusedId());
        }
    }
    // An unknown name leaves the focus alone. With duplicate names each match is focused in turn
    // and the last one keeps it.
    void FocusRow(const std::string& name) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].name == name) {
                Focus(static_cast<int>(i));
            }
        }
    }
    std::string FocusedId() const {
        return focused >= 0 && focused < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(focused)].id
                                                                       : std::string();
    }
    void PressCheck() { Send(m_slots.check); }
    void PressDelete() { Send(m_slots.deleteTask); }
    void PressEdit() { Send(m_slots.edit); }
    // Does nothing when the fields give no delay, no slot is set or no row is focused. Afterwards
    // it closes an empty window directly, so this step logs "Closed" without "CloseIfEmpty".
    void PressSnooze() {
        const std::optional<DateTime> delta = SnoozeRequest(fields, m_now);
        if (!delta || !m_slots.snooze || FocusedId().empty()) {
            return;
        }
        m_slots.snooze(FocusedId(), *delta);
        if (rows.empty()) {
            Close();
        }
    }
    void Close() {
        log.push_back("Closed");
        // Cleared before the slot runs, so the handler already sees a hidden window.
        visible = false;
        if (m_slots.closed) {
            m_slots.closed();
        }
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const Row& row : rows) {
            names.push_back(row.name);
        }
        return names;
    }

private:
    void Send(const std::function<void(const std::string&)>& slot) {
        if (slot && !FocusedId().empty()) {
            // FocusedId returns a copy, so the id stays valid even if the handler removes the row.
            slot(FocusedId());
        }
    }

    ReminderWindowSlots m_slots;
    DateTime m_now = 0.0;
};

// Records the sounds asked for; none of them "plays" during the call, as with the real player.
class FakeSoundPlayer final : public SoundPlayer {
public:
    std::vector<std::string> played;
    // Called as each sound is asked for, to log the order of events.
    std::function<void(const std::string&)> onPlay;
    bool fails = false;

    // Records the path and calls onPlay before it may throw, so a failed sound still counts as
    // asked for.
    void Play(const std::string& path) override {
        played.push_back(path);
        if (onPlay) {
            onPlay(path);
        }
        if (fails) {
            throw std::runtime_error("no audio device");
        }
    }
};

// Keeps queued and sent mail apart, as mail only moves to sent when SendQueuedMail is called. The
// sends counter also rises for an empty queue, which lets a test tell a send without mail from no
// send at all.
class FakeMailer final : public ReminderMailer {
public:
    struct Mail {
        std::string recipients;
        std::string subject;
        TextLines body;
    };
    std::vector<Mail> queued;
    std::vector<Mail> sent;
    int sends = 0;

    void QueueReminderMail(const std::string& recipients, const std::string& subject, const TextLines& body) override {
        queued.push_back({recipients, subject, body});
    }
    void SendQueuedMail() override {
        ++sends;
        sent.insert(sent.end(), queued.begin(), queued.end());
        queued.clear();
    }
};

class FakePresence final : public ApplicationPresence {
public:
    std::vector<std::string> log;
    void RestoreApplication() override { log.push_back("Restore"); }
    void MinimizeApplication() override { log.push_back("Minimize"); }
};

// The task model with the whole reminder chain on it: the dispatcher as the task manager's reminder
// listener, the controller and its window, a sound player, a mailer and the tray presence.
class ReminderHarness {
public:
    // The window gets its time before the controller is connected, and the dispatcher is
    // registered last, once the parts it points to are in place.
    explicit ReminderHarness(bool startedHidden = false)
        : dispatcher(ReminderDispatcher::Parts{&controller, &sound, &mailer, &presence, startedHidden}) {
        window.SetNow(Now());
        controller.SetTaskManager(&model.tasks);
        model.tasks.SetReminderListener(&dispatcher);
    }

    DateTime Now() const { return model.kernel.clock.Now(); }
    // Moves the clock and the window's copy of the time together. The step is in days, so 30
    // minutes is 30.0 / 1440. Advancing the clock alone would make the window work out snoozes
    // from an old time.
    void Advance(DateTime days) {
        model.kernel.clock.Advance(days);
        window.SetNow(Now());
    }

    // A one-off task with a fixed-time reminder at the moment.
    TTMTask* AddReminder(const std::string& name, DateTime moment) {
        TTMTask* task = model.AddTask(name);
        RemindAt(task, moment);
        return task;
    }

    // Splits the moment into its day and its fraction: 46083.375 becomes date 46083 and time
    // 0.375, which is 09:00. RecomputeReminder comes last because it has to see all the fields set
    // above it.
    static void RemindAt(TTMTask* task, DateTime moment) {
        task->SetIsReminder(true);
        task->SetReminderKind(rmAt);
        task->SetReminderDate(DatePart(moment));
        task->SetReminderTime(TimePart(moment));
        task->RecomputeReminder();
    }

    // A daily task due at the moment with a reminder the given minutes before each occurrence.
    TTMTask* AddDailyReminder(const std::string& name, DateTime due, int minutes) {
        TTMTask* task = model.AddTask(name);
        task->GetRecurrenceRules()->FindByKind(rkDaily)->SetStart(due);
        task->SetIsDueDate(true);
        task->SetRecurrenceKind(rkDaily);
        task->SetIsReminder(true);
        task->SetReminderKind(rmBefore);
        task->SetRemindRelativeKind(ruMinutes);
        task->SetRemindRelativeValue(minutes);
        task->RecomputeReminder();
        return task;
    }

    std::vector<std::string> PendingNames() const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < controller.Count(); ++i) {
            names.push_back(controller.GetTask(i)->GetName());
        }
        return names;
    }

    // The order of these members matters: the controller is built from the window and the model's
    // context, and the dispatcher from the addresses of the members above it.
    TaskModel model;
    FakeReminderWindow window;
    TTMReminderController controller{window, model.kernel.context};
    FakeSoundPlayer sound;
    FakeMailer mailer;
    FakePresence presence;
    ReminderDispatcher dispatcher;
};

} // namespace listora::test
