#pragma once

#include "core/application_kind.h"
#include "ui/control/task_view_ports.h"
#include "ui/dialogs/base_edit_dialog.h"
#include "ui/dialogs/task_data_object.h"
#include "ui/dialogs/task_dialog.h"

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>

namespace listora {

class ITMKernel;
class ITMRecurrenceRuleFactory;
class ITMTask;

class Clock;
class Prompter;

// Opens the task editor over a copy of a task (or over a new task's defaults) and, on OK, writes the
// values into the task inside one kernel update batch, checks the reminders and saves the database.
class TTMTaskEditController final : public TaskEditOpener {
public:
    // Shows the editor modally over the data; true when it was closed with OK.
    using Editor = std::function<bool(TFrmBaseEdit::EditMode mode, TTaskDataObject& data)>;

    // services: what the form needs besides the data (its kernel, prompter and placement file are set here).
    TTMTaskEditController(ITMKernel& kernel, const ITMRecurrenceRuleFactory& rules, const Clock& clock,
                          Prompter& prompter, TApplicationKind applicationKind);

    void SetParentWidget(QWidget* parent) { m_parent = parent; }
    // The layout folder: the editor's placement file "TFrmTask.dsk" and the recurrence defaults
    // "Recurrence.dsk" live there. Empty: neither is kept.
    void SetLayoutFolder(std::filesystem::path folder) { m_layoutFolder = std::move(folder); }
    // How the database is saved after a change; none: it is not saved here.
    void SetSave(std::function<void()> save) { m_save = std::move(save); }
    // The note panel offers to save its own unsaved note before the editor opens.
    void SetOfferNoteSave(std::function<void()> offer) { m_offerNoteSave = std::move(offer); }
    // What the form uses besides the kernel (recurrence editor, sounds, links, file dialogs).
    TaskEditorServices& FormServices() { return m_services; }
    // In place of the editor window (tests answer for the user).
    void SetEditor(Editor editor) { m_editor = std::move(editor); }

    void NewTask() override;
    void EditTask(ITMTask* task) override;

    void ReadTask(const ITMTask* task, TTaskDataObject& data) const;
    void ApplyToTask(ITMTask* task, const TTaskDataObject& data) const;
    // A transfer object with a new task's defaults (and every resource unticked in the team edition).
    TTaskDataObject NewData() const;

    std::filesystem::path RecurrenceDefaultsPath() const;
    std::filesystem::path PlacementPath() const;

private:
    bool Show(TFrmBaseEdit::EditMode mode, TTaskDataObject& data);
    void OfferNoteSave();
    // Checks the reminders, saves, and keeps the rules as the defaults of the next new task.
    void AfterChange(const TTaskDataObject& data);
    void FillResources(const ITMTask* task, TTaskDataObject& data) const;

    ITMKernel& m_kernel;
    const ITMRecurrenceRuleFactory& m_rules;
    const Clock& m_clock;
    Prompter& m_prompter;
    TApplicationKind m_applicationKind;
    QPointer<QWidget> m_parent;
    std::filesystem::path m_layoutFolder;
    std::function<void()> m_save;
    std::function<void()> m_offerNoteSave;
    TaskEditorServices m_services;
    Editor m_editor;
};

} // namespace listora
