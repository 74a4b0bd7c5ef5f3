#pragma once

#include "ui/models/task_columns.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QString>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;

namespace listora {

class ITMTask;

class TaskGridDropTarget;
class TaskGridInput;
class TaskGridPainter;
class TaskGridScrolling;
class TaskGridView;
class TaskGridViewModel;

// The task grid's mouse, keyboard and drag and drop: what the user does on the rows is handed to the
// controller. Holds the press a release acts on and the incremental search typed so far.
class TaskGridViewInput {
public:
    TaskGridViewInput(TaskGridView& view, TaskGridInput& controller, const TaskGridScrolling& scrolling,
                      const TaskGridPainter& painter);

    void MousePress(const QMouseEvent& event);
    void MouseMove(const QMouseEvent& event);
    void MouseRelease(const QMouseEvent& event);
    void MouseDoubleClick(const QMouseEvent& event);
    // False for a key the grid leaves to the scroll area.
    bool KeyPress(const QKeyEvent& event);
    // Where the row context menu opens when asked from the keyboard: on the focused row.
    QPoint RowMenuPoint() const;
    const QString& SearchText() const { return m_search; }

    // None: nothing may be dropped on the grid.
    void SetDropTarget(TaskGridDropTarget* target);
    void DragEnter(QDragEnterEvent& event);
    void DragMove(QDragMoveEvent& event);
    void Drop(QDropEvent& event);

private:
    TaskGridViewModel& Model() const;
    int ColumnAtX(int x) const;
    // Whether the point is on the row's Done box (with a little room around it for the finger).
    bool OnDoneBox(int row, const QPoint& pos) const;
    void MoveFocus(int row, Qt::KeyboardModifiers modifiers);
    void Search(const QString& typed);
    void StartRowDrag();
    // The task of the row under a drag that may be dropped there, none otherwise.
    ITMTask* DropTaskAt(const QDropEvent& event, int& row) const;

    TaskGridView& m_view;
    TaskGridInput& m_controller;
    const TaskGridScrolling& m_scrolling;
    const TaskGridPainter& m_painter;
    TaskGridDropTarget* m_dropTarget = nullptr;

    // The press the release acts on.
    int m_pressRow = -1;
    ColumnId m_pressColumn = ColumnId::Unused10;
    bool m_pressOnFocused = false;
    bool m_pressOnEmpty = false;
    bool m_pressOnSelected = false;
    bool m_pressOnDoneBox = false;
    QPoint m_pressPos;

    QString m_search;
    QElapsedTimer m_searchClock;
};

} // namespace listora
