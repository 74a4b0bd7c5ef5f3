/*
 * Lays out the header's sections from the view model and turns what the user does on the header
 * into changes of that model. Sync reads order, visibility and widths and leaves m_scale behind;
 * SectionResized uses that scale to turn a dragged width back into a model width and queues
 * another Sync. The m_syncing flag keeps these two from answering each other. A logical index
 * stays with its column while a position follows the model's order, so clicks, drops and resizes
 * pass through PositionOfLogical first. The filter drop-downs get their entries from one hook and
 * report the choice to another.
 */
#include "ui/views/task_grid/task_grid_view_columns.h"

#include "ui/models/task_grid_view_model.h"
#include "ui/platform/display_text.h"
#include "ui/views/task_grid/task_grid_column_index.h"
#include "ui/views/task_grid/task_grid_footer.h"
#include "ui/views/task_grid/task_grid_group_box.h"
#include "ui/views/task_grid/task_grid_header.h"
#include "ui/views/task_grid/task_grid_scrolling.h"

#include <QMenu>

#include <algorithm>

namespace listora {

namespace {

// In pixels, for sharing columns whose shape has no sample text in MinimumWidth; Sync still raises
// it to the width of the caption.
constexpr int kMinimumShare = 36;
constexpr int kNameCharacters = 24;
// The width the view model gives a column that shares the view's width until someone sizes it.
constexpr int kDefaultWeight = 100;

// How much of the shared width a column takes, against 1 for most.
double ShareWeight(const TaskColumnDesign& design) {
    // Only the ratio between columns counts: at default widths Name (2.4) comes out twice as wide
    // as another text column (1.2), as long as neither is held at its minimum.
    switch (design.shape) {
    case ColumnShape::Text:
        return design.id == ColumnId::Name ? 2.4 : 1.2;
    case ColumnShape::DateAndTime:
        return 1.6;
    case ColumnShape::Hyperlink:
        return 1.2;
    case ColumnShape::Priority:
    case ColumnShape::Status:
    case ColumnShape::Duration:
        return 1.1;
    default:
        return 1.0;
    }
}

// The narrowest a sharing column becomes before the view scrolls sideways.
int MinimumWidth(const TaskColumnDesign& design, const QFontMetrics& metrics) {
    // Measured from sample texts in the given font, so the minimum grows with the font size.
    switch (design.shape) {
    case ColumnShape::Priority:
    case ColumnShape::Status:
        return metrics.horizontalAdvance(QStringLiteral("Put On Hold")) + 28;
    case ColumnShape::DateAndTime:
        return metrics.horizontalAdvance(QStringLiteral("30 Dec 2026 23:59:59")) + 10;
    case ColumnShape::Date:
    case ColumnShape::Duration:
        return metrics.horizontalAdvance(QStringLiteral("30 Dec 2026")) + 10;
    default:
        // A task is known by its name: a few words of it stay readable before anything else.
        return design.id == ColumnId::Name ? metrics.averageCharWidth() * kNameCharacters : kMinimumShare;
    }
}

// Best fit reads this many rows at most, besides those in sight.
constexpr int kBestFitRows = 2000;

} // namespace

// Keeps references only and owns none of the widgets, so they must outlive this object.
TaskGridViewColumns::TaskGridViewColumns(TaskGridView& view, TaskGridHeader& header, TaskGridGroupBox& groupBox,
                                         TaskGridFooter& footer, TaskGridScrolling& scrolling)
    : m_view(view), m_header(header), m_groupBox(groupBox), m_footer(footer), m_scrolling(scrolling) {}

TaskGridViewModel& TaskGridViewColumns::Model() const {
    return m_view.Model();
}

// --- Filter drop-downs

void TaskGridViewColumns::SetFilterHooks(TaskGridView::FilterEntries entries, TaskGridView::FilterChoice choose) {
    m_filterEntries = std::move(entries);
    m_filterChoose = std::move(choose);
    m_header.viewport()->update();
}

std::vector<std::pair<QString, int>> TaskGridViewColumns::FilterEntriesOf(ColumnId id) const {
    std::vector<std::pair<QString, int>> entries;
    // Without the hook the list stays empty, which ShowFilterDropDown shows as a disabled entry.
    if (m_filterEntries) {
        entries = m_filterEntries(id);
    }
    return entries;
}

void TaskGridViewColumns::ChooseFilterEntry(ColumnId id, int value, const QString& text) {
    if (m_filterChoose) {
        m_filterChoose(id, value, text);
    }
}

bool TaskGridViewColumns::HasFilterDropDown(int position) const {
    // The range is tested before Column is asked, so callers may pass -1 for no column.
    return position >= 0 && position < Model().ColumnCount() && !Model().Column(position).filterField.empty();
}

void TaskGridViewColumns::OpenFilterDropDown(int position) {
    if (HasFilterDropDown(position)) {
        ShowFilterDropDown(TaskColumnIndex(&Model().Column(position)), HeaderMenuPoint(position));
    }
}

QPoint TaskGridViewColumns::HeaderMenuPoint(int position) const {
    // An unknown position such as -1, or a hidden column, gives the header's left edge. A column
    // scrolled partly out on the left is clamped to 0, so the menu still opens at the header's
    // visible part.
    const bool known = position >= 0 && position < Model().ColumnCount();
    const int logical = known ? TaskColumnIndex(&Model().Column(position)) : -1;
    const bool shown = logical >= 0 && !m_header.isSectionHidden(logical);
    const int x = shown ? std::max(0, m_header.sectionViewportPosition(logical)) : 0;
    return m_header.mapToGlobal(QPoint(x, m_header.height()));
}

void TaskGridViewColumns::ShowFilterDropDown(int logical, const QPoint& globalPos) {
    const ColumnId id = TaskColumns()[static_cast<std::size_t>(logical)].id;
    // Opened without waiting for it, so that it can follow the column menus opened from the keyboard.
    auto* menu = new QMenu(&m_view);
    menu->setObjectName(QStringLiteral("TaskGridFilterDropDown"));
    menu->setAccessibleName(QStringLiteral("Column filter"));
    // popup returns at once, so nobody here is left to delete the menu; it goes when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto entries = FilterEntriesOf(id);
    for (const auto& [text, value] : entries) {
        QAction* action = menu->addAction(LiteralCaption(text));
        // The lambda copies the text and value because the entries are local and gone by the time
        // one is triggered. The hook gets the text as it was supplied, not the caption made from
        // it.
        QObject::connect(action, &QAction::triggered, &m_view,
                         [this, id, value = value, text = text] { ChooseFilterEntry(id, value, text); });
    }
    if (entries.empty()) {
        menu->addAction(QStringLiteral("(All)"))->setEnabled(false);
    }
    menu->popup(globalPos);
    // The first entry is made active so that the keyboard can choose at once; the disabled
    // placeholder is left alone.
    if (!menu->actions().isEmpty() && menu->actions().front()->isEnabled()) {
        menu->setActiveAction(menu->actions().front());
    }
}

// --- Columns

double TaskGridViewColumns::Weight(int position) const {
    // For the Name column a stored width of 0 or 100 gives the weight 240 (100 * 2.4), while a
    // stored 150 is taken as it is.
    const int width = Model().ColumnWidth(position);
    if (width <= 0) {
        return kDefaultWeight * ShareWeight(Model().Column(position));
    }
    // A width nobody has set yet shares after the kind of the column.
    return width == kDefaultWeight ? width * ShareWeight(Model().Column(position)) : width;
}

int TaskGridViewColumns::FixedWidth(int position) const {
    // A positive width in the model wins over the design's own; 0 or less means none was set.
    const int width = Model().ColumnWidth(position);
    return width > 0 ? width : Model().Column(position).fixedWidth;
}

int TaskGridViewColumns::PositionOfLogical(int logical) const {
    // Gives -1 for an index outside TaskColumns(), which SortByHeader and ColumnDropped take as
    // nothing to do.
    if (logical < 0 || logical >= static_cast<int>(TaskColumns().size())) {
        return -1;
    }
    return Model().PositionOf(TaskColumns()[static_cast<std::size_t>(logical)].id);
}

void TaskGridViewColumns::Sync() {
    // Moving and resizing sections makes the header emit its signals at once. While the flag is
    // set SectionResized ignores them, so computed widths are not stored as the user's.
    if (m_syncing) {
        return;
    }
    m_syncing = true;
    TaskGridViewModel& model = Model();
    const int count = model.ColumnCount();
    // Fixed columns keep their width; the others fill what is left, each after its weight (its width in the
    // model, which the user's sizing changes), so the columns always fill the view's width.
    int fixed = 0;
    double weights = 0;
    for (int position = 0; position < count; ++position) {
        const TaskColumnDesign& design = model.Column(position);
        const int logical = TaskColumnIndex(&design);
        // Looked up anew for each position because an earlier move shifts the sections behind it.
        // Sections already placed lie in front and are not disturbed.
        const int visual = m_header.visualIndex(logical);
        if (visual != position) {
            m_header.moveSection(visual, position);
        }
        const bool visible = model.ColumnVisible(position);
        m_header.setSectionHidden(logical, !visible);
        m_header.setSectionResizeMode(logical, design.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        // Hidden columns take no part of the width, so the visible ones fill the space they leave.
        if (visible) {
            if (design.fixedWidth == 0) {
                weights += Weight(position);
            } else {
                fixed += FixedWidth(position);
            }
        }
    }
    // With a view 1000 wide, 200 of it fixed, and weights 240 and 160, the scale is 800 / 400 = 2,
    // giving 480 and 320. When the fixed columns alone fill the view the scale is 0 and the
    // sharing ones fall to their minimum; without any weight, 1.0 avoids dividing by zero.
    m_scale = weights > 0 ? std::max(0, m_view.viewport()->width() - fixed) / weights : 1.0;
    for (int position = 0; position < count; ++position) {
        const TaskColumnDesign& design = model.Column(position);
        // Never so narrow that the caption is cut.
        const int least =
            std::max(MinimumWidth(design, m_view.fontMetrics()), m_header.CaptionWidth(TaskColumnIndex(&design)));
        // A weight of 120 at scale 0.2 gives 24 and is raised to the least width. The others do
        // not shrink to make up for that, so the sum can exceed the view, which then scrolls.
        // Fixed columns skip the minimum.
        const int width = design.fixedWidth == 0 ? std::max(least, static_cast<int>(Weight(position) * m_scale))
                                                 : FixedWidth(position);
        m_header.resizeSection(TaskColumnIndex(&design), width);
    }
    // Cleared once the sections have their final places and sizes; what depends on them is
    // refreshed after that.
    m_syncing = false;
    m_groupBox.Rebuild();
    m_header.viewport()->update();
    m_footer.update();
    m_scrolling.UpdateScrollBars();
    m_view.viewport()->update();
}

void TaskGridViewColumns::SectionResized(int logical, int size) {
    // A resize made by Sync itself, not by the user.
    if (m_syncing) {
        return;
    }
    // Should the model's change lead straight back to Sync, that call returns at once; the queued
    // one below does the work.
    m_syncing = true;
    // The user's width becomes the column's weight among those that share the view's width.
    const int position = PositionOfLogical(logical);
    const bool shares = Model().Column(position).fixedWidth == 0;
    // Inverts the sharing: 300 pixels at scale 2 are stored as 150. The floor of 0.01 guards the
    // division when the scale is 0, and the least value of 1 keeps the result from counting as
    // unset in Weight. A fixed column stores its pixels.
    Model().SetColumnWidth(position, shares ? std::max(1, static_cast<int>(size / std::max(0.01, m_scale))) : size);
    // Queued so that it runs after the header has finished this resize and m_syncing is clear
    // again; called directly, Sync would return without doing anything.
    QMetaObject::invokeMethod(
        &m_view, [this] { Sync(); }, Qt::QueuedConnection);
    m_syncing = false;
}

void TaskGridViewColumns::SetAlignment(int position, Qt::Alignment alignment) {
    const int logical = TaskColumnIndex(&Model().Column(position));
    // An empty alignment removes the override. Overrides are kept by logical index, so they stay
    // with the column when it moves.
    if (alignment == Qt::Alignment()) {
        m_alignments.erase(logical);
    } else {
        m_alignments[logical] = alignment;
    }
    m_view.viewport()->update();
}

Qt::Alignment TaskGridViewColumns::Alignment(int position) const {
    const auto found = m_alignments.find(TaskColumnIndex(&Model().Column(position)));
    return found != m_alignments.end() ? found->second : Qt::Alignment();
}

std::vector<TaskGridColumnPlace> TaskGridViewColumns::Places() const {
    std::vector<TaskGridColumnPlace> places;
    const auto& columns = TaskColumns();
    // Walks the header from left to right, so the places come out in screen order without the
    // hidden columns.
    for (int visual = 0; visual < m_header.count(); ++visual) {
        const int logical = m_header.logicalIndex(visual);
        if (logical < 0 || m_header.isSectionHidden(logical)) {
            continue;
        }
        TaskGridColumnPlace place;
        place.design = &columns[static_cast<std::size_t>(logical)];
        place.position = Model().PositionOf(place.design->id);
        // Viewport coordinates, so the horizontal scroll offset is already in them and places go
        // stale after scrolling.
        place.x = m_header.sectionViewportPosition(logical);
        place.width = m_header.sectionSize(logical);
        const auto align = m_alignments.find(logical);
        if (align != m_alignments.end()) {
            place.alignment = align->second;
        }
        places.push_back(place);
    }
    return places;
}

void TaskGridViewColumns::HeaderClicked(int logical) {
    SortByHeader(PositionOfLogical(logical), (m_header.ClickModifiers() & Qt::ShiftModifier) != 0);
}

void TaskGridViewColumns::SortByHeader(int position, bool add) {
    if (position < 0 || position >= Model().ColumnCount() || !Model().Column(position).sortable) {
        return;
    }
    // Only an ascending column turns descending; an unsorted or descending one becomes ascending.
    const SortOrder order =
        Model().ColumnSort(position) == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    Model().SortBy(position, order, add);
}

void TaskGridViewColumns::ColumnDropped(int logical, int to) {
    const int from = PositionOfLogical(logical);
    if (from < 0) {
        return;
    }
    // A column taken from the grouping back onto the header shows again where it was dropped.
    if (Model().ColumnGroupIndex(from) >= 0) {
        Model().SetColumnGroupIndex(from, -1);
    }
    // The drop place counts gaps with the column still in its old spot, so taking it out moves
    // later gaps down by one. With five columns, dragging 1 to gap 4 gives target 3, while gaps 1
    // and 2 both give 1 and move nothing.
    int target = std::clamp(to, 0, Model().ColumnCount());
    if (target > from) {
        --target;
    }
    if (target != from) {
        Model().MoveColumn(from, target);
    }
    // By now the column stands at target, moved or not, so its visibility is asked there and no
    // longer at from.
    if (!Model().ColumnVisible(target)) {
        Model().SetColumnVisible(target, true);
    }
}

void TaskGridViewColumns::GroupByColumn(int position, bool group) {
    if (position < 0 || position >= Model().ColumnCount()) {
        return;
    }
    if (!group) {
        Model().SetColumnGroupIndex(position, -1);
        return;
    }
    // A new group goes in as the innermost: with two grouped columns it gets index 2. A column
    // already grouped keeps its level.
    if (Model().ColumnGroupIndex(position) < 0 && Model().Column(position).groupable) {
        Model().SetColumnGroupIndex(position, static_cast<int>(Model().GroupingPositions().size()));
    }
}

void TaskGridViewColumns::BestFit(int position) {
    if (position < 0 || position >= Model().ColumnCount()) {
        return;
    }
    const TaskColumnDesign& design = Model().Column(position);
    if (!design.resizable) {
        return;
    }
    const int logical = TaskColumnIndex(&design);
    // Starting from the caption means short texts never make the column narrower than its heading.
    int width = m_header.CaptionWidth(logical);
    // The first kBestFitRows rows are measured, which bounds the time on a long list.
    const int rows = std::min(Model().RowCount(), kBestFitRows);
    const QFontMetrics metrics(m_view.font());
    const int picture = design.shape == ColumnShape::Priority || design.shape == ColumnShape::Status ||
                                design.shape == ColumnShape::Category
                            ? 20
                            : 0;
    for (int row = 0; row < rows; ++row) {
        const int record = Model().RecordOfRow(row);
        if (record >= 0) {
            // A status text 80 pixels wide asks for 80 + 20 + 12 = 112.
            width = std::max(width, metrics.horizontalAdvance(Model().DisplayText(record, design.id)) + picture + 12);
        }
    }
    // Resized with m_syncing clear, so that the header's signal can pass through SectionResized
    // into the model like a width the user dragged.
    m_header.resizeSection(logical, width);
}

void TaskGridViewColumns::BestFitAll() {
    // A Sync queued by SectionResized runs only after this loop, so the widths are turned into
    // weights at one and the same scale.
    for (int position = 0; position < Model().ColumnCount(); ++position) {
        if (Model().ColumnVisible(position)) {
            BestFit(position);
        }
    }
}

} // namespace listora
