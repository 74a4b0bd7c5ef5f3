#pragma once

#include "core/date_time.h"
#include "ui/dialogs/task_editor_rules.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace listora {

class ITMKernel;

struct TaskEditorControls;
struct TaskEditorHistory;
struct TTaskDataObject;

// The task editor's data transfer: the transfer object into the controls and back, what validation
// reads from them, and what the editor remembers in its placement file (the history and the widths of
// the resource columns). The category is the dialog's own choice and is passed in; the dialog also keeps
// its rules (status, enabling) and applies them after each transfer.
class TaskEditorTransfer {
public:
    TaskEditorTransfer(TaskEditorControls& controls, TTaskDataObject& data, TaskEditorHistory& history,
                       const std::filesystem::path& placementFile);

    // Empty controls: today and now for the dates and times, the resources of the transfer object unticked
    // in the list of e-mail addresses, their ticks and the remembered column widths on the Resources page.
    void Clear(DateTime today, DateTime now);
    void DataToControls();
    void ControlsToData(const std::string& categoryId);
    TaskEditorInput Input(bool hasCategory) const;

    // The e-mail box's list from the history, keeping the text being edited.
    void ShowEmailHistory();
    // A new task starts from the remembered "Due date" choice, due date and time.
    void ApplyHistory();
    // Takes the controls into the history and writes it, with the resource column widths.
    void WriteHistory(const std::string& categoryId);

private:
    void ShowNote();
    std::vector<std::pair<std::string, int>> ResourceColumnWidths() const;

    TaskEditorControls& m_ui;
    TTaskDataObject& m_data;
    TaskEditorHistory& m_history;
    const std::filesystem::path& m_placementFile;
    // The note is too large to edit with its formatting: the Note page shows its plain stand-in, which the
    // small box on the first page only shows.
    bool m_noteStandIn = false;
};

// The category a new task starts in: the first one the filter bar shows, else the remembered one, else
// the first top-level category; empty when there is none.
std::string NewTaskCategoryId(const ITMKernel& kernel, const std::string& remembered);

} // namespace listora
