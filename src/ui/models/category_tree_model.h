#pragma once

#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace listora {

class ITMCategory;
class ITMCategoryManager;

// The rows of the category tree: one node per category below the (hidden) root, in the order of the
// categories among their siblings, with the task counts of each. The nodes hold the category ids, not the
// categories: the model follows the tree through the notices its controller forwards, and a node whose id
// no longer names a category shows nothing. Flat, it holds only the root's children.
class CategoryTreeModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column { ColumnName = 0, ColumnUnDone = 1, ColumnTotal = 2 };
    // The id text of the node's category (every column).
    static constexpr int kCategoryIdRole = Qt::UserRole + 1;
    static constexpr const char* kCategoryIdsMimeType = "application/x-listora-category-ids";

    explicit CategoryTreeModel(QObject* parent = nullptr);
    ~CategoryTreeModel() override;

    // Without counts the model has the name column only (the editors' drop-down tree).
    void SetShowCounts(bool show);
    void SetDragEnabled(bool enabled) { m_dragEnabled = enabled; }
    // Whether a category is drawn bold (it is part of the category filter).
    void SetFilteredTest(std::function<bool(const std::string& id)> test) { m_isFiltered = std::move(test); }

    // Drops every node and reads the tree of the manager (none: empty) again, with fresh counts.
    void Rebuild(ITMCategoryManager* manager, bool flat);

    // The notices of the category manager, in its words.
    void CategoryAdded(const ITMCategory& category);
    void CategoryRemoving(const ITMCategory& category);
    void CategoryChanged(const ITMCategory& category);
    // The children of parent changed their order.
    void ChildrenReordered(const ITMCategory& parent);
    // The category has a new parent (or a new place under its parent).
    void CategoryPlaced(const ITMCategory& category);
    // Counts every node again from the tasks of the manager's kernel.
    void RefreshCounts();
    // The filtered look changed: every name is drawn again.
    void RefreshFilteredLook();

    QModelIndex IndexOf(const std::string& categoryId) const;
    // The category of a row; none when the row is gone or its id no longer names a category.
    ITMCategory* CategoryAt(const QModelIndex& index) const;
    // Every row, parents before their children.
    std::vector<QModelIndex> AllRows() const;
    // The footer's figure: the not-done tasks of all shown categories.
    int UnDoneSum() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }

Q_SIGNALS:
    void countsChanged();

private:
    struct Node {
        std::string id;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
        // The node's place among its siblings when they were last numbered (see RowOf).
        mutable int row = -1;
        int unDone = 0;
        int total = 0;
    };

    Node* Find(const std::string& id) const;
    // The node of the category, or the root node for the manager's root; none when not shown.
    Node* NodeOf(const ITMCategory* category) const;
    // Where the category's node belongs; none when it is not shown (flat, below the first level).
    Node* ParentNodeFor(const ITMCategory& category) const;
    QModelIndex IndexOfNode(const Node* node, int column = 0) const;
    int RowOf(const Node* node) const;
    std::unique_ptr<Node> MakeSubtree(const ITMCategory& category, Node* parent);
    void Forget(const Node& node);
    void ReorderChildren(Node& parent);
    void EmitRowsChanged(const Node& parent, int firstColumn, int lastColumn);

    ITMCategoryManager* m_manager = nullptr;
    bool m_flat = false;
    bool m_showCounts = true;
    bool m_dragEnabled = true;
    std::function<bool(const std::string& id)> m_isFiltered;
    Node m_root;
    std::unordered_map<std::string, Node*> m_nodes;
};

} // namespace listora
