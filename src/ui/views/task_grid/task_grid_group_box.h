#pragma once

#include <QFrame>

#include <vector>

class QHBoxLayout;
class QLabel;

namespace listora {

class TaskGridViewModel;

// The box above the task grid that lists the columns the grid is grouped by, in grouping order. A column
// header dropped on it adds that column to the grouping; each chip's button removes its column again.
class TaskGridGroupBox final : public QFrame {
    Q_OBJECT

public:
    static const char* const kEmptyHint;

    TaskGridGroupBox(TaskGridViewModel& model, QWidget* parent);
    // Reads the grouping columns again.
    void Rebuild();

Q_SIGNALS:
    // The column (index in TaskColumns()) is to be added to the grouping, or removed from it.
    void groupRequested(int logical);
    void ungroupRequested(int logical);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TaskGridViewModel& m_model;
    QHBoxLayout* m_layout = nullptr;
    QLabel* m_hint = nullptr;
    QList<QWidget*> m_chips;
    std::vector<int> m_shown; // the grouping columns the chips show (indexes in TaskColumns())
};

} // namespace listora
