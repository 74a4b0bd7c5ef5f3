#pragma once

#include "ui/views/task_grid/task_grid_view.h"

#include <map>
#include <utility>
#include <vector>

namespace listora {

class TaskGridFooter;
class TaskGridGroupBox;
class TaskGridHeader;
class TaskGridScrolling;
class TaskGridViewModel;

// The task grid's columns on the screen: their widths shared out over the view's width, their alignment,
// their order, sorting and grouping from the header and the group-by box, best fit, and the header's
// filter drop-downs. Logical indexes are the header's, indexes in TaskColumns().
class TaskGridViewColumns {
public:
    TaskGridViewColumns(TaskGridView& view, TaskGridHeader& header, TaskGridGroupBox& groupBox, TaskGridFooter& footer,
                        TaskGridScrolling& scrolling);

    // Puts the header's sections in the view model's order, visibility and widths.
    void Sync();
    // The user sized a section: its width becomes the column's in the view model.
    void SectionResized(int logical, int size);
    std::vector<TaskGridColumnPlace> Places() const;
    void SetAlignment(int position, Qt::Alignment alignment);
    Qt::Alignment Alignment(int position) const;
    int PositionOfLogical(int logical) const;

    void HeaderClicked(int logical);
    void SortByHeader(int position, bool add);
    void ColumnDropped(int logical, int to);
    void GroupByColumn(int position, bool group);
    void BestFit(int position);
    void BestFitAll();

    void SetFilterHooks(TaskGridView::FilterEntries entries, TaskGridView::FilterChoice choose);
    bool HasFilterHooks() const { return static_cast<bool>(m_filterEntries) && static_cast<bool>(m_filterChoose); }
    std::vector<std::pair<QString, int>> FilterEntriesOf(ColumnId id) const;
    void ChooseFilterEntry(ColumnId id, int value, const QString& text);
    bool HasFilterDropDown(int position) const;
    void OpenFilterDropDown(int position);
    void ShowFilterDropDown(int logical, const QPoint& globalPos);
    QPoint HeaderMenuPoint(int position) const;

private:
    TaskGridViewModel& Model() const;
    double Weight(int position) const;
    int FixedWidth(int position) const;

    TaskGridView& m_view;
    TaskGridHeader& m_header;
    TaskGridGroupBox& m_groupBox;
    TaskGridFooter& m_footer;
    TaskGridScrolling& m_scrolling;
    double m_scale = 1.0; // view pixels per unit of a sharing column's width
    bool m_syncing = false;
    std::map<int, Qt::Alignment> m_alignments; // by logical index
    TaskGridView::FilterEntries m_filterEntries;
    TaskGridView::FilterChoice m_filterChoose;
};

} // namespace listora
