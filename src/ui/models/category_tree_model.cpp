/*
 * Mirrors the category tree as nodes that hold ids rather than category pointers, and serves them
 * to Qt views with optional task counts. Rebuild makes all nodes; after that the Category... and
 * ChildrenReordered notices change single places, each bracketed by the begin/end or layout
 * signals Qt requires. m_nodes maps ids to nodes owned by their parent's child list, so both have
 * to change together. Texts are read from the manager on demand, whereas the counts are stored in
 * the nodes and change only in RefreshCounts. A model index carries its node as internal pointer,
 * and an invalid index stands for m_root.
 */
#include "ui/models/category_tree_model.h"

#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "ui/platform/display_text.h"
#include "ui/platform/category_pictures.h"

#include <QFont>
#include <QMimeData>

#include <algorithm>
#include <limits>

namespace listora {

namespace {

struct TaskCounts {
    int unDone = 0;
    int total = 0;
};

// The tasks of every category and its sub-categories, in one walk over the tasks: each task counts for its
// category, and each category's figures are then added to all its ancestors.
std::unordered_map<const ITMCategory*, TaskCounts> CountTasksPerCategory(const ITMCategoryManager& manager) {
    std::unordered_map<const ITMCategory*, TaskCounts> own;
    const ITMTaskManager* tasks = manager.GetKernel().GetTaskManager();
    if (tasks == nullptr) {
        return own;
    }
    const std::int32_t count = tasks->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const ITMTask* task = tasks->GetTask(i);
        // A task without a category enters no figure at all.
        if (const ITMCategory* category = task->GetCategory()) {
            TaskCounts& counts = own[category];
            ++counts.total;
            if (!task->GetDone()) {
                ++counts.unDone;
            }
        }
    }
    std::unordered_map<const ITMCategory*, TaskCounts> withSubtrees;
    for (const auto& [category, counts] : own) {
        // The climb stops before the root, which has no row. With 2 tasks in A and 3 in its child
        // B, B ends with 3 and A with 5.
        for (const ITMCategory* c = category; c != nullptr && !c->IsRoot(); c = c->GetParent()) {
            TaskCounts& sum = withSubtrees[c];
            sum.unDone += counts.unDone;
            sum.total += counts.total;
        }
    }
    return withSubtrees;
}

// Zero gives an empty text, so that the cell stays blank.
QVariant CountText(int value) {
    return value == 0 ? QVariant(QString()) : QVariant(QString::number(value));
}

} // namespace

CategoryTreeModel::CategoryTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

CategoryTreeModel::~CategoryTreeModel() = default;

// The number of columns changes between 1 and 3, hence the full reset. The counts are kept up to
// date by RefreshCounts even while hidden, so none has to be taken here.
void CategoryTreeModel::SetShowCounts(bool show) {
    if (show == m_showCounts) {
        return;
    }
    beginResetModel();
    m_showCounts = show;
    endResetModel();
}

// Discards all nodes and builds them anew; a null manager leaves the tree empty. The pointer is
// kept, so the manager has to stay alive until another Rebuild replaces it.
void CategoryTreeModel::Rebuild(ITMCategoryManager* manager, bool flat) {
    beginResetModel();
    m_manager = manager;
    m_flat = flat;
    m_root.children.clear();
    m_nodes.clear();
    if (m_manager != nullptr) {
        const ITMCategory* root = m_manager->GetRoot();
        m_root.id = root->GetId();
        for (std::int32_t i = 0; i < root->GetChildCount(); ++i) {
            m_root.children.push_back(MakeSubtree(*root->GetChild(i), &m_root));
        }
    }
    endResetModel();
    // This has to follow endResetModel, because it emits dataChanged for the new rows.
    RefreshCounts();
}

// Builds the node and, unless the list is flat, all nodes below it, and enters each one in
// m_nodes. The raw pointers stay valid when a child list grows or is sorted, since each node has
// its own heap allocation.
std::unique_ptr<CategoryTreeModel::Node> CategoryTreeModel::MakeSubtree(const ITMCategory& category, Node* parent) {
    auto node = std::make_unique<Node>();
    node->id = category.GetId();
    node->parent = parent;
    m_nodes[node->id] = node.get();
    if (!m_flat) {
        for (std::int32_t i = 0; i < category.GetChildCount(); ++i) {
            node->children.push_back(MakeSubtree(*category.GetChild(i), node.get()));
        }
    }
    return node;
}

// Takes the node and all below it out of m_nodes without freeing them. An entry that points to
// another node with the same id is left alone.
void CategoryTreeModel::Forget(const Node& node) {
    for (const auto& child : node.children) {
        Forget(*child);
    }
    const auto found = m_nodes.find(node.id);
    if (found != m_nodes.end() && found->second == &node) {
        m_nodes.erase(found);
    }
}

