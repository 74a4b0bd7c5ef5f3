#pragma once

#include <QTreeView>
#include <QWidget>

class QMimeData;

namespace listora {

class CategoryTreeModel;

// What the category tree asks of its controller: the view draws and forwards, the controller decides.
class CategoryTreeInput {
public:
    virtual ~CategoryTreeInput() = default;

    // Enter on the focused category, a double click on a category or a click with Alt held.
    virtual void TreeActivated() = 0;
    // Whether a drag of this data from source may be dropped on the tree.
    virtual bool TreeAcceptsDrop(const QMimeData& data, const QObject* source) const = 0;
    // The data was dropped on the category at target (the focused row).
    virtual void TreeDropped(const QMimeData& data, const QObject* source, const QModelIndex& target) = 0;
};

// The category tree: a tree view whose keys, clicks and drops go to its controller. While something is
// dragged over it, the row under the mouse becomes the focused one. The tree never moves its own rows;
// a dropped category moves when its controller has told the model to move it.
class CategoryTreeView final : public QTreeView {
    Q_OBJECT

public:
    explicit CategoryTreeView(QWidget* parent = nullptr);

    void SetInput(CategoryTreeInput* input) { m_input = input; }
    CategoryTreeInput* Input() const { return m_input; }
    // Lays the columns out: the name takes the room, the counts what their figures need.
    void ArrangeColumns();
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Accepts(const QDropEvent& event) const;

    CategoryTreeInput* m_input = nullptr;
};

// The line under the tree with the sum of the "UnDone" column, drawn under that column.
class CategoryTreeFooter final : public QWidget {
    Q_OBJECT

public:
    CategoryTreeFooter(CategoryTreeView& tree, CategoryTreeModel& model, QWidget* parent = nullptr);

    QString Text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Refresh();

    CategoryTreeView& m_tree;
    CategoryTreeModel& m_model;
};

} // namespace listora
