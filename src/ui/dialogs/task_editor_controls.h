#pragma once

#include "ui/models/table_check_data.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTextEdit;
class QTimeEdit;
class QToolButton;
class QWidget;

namespace listora {

class CheckTablePopup;
class TCategoryDropDown;
class TDurationEdit;
class TRichNoteEdit;
class TTableCheckController;

// The task editor's pages and controls, as BuildTaskEditorPages makes them; the dialog owns the widgets
// through Qt's parents. The controls of the team edition (the Resources page, the resources to notify)
// stay null in the others. The table controllers point at the rows held here, so the set is not copied.
struct TaskEditorControls {
    TaskEditorControls() = default;
    TaskEditorControls(const TaskEditorControls&) = delete;
    TaskEditorControls& operator=(const TaskEditorControls&) = delete;

    QTabWidget* pages = nullptr;
    QWidget* generalPage = nullptr;
    QWidget* reminderPage = nullptr;
    QWidget* resourcesPage = nullptr;
    QWidget* linkPage = nullptr;
    QWidget* notePage = nullptr;
    QWidget* infoPage = nullptr;

    QLineEdit* name = nullptr;
    QComboBox* priority = nullptr;
    TCategoryDropDown* category = nullptr;
    QComboBox* status = nullptr;
    QSpinBox* complete = nullptr;
    QToolButton* check = nullptr;
    QCheckBox* isDueDate = nullptr;
    QRadioButton* once = nullptr;
    QRadioButton* recurrence = nullptr;
    QDateEdit* dueDate = nullptr;
    QToolButton* today = nullptr;
    QTimeEdit* dueTime = nullptr;
    QLineEdit* nextDue = nullptr;
    QToolButton* editRecurrence = nullptr;
    QToolButton* describeRecurrence = nullptr;
    TDurationEdit* estimated = nullptr;
    TDurationEdit* actual = nullptr;
    QTextEdit* noteSmall = nullptr;

    QCheckBox* isReminder = nullptr;
    QRadioButton* at = nullptr;
    QRadioButton* before = nullptr;
    QDateEdit* reminderDate = nullptr;
    QTimeEdit* reminderTime = nullptr;
    QSpinBox* relativeValue = nullptr;
    QComboBox* relativeKind = nullptr;
    QLineEdit* reminderFile = nullptr;
    QToolButton* browseSound = nullptr;
    QToolButton* playSound = nullptr;
    QComboBox* email = nullptr;
    QToolButton* emailResources = nullptr;
    // The resources whose addresses the e-mail box takes: tick, name, e-mail.
    TTableCheckData emailRows;
    TTableCheckController* emailTable = nullptr;
    CheckTablePopup* emailPopup = nullptr;
    QCheckBox* msgBox = nullptr;

    // The resources to tick: tick, name, e-mail, job title, resource id.
    QTableView* assign = nullptr;
    TTableCheckData resourceRows;
    TTableCheckController* resourceTable = nullptr;

    QLineEdit* url = nullptr;
    QToolButton* browseLink = nullptr;
    QToolButton* openLink = nullptr;
    QTextEdit* note = nullptr;
    TRichNoteEdit* noteBox = nullptr;

    QLabel* dateCreated = nullptr;
    QLabel* dateOpened = nullptr;
    QLabel* dateDone = nullptr;
    QLabel* dateModified = nullptr;
};

} // namespace listora