CategoryTreeModel::Node* CategoryTreeModel::Find(const std::string& id) const {
    const auto found = m_nodes.find(id);
    return found == m_nodes.end() ? nullptr : found->second;
}

// The root is not in m_nodes, so it is recognised here rather than through Find.
CategoryTreeModel::Node* CategoryTreeModel::NodeOf(const ITMCategory* category) const {
    if (category == nullptr) {
        return nullptr;
    }
    if (category->IsRoot()) {
        return const_cast<Node*>(&m_root);
    }
    return Find(category->GetId());
}

// Null means that the category has no place in this model: it has no parent, its parent is not
// shown, or the list is flat and it is not top-level.
CategoryTreeModel::Node* CategoryTreeModel::ParentNodeFor(const ITMCategory& category) const {
    const ITMCategory* parent = category.GetParent();
    if (parent == nullptr || (m_flat && !parent->IsRoot())) {
        return nullptr;
    }
    return NodeOf(parent);
}

// node->row is only a remembered position and is trusted only if that slot still holds the node.
// The node needs a parent, so m_root must not be passed. If the node is not among its parent's
// children, the result is their number, which is no valid row.
int CategoryTreeModel::RowOf(const Node* node) const {
    const auto& siblings = node->parent->children;
    const auto fits = [&siblings, node] {
        return node->row >= 0 && static_cast<std::size_t>(node->row) < siblings.size() &&
               siblings[static_cast<std::size_t>(node->row)].get() == node;
    };
    if (!fits()) {
        // The level changed since it was numbered: numbered again once, so that a level of many categories
        // is not searched for each of them.
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            siblings[i]->row = static_cast<int>(i);
        }
    }
    return fits() ? node->row : static_cast<int>(siblings.size());
}

// m_root yields the invalid index, which is how Qt denotes the parent of top-level rows.
QModelIndex CategoryTreeModel::IndexOfNode(const Node* node, int column) const {
    if (node == nullptr || node == &m_root || node->parent == nullptr) {
        return {};
    }
    return createIndex(RowOf(node), column, const_cast<Node*>(node));
}

// Adds the category with its whole subtree; one that is already present or has no place here is
// ignored. The new nodes get their figures at the next RefreshCounts.
void CategoryTreeModel::CategoryAdded(const ITMCategory& category) {
    Node* parent = ParentNodeFor(category);
    if (parent == nullptr || Find(category.GetId()) != nullptr) {
        return;
    }
    // The manager's position may lie beyond the rows present here: position 7 among 3 children
    // becomes row 3.
    const int row = std::clamp(static_cast<int>(category.GetIndex()), 0, static_cast<int>(parent->children.size()));
    beginInsertRows(IndexOfNode(parent), row, row);
    parent->children.insert(parent->children.begin() + row, MakeSubtree(category, parent));
    endInsertRows();
}

void CategoryTreeModel::CategoryRemoving(const ITMCategory& category) {
    Node* node = Find(category.GetId());
    if (node == nullptr) {
        return;
    }
    Node* parent = node->parent;
    const int row = RowOf(node);
    beginRemoveRows(IndexOfNode(parent), row, row);
    // m_nodes has to let go first, as the erase below frees the node and its whole subtree.
    Forget(*node);
    parent->children.erase(parent->children.begin() + row);
    endRemoveRows();
}

void CategoryTreeModel::CategoryChanged(const ITMCategory& category) {
    if (const Node* node = Find(category.GetId())) {
        const QModelIndex first = IndexOfNode(node, 0);
        Q_EMIT dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    }
}

void CategoryTreeModel::ChildrenReordered(const ITMCategory& parent) {
    if (Node* node = NodeOf(&parent)) {
        ReorderChildren(*node);
    }
}

