#pragma once

// The grid as a whole on the accessibility bus: the group-by box, the rows table, the footer and the
// scroll bars, in that order. The header widget is left out: its sections are the table's column headers.

#include <QAccessibleWidget>
#include <QList>

namespace listora {

class TaskGridView;

class AccessibleGridView final : public QAccessibleWidget {
public:
    explicit AccessibleGridView(TaskGridView* view);

    int childCount() const override { return static_cast<int>(Parts().size()); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* part) const override;

private:
    QList<QWidget*> Parts() const;
};

} // namespace listora
