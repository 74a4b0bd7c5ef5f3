#pragma once

#include "ui/views/task_grid/task_grid_painter.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace listora {

class TaskGridViewModel;

// The line under the task grid with each column's summary ("Count: 12" under Name, the sums of the
// durations). Right-clicking it asks for the menu of summary kinds of the column under the mouse.
class TaskGridFooter final : public QWidget {
    Q_OBJECT

public:
    using Places = std::function<std::vector<TaskGridColumnPlace>()>;

    TaskGridFooter(const TaskGridViewModel& model, Places places, QWidget* parent);
    QSize sizeHint() const override;
    // The column under x (view model position), -1 for none.
    int PositionAt(int x) const;

Q_SIGNALS:
    void menuRequested(int position, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const TaskGridViewModel& m_model;
    Places m_places;
};

} // namespace listora
