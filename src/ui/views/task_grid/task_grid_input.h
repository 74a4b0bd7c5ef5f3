#pragma once

#include <QObject>

#include <string>
#include <vector>

class ITMTask;
class ITMTaskManager;

namespace listora {

class TaskGridSelection;
class TaskGridViewModel;

// The notices of the task grid's controller that the grid follows.
class TaskGridSignals final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // The focused row or the selection changed: the view repaints and shows the focused row.
    void focusChanged();
    void selectionChanged();
    // A kernel update batch began (true) or ended (false): the view stops and resumes painting.
    void frozenChanged(bool frozen);
};

// What the task grid asks of its controller: the grid draws what it says and forwards the user's input
// to it, the controller decides.
class TaskGridInput {
public:
    virtual ~TaskGridInput() = default;

    virtual TaskGridSignals& Signals() = 0;
    virtual TaskGridViewModel& ViewModel() const = 0;
    virtual ITMTaskManager& TaskManager() const = 0;
    virtual const TaskGridSelection& Selection() const = 0;

    virtual ITMTask* GetFocusedTask() const = 0;
    virtual int GetFocusedTaskIndex() const = 0;
    // The focused row of the view model, -1 when none is focused or it is not shown.
    virtual int FocusedRow() const = 0;
    // With extend (Shift) the rows from the anchor to row become the selection (added to it with
    // toggle); with toggle alone (Ctrl) the row's selection flips; else the row becomes the only one.
    virtual void FocusRowByUser(int row, bool toggle, bool extend) = 0;
    // Focuses the row without touching the selection.
    virtual void FocusRow(int row) = 0;
    virtual void ClearFocusAndSelection() = 0;
    virtual void SelectAll() = 0;
    virtual bool HasSelection() const = 0;
    virtual std::vector<std::string> GetSelectedTaskIds() = 0;

    virtual void Refresh() = 0;
    virtual void ClearSorting() = 0;
    virtual void ToggleDone() = 0;
};

} // namespace listora
