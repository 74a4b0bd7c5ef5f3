#pragma once

// The grid's footer on the accessibility bus: one static text per summary ("Count: 5") where it is shown.

#include "ui/views/task_grid/task_grid_accessible_children.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace listora {

class TaskGridFooter;

// The summary under one column (by its position in the view model).
class AccessibleFooterText final : public QAccessibleInterface {
public:
    AccessibleFooterText(TaskGridFooter* footer, int position) : m_footer(footer), m_position(position) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;
    int Position() const { return m_position; }

private:
    TaskGridView* View() const;
    TaskGridColumnPlace Place() const;

    QPointer<TaskGridFooter> m_footer;
    int m_position;
};

class AccessibleFooter final : public QAccessibleWidget {
public:
    explicit AccessibleFooter(TaskGridFooter* footer);

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* part) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    // The positions of the columns in sight that show a summary, left to right.
    std::vector<int> Shown() const;

    mutable AccessibleChildren m_texts;
};

} // namespace listora
