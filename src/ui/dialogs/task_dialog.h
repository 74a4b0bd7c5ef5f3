#pragma once

#include "ui/dialogs/base_edit_dialog.h"
#include "ui/dialogs/category_picker_control.h"
#include "ui/dialogs/recurrence_editor_fn.h"
#include "ui/dialogs/task_editor_history.h"
#include "ui/dialogs/task_editor_rules.h"
#include "ui/models/table_check_data.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class ITMKernel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QTimeEdit;
class QToolButton;
class QTableView;

namespace listora {

class TRichNoteEdit;

class Clock;
class FileDialogs;
class TCategoryDropDown;
class TDurationEdit;
class CheckTablePopup;
class TTableCheckController;
struct TTaskDataObject;

// What the task editor uses besides its data. Kernel, prompter and clock are required.
struct TaskEditorServices {
    ITMKernel* kernel = nullptr;
    Prompter* prompter = nullptr;
    const Clock* clock = nullptr;
    // 0 Listora, 1 Planora, 2 Teamora: a flat category tree in the first, resources in the last.
    int applicationKind = 0;
    // Empty: choosing "Recurrence" is cancelled at once.
    RecurrenceEditorFn recurrenceEditor;
    // Plays a sound file unless one is playing; none: the play button does nothing.
    std::function<void(const std::string& path)> playSound;
    // Opens a task link; none: the desktop's handler, as the task grid's link cell does.
    std::function<void(const std::string& link)> openLink;
    // None: the editor's own file dialogs.
    FileDialogs* fileDialogs = nullptr;
    std::filesystem::path soundFolder;
    // Makes the controller of the category drop-down.
    CategoryPickerFactory categoryPicker;
};

// The task editor: pages General, Reminder, Resources (team edition), Hyperlink, Note and Info over a
// TTaskDataObject. Every control carries its component name as object name and its caption as
// accessible name. The form edits only the transfer object; the controller writes it into the task.
class TFrmTask final : public TFrmBaseEdit {
    Q_OBJECT

public:
    TFrmTask(EditMode mode, TTaskDataObject& data, std::filesystem::path placementFile,
             const TaskEditorServices& services, QWidget* parent = nullptr);
    ~TFrmTask() override;

    QTabWidget& Pages() const { return *m_pages; }
    QWidget* Page(TaskEditorPage page) const;
    // The category the editor has chosen (its id; empty for none).
    const std::string& CategoryId() const { return m_categoryId; }
    void PickCategory(const std::string& id);
    TCategoryDropDown& CategoryBox() const { return *m_category; }
    CategoryPickerControl& CategoryPicker() const { return *m_picker; }
    const TaskEditorHistory& History() const { return m_history; }

protected:
    void ValidateData(bool& ok, std::string& message, bool interactive) override;
    void InitControls() override;
    void DataToControls() override;
    void ControlsToData() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // task_dialog_pages.cpp: the pages and their controls.
    void BuildGeneralPage();
    void BuildReminderPage();
    void BuildResourcesPage();
    void BuildHyperlinkPage();
    void BuildNotePage();
    void BuildInfoPage();
    void ConnectChanges();

    // task_dialog.cpp: the rules the controls follow.
    void StatusChanged();
    void CompleteChanged();
    void ApplyStatusRule();
    void DueDateOrRecurrenceChanged();
    void UpdateEnabling();
    void ReminderSwitched();
    void OnceChosen();
    void RecurrenceChosen();
    void EditRecurrence();
    void DescribeRecurrence();
    void ShowNextDue();
    void MirrorNote(QTextEdit& from, QTextEdit& to);
    void ShowNoteOf(const TTaskDataObject& data);
    void BrowseSound();
    void PlaySound();
    void BrowseLink();
    void OpenLink();
    void EmailResourceTicked();
    void CategoryPopupClosed();
    void ShowCategoryName();
    bool NoteHasFocus() const;
    bool RunRecurrenceEditor(TRecurrenceKind& kind);
    bool Team() const;
    // Every editing control reports here; values set by the editor itself are not the user's changes.
    void Changed();

    // task_dialog_transfer.cpp: history and placement extras.
    void ApplyNewTaskDefaults();
    void WriteHistory();
    void SetEmailHistory();
    TaskEditorInput Input() const;
    std::vector<std::pair<std::string, int>> ResourceColumnWidths() const;

    TTaskDataObject& m_data;
    TaskEditorServices m_services;
    std::filesystem::path m_placementFile;
    std::unique_ptr<FileDialogs> m_ownFileDialogs;
    std::unique_ptr<CategoryPickerControl> m_picker;
    TaskEditorHistory m_history;
    std::string m_categoryId;
    bool m_inStatusRule = false;
    bool m_inEnabling = false;
    bool m_mirroring = false;
    bool m_defaultsApplied = false;
    bool m_loading = false;

    QTabWidget* m_pages = nullptr;
    QWidget* m_generalPage = nullptr;
    QWidget* m_reminderPage = nullptr;
    QWidget* m_resourcesPage = nullptr;
    QWidget* m_linkPage = nullptr;
    QWidget* m_notePage = nullptr;
    QWidget* m_infoPage = nullptr;

    QLineEdit* m_name = nullptr;
    QComboBox* m_priority = nullptr;
    TCategoryDropDown* m_category = nullptr;
    QComboBox* m_status = nullptr;
    QSpinBox* m_complete = nullptr;
    QToolButton* m_check = nullptr;
    QCheckBox* m_isDueDate = nullptr;
    QRadioButton* m_once = nullptr;
    QRadioButton* m_recurrence = nullptr;
    QDateEdit* m_dueDate = nullptr;
    QToolButton* m_today = nullptr;
    QTimeEdit* m_dueTime = nullptr;
    QLineEdit* m_nextDue = nullptr;
    QToolButton* m_editRecurrence = nullptr;
    QToolButton* m_describeRecurrence = nullptr;
    TDurationEdit* m_estimated = nullptr;
    TDurationEdit* m_actual = nullptr;
    QTextEdit* m_noteSmall = nullptr;

    QCheckBox* m_isReminder = nullptr;
    QRadioButton* m_at = nullptr;
    QRadioButton* m_before = nullptr;
    QDateEdit* m_reminderDate = nullptr;
    QTimeEdit* m_reminderTime = nullptr;
    QSpinBox* m_relativeValue = nullptr;
    QComboBox* m_relativeKind = nullptr;
    QLineEdit* m_reminderFile = nullptr;
    QToolButton* m_browseSound = nullptr;
    QToolButton* m_playSound = nullptr;
    QComboBox* m_email = nullptr;
    QToolButton* m_emailResources = nullptr;
    // The resources whose addresses the e-mail box takes: tick, name, e-mail.
    TTableCheckData m_emailRows;
    TTableCheckController* m_emailTable = nullptr;
    CheckTablePopup* m_emailPopup = nullptr;
    QCheckBox* m_msgBox = nullptr;

    // The resources to tick: tick, name, e-mail, job title, resource id.
    QTableView* m_assign = nullptr;
    TTableCheckData m_resourceRows;
    TTableCheckController* m_resourceTable = nullptr;
    QLineEdit* m_url = nullptr;
    QTextEdit* m_note = nullptr;
    TRichNoteEdit* m_noteBox = nullptr;
    // The note is too large to edit with its formatting: the Note page shows its plain stand-in, which the
    // small box on the first page only shows.
    bool m_noteStandIn = false;
    QLabel* m_dateCreated = nullptr;
    QLabel* m_dateOpened = nullptr;
    QLabel* m_dateDone = nullptr;
    QLabel* m_dateModified = nullptr;
};

} // namespace listora