void CategoryTreeModel::ReorderChildren(Node& parent) {
    // The order of the categories among their siblings; rows whose category is gone keep to the end.
    const auto position = [this](const Node& node) {
        const ITMCategory* category = m_manager != nullptr ? m_manager->FindById(node.id) : nullptr;
        return category != nullptr ? category->GetIndex() : std::numeric_limits<std::int32_t>::max();
    };
    // An unchanged order emits nothing, so views are spared a new layout.
    if (std::is_sorted(parent.children.begin(), parent.children.end(),
                       [&](const auto& a, const auto& b) { return position(*a) < position(*b); })) {
        return;
    }
    const QModelIndex parentIndex = IndexOfNode(&parent);
    Q_EMIT layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
    // Taken after layoutAboutToBeChanged, because views and proxies may create persistent indexes
    // in response to that signal.
    const QModelIndexList before = persistentIndexList();
    std::stable_sort(parent.children.begin(), parent.children.end(),
                     [&](const auto& a, const auto& b) { return position(*a) < position(*b); });
    QModelIndexList after;
    for (const QModelIndex& index : before) {
        const auto* node = static_cast<const Node*>(index.internalPointer());
        // Only the children of this parent get new rows; deeper indexes keep theirs. IndexOfNode
        // notices the outdated positions: after A, B, C became C, A, B, A's remembered row 0 holds
        // C, so the level is numbered again.
        after.append(node->parent == &parent ? IndexOfNode(node, index.column()) : index);
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
}

// Brings a category to its current parent and position, whatever the model showed before. It is
// added if it was missing, removed if it no longer has a place (in a flat list, one moved below
// another category), and otherwise moved or just reordered.
void CategoryTreeModel::CategoryPlaced(const ITMCategory& category) {
    Node* node = Find(category.GetId());
    Node* target = ParentNodeFor(category);
    if (node == nullptr) {
        CategoryAdded(category);
        return;
    }
    if (target == nullptr) {
        CategoryRemoving(category);
        return;
    }
    // A node never moves below itself: the manager refuses such moves, and a stale notice is ignored.
    for (const Node* up = target; up != nullptr; up = up->parent) {
        if (up == node) {
            return;
        }
    }
    if (node->parent != target) {
        Node* source = node->parent;
        const int row = RowOf(node);
        const int destination =
            std::clamp(static_cast<int>(category.GetIndex()), 0, static_cast<int>(target->children.size()));
        beginMoveRows(IndexOfNode(source), row, row, IndexOfNode(target), destination);
        // This leaves a null slot in the source list until the erase on the next line, so no row
        // may be looked up in between. The erase does not shift the destination, since source and
        // target are different lists. m_nodes stays valid because the node keeps its address and
        // id.
        std::unique_ptr<Node> moved = std::move(source->children[static_cast<std::size_t>(row)]);
        source->children.erase(source->children.begin() + row);
        moved->parent = target;
        target->children.insert(target->children.begin() + destination, std::move(moved));
        endMoveRows();
    }
    // Within the same parent this is the whole move; after a change of parent it corrects a
    // position that had to be clamped.
    ReorderChildren(*target);
}

// Recounts all tasks, stores the figures in the nodes and then tells the views. countsChanged is
// emitted even when the columns are hidden.
void CategoryTreeModel::RefreshCounts() {
    const auto counts =
        m_manager != nullptr ? CountTasksPerCategory(*m_manager) : std::unordered_map<const ITMCategory*, TaskCounts>();
    for (const auto& [id, node] : m_nodes) {
        const ITMCategory* category = m_manager != nullptr ? m_manager->FindById(id) : nullptr;
        const auto found = category != nullptr ? counts.find(category) : counts.end();
        // The figures follow the category tree, not the rows, so a top-level category in a flat
        // list still includes its sub-categories. A category without tasks has no entry and gets
        // 0.
        node->unDone = found != counts.end() ? found->second.unDone : 0;
        node->total = found != counts.end() ? found->second.total : 0;
    }
    // While the columns are hidden, index() would refuse them and dataChanged would carry invalid
    // indexes.
    if (m_showCounts) {
        for (const QModelIndex& row : AllRows()) {
            // The first row stands for its whole level, so each level is announced once and not
            // once per row.
            if (row.row() == 0) {
                EmitRowsChanged(*static_cast<Node*>(row.internalPointer())->parent, ColumnUnDone, ColumnTotal);
            }
        }
        EmitRowsChanged(m_root, ColumnUnDone, ColumnTotal);
    }
    Q_EMIT countsChanged();
}

// To be called when the answers of m_isFiltered change: the bold font is worked out at each read
// and not stored, so the views only need to ask again for the name column.
void CategoryTreeModel::RefreshFilteredLook() {
    for (const QModelIndex& row : AllRows()) {
        if (row.row() == 0) {
            EmitRowsChanged(*static_cast<Node*>(row.internalPointer())->parent, ColumnName, ColumnName);
        }
    }
}

void CategoryTreeModel::EmitRowsChanged(const Node& parent, int firstColumn, int lastColumn) {
    // A range needs a first and a last row, which an empty level does not have.
    if (parent.children.empty()) {
        return;
    }
    const QModelIndex parentIndex = IndexOfNode(&parent);
    Q_EMIT dataChanged(index(0, firstColumn, parentIndex),
                       index(static_cast<int>(parent.children.size()) - 1, lastColumn, parentIndex));
}

QModelIndex CategoryTreeModel::IndexOf(const std::string& categoryId) const {
    return IndexOfNode(Find(categoryId));
}

ITMCategory* CategoryTreeModel::CategoryAt(const QModelIndex& index) const {
    // The internal pointer of another model's index must not be read as a Node. The lookup by id
    // returns no category once it has gone from the manager.
    if (!index.isValid() || index.model() != this || m_manager == nullptr) {
        return nullptr;
    }
    return m_manager->FindById(static_cast<const Node*>(index.internalPointer())->id);
}

// Lists the rows from top to bottom, each parent before its children, with a stack instead of
// recursion. Children are pushed last to first: for A with A1 and A2, then B, the stack holds B,
// A; A is popped, A2 and A1 are pushed, and the result is A, A1, A2, B.
std::vector<QModelIndex> CategoryTreeModel::AllRows() const {
    std::vector<QModelIndex> rows;
    std::vector<const Node*> pending;
    for (auto it = m_root.children.rbegin(); it != m_root.children.rend(); ++it) {
        pending.push_back(it->get());
    }
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        rows.push_back(IndexOfNode(node));
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
            pending.push_back(it->get());
        }
    }
    return rows;
}

