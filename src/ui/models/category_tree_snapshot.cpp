/*
 * Flattens the tree model into grid columns, rows and a footer, reading everything through the
 * model's own calls. The rows come out in the order of the model's walk, and each name is pushed
 * right by its depth, so the nesting survives in a plain list. One test of the model's column
 * count decides on the count columns for headings, cells and footer alike, so headings and rows
 * keep the same width.
 */
#include "ui/models/category_tree_snapshot.h"

#include "ui/models/category_tree_model.h"

#include <QModelIndex>

namespace listora {

namespace {

// Leading blanks stand for the branch lines: every output format keeps them.
constexpr int kIndentPerLevel = 4;
constexpr int kNameWidth = 260;
constexpr int kCountWidth = 70;

// Climbs until the parent is invalid: a top-level row gives 0, its grandchild 2, which indents
// that name by 8 blanks.
int Depth(QModelIndex index) {
    int depth = 0;
    while (index.parent().isValid()) {
        index = index.parent();
        ++depth;
    }
    return depth;
}

// An empty text leaves the cell's kind and value at their defaults, so it is not taken for a zero.
GridSnapshotCell NumberCell(const QVariant& value) {
    GridSnapshotCell cell;
    cell.text = value.toString().toStdString();
    // A category without tasks shows no figure.
    if (!cell.text.empty()) {
        cell.kind = GridSnapshotCell::Kind::Number;
        cell.value = value.toDouble();
    }
    return cell;
}

} // namespace

GridSnapshot CategoryTreeSnapshot(const CategoryTreeModel& model, const std::string& title) {
    GridSnapshot snapshot;
    snapshot.title = title;
    const bool counts = model.columnCount() > CategoryTreeModel::ColumnUnDone;
    snapshot.columns.push_back({"Category", "Category", kNameWidth, GridSnapshotColumn::Align::Left});
    if (counts) {
        for (const int column : {CategoryTreeModel::ColumnUnDone, CategoryTreeModel::ColumnTotal}) {
            const std::string caption = model.headerData(column, Qt::Horizontal).toString().toStdString();
            snapshot.columns.push_back({caption, caption, kCountWidth, GridSnapshotColumn::Align::Right});
        }
    }
    for (const QModelIndex& index : model.AllRows()) {
        GridSnapshotRow row;
        GridSnapshotCell name;
        name.text = std::string(static_cast<size_t>(Depth(index) * kIndentPerLevel), ' ') +
                    index.data(Qt::DisplayRole).toString().toStdString();
        name.kind = GridSnapshotCell::Kind::Text;
        row.cells.push_back(std::move(name));
        if (counts) {
            for (const int column : {CategoryTreeModel::ColumnUnDone, CategoryTreeModel::ColumnTotal}) {
                row.cells.push_back(NumberCell(index.siblingAtColumn(column).data(Qt::DisplayRole)));
            }
        }
        snapshot.rows.push_back(std::move(row));
    }
    if (counts) {
        // One entry per column: blank under the name, the sum under the not-done count, blank
        // under the total.
        snapshot.footer = {std::string(), std::to_string(model.UnDoneSum()), std::string()};
    }
    return snapshot;
}

} // namespace listora
