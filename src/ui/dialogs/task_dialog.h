#pragma once

#include "core/application_kind.h"
#include "ui/dialogs/base_edit_dialog.h"
#include "ui/dialogs/category_picker_control.h"
#include "ui/dialogs/recurrence_editor_fn.h"
#include "ui/dialogs/task_editor_controls.h"
#include "ui/dialogs/task_editor_history.h"
#include "ui/dialogs/task_editor_rules.h"
#include "ui/dialogs/task_editor_transfer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QTabWidget;
class QTextEdit;

namespace listora {

class ITMKernel;
class ModelSignals;

class Clock;
class FileDialogs;
class TCategoryDropDown;
struct TTaskDataObject;

// What the task editor uses besides its data. Kernel, prompter and clock are required.
struct TaskEditorServices {
    ITMKernel* kernel = nullptr;
    // The kernel's notices, which the category drop-down follows; none: it does not follow them.
    ModelSignals* modelSignals = nullptr;
    Prompter* prompter = nullptr;
    const Clock* clock = nullptr;
    // 0 Listora, 1 Planora, 2 Teamora: a flat category tree in the first, resources in the last.
    TApplicationKind applicationKind = akSingleUser;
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
    TFrmTask(EditMode mode, TTaskDataObject& edited, std::filesystem::path placementFile,
             const TaskEditorServices& services, QWidget* parent = nullptr);
    ~TFrmTask() override;

    QTabWidget& Pages() const { return *m_ui.pages; }
    QWidget* Page(TaskEditorPage page) const;
    // The category the editor has chosen (its id; empty for none).
    const std::string& CategoryId() const { return m_categoryId; }
    void PickCategory(const std::string& id);
    TCategoryDropDown& CategoryBox() const { return *m_ui.category; }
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
    // The rules the controls follow.
    void ConnectChanges();
    void StatusChanged();
    void CompleteChanged();
    void ApplyStatusRule();
    void UpdateEnabling();
    void ReminderSwitched();
    void OnceChosen();
    void RecurrenceChosen();
    void EditRecurrence();
    void DescribeRecurrence();
    void ShowNextDue();
    void MirrorNote(QTextEdit& from, QTextEdit& to);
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
    bool HasCategory() const;
    // Every editing control reports here; values set by the editor itself are not the user's changes.
    void Changed();
    void ApplyNewTaskDefaults();

    TTaskDataObject& m_data;
    TaskEditorServices m_services;
    std::filesystem::path m_placementFile;
    std::unique_ptr<FileDialogs> m_ownFileDialogs;
    std::unique_ptr<CategoryPickerControl> m_picker;
    TaskEditorHistory m_history;
    TaskEditorControls m_ui;
    TaskEditorTransfer m_transfer;
    std::string m_categoryId;
    bool m_inStatusRule = false;
    bool m_inEnabling = false;
    bool m_mirroring = false;
    bool m_defaultsApplied = false;
    bool m_loading = false;
};

} // namespace listora