// Adds only the top level, because its figures already include everything below; adding deeper
// rows would count their tasks again.
int CategoryTreeModel::UnDoneSum() const {
    int sum = 0;
    for (const auto& node : m_root.children) {
        sum += node->unDone;
    }
    return sum;
}

QModelIndex CategoryTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* parentNode = parent.isValid() ? static_cast<const Node*>(parent.internalPointer()) : &m_root;
    if (row < 0 || row >= static_cast<int>(parentNode->children.size()) || column < 0 || column >= columnCount()) {
        return {};
    }
    return createIndex(row, column, parentNode->children[static_cast<std::size_t>(row)].get());
}

QModelIndex CategoryTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) {
        return {};
    }
    return IndexOfNode(static_cast<const Node*>(child.internalPointer())->parent);
}

int CategoryTreeModel::rowCount(const QModelIndex& parent) const {
    // By Qt's convention only the first column has children.
    if (parent.isValid() && parent.column() != 0) {
        return 0;
    }
    const Node* node = parent.isValid() ? static_cast<const Node*>(parent.internalPointer()) : &m_root;
    return static_cast<int>(node->children.size());
}

int CategoryTreeModel::columnCount(const QModelIndex&) const {
    return m_showCounts ? 3 : 1;
}

QVariant CategoryTreeModel::data(const QModelIndex& index, int role) const {
    const ITMCategory* category = CategoryAt(index);
    if (category == nullptr) {
        return {};
    }
    const auto* node = static_cast<const Node*>(index.internalPointer());
    // Answered in each column, since the id belongs to the row.
    if (role == kCategoryIdRole) {
        return QString::fromStdString(node->id);
    }
    switch (index.column()) {
    case ColumnName:
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return ToDisplayText(category->GetName());
        case Qt::DecorationRole:
            return CategoryPictures::Icon(category->GetImageIndex());
        case Qt::ToolTipRole:
            return ToDisplayText(category->GetName());
        case Qt::FontRole:
            // The filter test is a callable that may be unset; in that case no name is bold.
            if (m_isFiltered && m_isFiltered(node->id)) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
        }
    case ColumnUnDone:
    case ColumnTotal: {
        // The stored figure is used, so painting does not walk the tasks.
        const int value = index.column() == ColumnUnDone ? node->unDone : node->total;
        if (role == Qt::DisplayRole) {
            return CountText(value);
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        }
        return {};
    }
    default:
        return {};
    }
}

QVariant CategoryTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColumnUnDone:
            return QStringLiteral("UnDone");
        case ColumnTotal:
            return QStringLiteral("Total");
        default:
            return QString();
        }
    }
    if (role == Qt::TextAlignmentRole && section != ColumnName) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

Qt::ItemFlags CategoryTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    // In a flat list nothing can be dragged, even with dragging enabled, though rows still accept
    // drops.
    if (m_dragEnabled && !m_flat) {
        flags |= Qt::ItemIsDragEnabled;
    }
    return flags;
}

QStringList CategoryTreeModel::mimeTypes() const {
    return {QLatin1StringView(kCategoryIdsMimeType)};
}

// Packs the ids as UTF-8, in the order of the indexes, with a line feed between them and none at
// the end. The caller takes ownership of the result.
QMimeData* CategoryTreeModel::mimeData(const QModelIndexList& indexes) const {
    QStringList ids;
    for (const QModelIndex& index : indexes) {
        const QString id = index.data(kCategoryIdRole).toString();
        // Only the name cell counts, so a selected row with three cells gives one id. The id is
        // empty when the category has gone, and such a row is left out.
        if (index.column() == ColumnName && !id.isEmpty() && !ids.contains(id)) {
            ids.append(id);
        }
    }
    auto* data = new QMimeData;
    data->setData(QLatin1StringView(kCategoryIdsMimeType), ids.join(QLatin1Char('\n')).toUtf8());
    return data;
}

} // namespace listora
