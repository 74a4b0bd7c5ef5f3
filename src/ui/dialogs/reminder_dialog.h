#pragma once

#include "core/ports/reminder_window.h"
#include "ui/dialogs/dialog_placement.h"

#include <QDialog>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace listora {

class Clock;
class ModalStepAside;
class Prompter;
class TReminderRowModel;
class TReminderSnoozeFields;

// "Reminder": the small window, above all others, in which fired reminders wait for the user. It lists
// rows of (task id, task name) that the reminder controller gives it, shows the due date and note of the
// focused task, and sends the controller one notification per choice (snooze, check, edit, delete)
// with the focused task's id. It holds no tasks and decides nothing about them; it only checks the
// snooze input. Closing it in any way only hides it and then tells the controller, which drops every
// pending reminder. It is not modal and lives as long as the program.
//
// While a modal window that is not its own (the task editor opened from the main window, a message box
// over the main window) blocks it, the window steps aside: it is hidden, keeping its rows, and comes
// back when that window closes, so it never covers a dialog while it cannot be used itself. Modal
// windows it opens itself (its task editor, its questions) are its children and stay above it.
class TFrmReminder final : public QDialog, public ReminderWindow {
    Q_OBJECT

public:
    // Today and now, for the start values and the "At" check, come from the clock, which outlives the
    // window, as does the prompter, which tells the user of a snooze to a time that has passed. The
    // window's place and size are kept in placementFile (none when empty); without one it first shows
    // centred on the screen.
    TFrmReminder(const Clock& clock, Prompter& prompter, std::filesystem::path placementFile = {},
                 QWidget* parent = nullptr);
    ~TFrmReminder() override;

    void SetSlots(ReminderWindowSlots handlers) override;
    void AddRow(const std::string& id, const std::string& name) override;
    void RemoveRow(const std::string& id) override;
    void ShowNote(const std::string& richText) override;
    void ShowDueDateText(const std::string& text) override;
    void CloseIfEmpty() override;
    void ResetWindow() override;
    void Show() override;
    void BringToFront() override;
    // Also while the window has stepped aside for another modal window.
    bool IsVisible() const override;
    bool IsRemindInSelected() const override;
    DateTime GetReminderDate() const override;
    DateTime GetReminderTime() const override;

    int RowCount() const;
    // -1 when no row is focused.
    int FocusedRow() const;
    // Empty when no row is focused.
    std::string FocusedId() const;
    std::string RowId(int row) const;

    // Every way of closing ends here: the window hides, then the controller is told.
    void done(int result) override;

private:
    // Makes the window appear; a window shown after it was closed starts with "At" five minutes from
    // now.
    void Appear();
    void BuildLayout();
    // Focuses the row (-1 for none) and then reacts as to any change of the focused row.
    void FocusRow(int row);
    void FocusedRowChanged();
    void FinishBurst();
    // The position text, the arrows, the row actions and the snooze fields' enabling.
    void UpdateRowState();
    void FitNumberInfo(int count);
    void Snooze();
    void SendFocused(const std::function<void(const std::string& id)>& slot);

    const Clock& m_clock;
    Prompter& m_prompter;
    DialogPlacement m_placement;
    ReminderWindowSlots m_slots;
    bool m_placed = false;
    // Hides the window while another modal window is open; a child of the window.
    ModalStepAside* m_stepAside = nullptr;
    // Shown after being closed, and not yet on the screen.
    bool m_freshShow = false;
    // The rows, those of a burst included before they are shown.
    TReminderRowModel* m_rowModel;
    QListView* m_rows;
    // Set while the window moves the focus itself: the list's own reports of it are then not the user's.
    bool m_quietFocus = false;
    QToolButton* m_prev;
    QToolButton* m_next;
    QLabel* m_numberInfo;
    QPushButton* m_delete;
    QPushButton* m_edit;
    QPushButton* m_check;
    TReminderSnoozeFields* m_snooze;
    QLineEdit* m_dueDateTime;
    QPlainTextEdit* m_note;
    // Rows added in a burst (many reminders due at once): the row to focus when the burst is over, and
    // the timer that ends it.
    int m_burstFocus = -1;
    QTimer m_focusNotice;
};

} // namespace listora
