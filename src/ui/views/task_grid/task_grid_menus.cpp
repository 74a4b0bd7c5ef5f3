/*
 * Builds the grid's popup menus and connects them to the view's request signals. The header and
 * summary menus each serve every column: Popup stores the column's position and shows the menu,
 * the first showing creates the items, and each showing sets their ticks and enabled states anew.
 * The actions ask for the position when they are triggered, not when they are made, so the items
 * need no rebuilding for another column. Commands go to the view, its model or its controller; the
 * menus keep no grid state of their own beyond that position.
 */
#include "ui/views/task_grid/task_grid_menus.h"

#include "ui/platform/display_text.h"
#include "ui/models/task_grid_selection.h"
#include "ui/views/task_grid/task_grid_input.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_column_menu.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QActionGroup>
#include <QCursor>

#include <array>

namespace listora {

namespace {

// Wider than the test for right alignment in the header menu: progress and date columns count as
// numeric for summaries, yet are not right-aligned by default.
bool IsNumeric(ColumnShape shape) {
    return shape == ColumnShape::Number || shape == ColumnShape::Duration || shape == ColumnShape::Progress ||
           shape == ColumnShape::Date || shape == ColumnShape::DateTime;
}

struct KindEntry {
    const char* caption;
    SummaryKind kind;
    // Such a kind is disabled, not left out, for the other columns, so the menu has the same items
    // everywhere.
    bool numericOnly;
};

// The order is that of the menu, and the footer menu's Refresh matches its actions to these
// entries by index.
constexpr std::array<KindEntry, 6> kKinds = {{{"None", SummaryKind::None, false},
                                              {"Sum", SummaryKind::Sum, true},
                                              {"Min", SummaryKind::Min, true},
                                              {"Max", SummaryKind::Max, true},
                                              {"Count", SummaryKind::Count, false},
                                              {"Average", SummaryKind::Average, true}}};

} // namespace

TGridExPopupMenu::TGridExPopupMenu(QWidget* parent) : QMenu(parent) {
    // Filling waits for the first showing because a virtual call from this constructor would not
    // reach the derived class's Fill. Refresh comes after it, as it uses the actions that Fill
    // creates.
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (!m_filled) {
            m_filled = true;
            Fill();
        }
        Refresh();
    });
}

void TGridExPopupMenu::Popup(int position, const QPoint& globalPos) {
    // Set before popup(), which emits aboutToShow and so runs Refresh for this position.
    m_position = position;
    popup(globalPos);
}

// --- Header menu

TcxGridExHeaderMenu::TcxGridExHeaderMenu(TaskGridView& view, QMenu* chooser, QWidget* parent)
    : TGridExPopupMenu(parent), m_view(view), m_chooser(chooser) {
    setObjectName(QStringLiteral("TaskGridHeaderMenu"));
    setAccessibleName(QStringLiteral("Column menu"));
}

QAction* TcxGridExHeaderMenu::Add(const QString& caption, std::function<void()> act, bool checkable) {
    QAction* action = addAction(caption);
    action->setCheckable(checkable);
    // The wrapper drops the checked flag that triggered passes along; actions that need it read
    // isChecked() themselves.
    connect(action, &QAction::triggered, this, [act = std::move(act)] { act(); });
    return action;
}

void TcxGridExHeaderMenu::Fill() {
    // The lambdas below keep this reference, so the view has to hold the same model for as long as
    // the menu can be used.
    TaskGridViewModel& model = m_view.Model();
    m_ascending = Add(
        QStringLiteral("Sort Ascending"), [this, &model] { model.SortBy(Position(), SortOrder::Ascending, false); },
        true);
    m_descending = Add(
        QStringLiteral("Sort Descending"), [this, &model] { model.SortBy(Position(), SortOrder::Descending, false); },
        true);
    m_clearSorting = Add(QStringLiteral("Clear Sorting"), [this] { m_view.Controller().ClearSorting(); });
    addSeparator();
    m_group = Add(QStringLiteral("Group By This Field"), [this] { m_view.GroupByColumn(Position(), true); });
    m_ungroup = Add(QStringLiteral("Remove from grouping"), [this] { m_view.GroupByColumn(Position(), false); });
    m_filter = Add(QStringLiteral("Filter..."), [this] { m_view.OpenFilterDropDown(Position()); });
    // Qt flips a checkable action before it emits triggered, so isChecked() is already the state
    // the user chose. The member is read through this at that time, when it has long been
    // assigned.
    m_groupBox = Add(
        QStringLiteral("Group By Box"), [this] { m_view.SetGroupBoxVisible(m_groupBox->isChecked()); }, true);
    addSeparator();
    m_footer = Add(
        QStringLiteral("Footer"), [this] { m_view.SetFooterVisible(m_footer->isChecked()); }, true);
    m_groupFooters = Add(
        QStringLiteral("Group Footers"), [this] { m_view.SetGroupFootersVisible(m_groupFooters->isChecked()); }, true);
    addSeparator();
    QMenu* alignment = addMenu(QStringLiteral("Alignment"));
    alignment->setAccessibleName(QStringLiteral("Alignment"));
    // The group is exclusive, so choosing one alignment unticks the others.
    auto* group = new QActionGroup(alignment);
    const auto align = [this, alignment, group](const QString& caption, Qt::Alignment value) {
        QAction* action = alignment->addAction(caption);
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, value] { m_view.SetColumnAlignment(Position(), value); });
        return action;
    };
    m_left = align(QStringLiteral("Left"), Qt::AlignLeft);
    m_center = align(QStringLiteral("Center"), Qt::AlignHCenter);
    m_right = align(QStringLiteral("Right"), Qt::AlignRight);
    addSeparator();
    m_remove = Add(QStringLiteral("Remove This Column"), [this, &model] { model.SetColumnVisible(Position(), false); });
    m_fieldChooser = Add(QStringLiteral("Field Chooser"), [this] {
        // A menu may be made without a chooser; Refresh then also disables this item.
        if (m_chooser != nullptr) {
            m_chooser->popup(QCursor::pos());
        }
    });
    addSeparator();
    Add(QStringLiteral("Best Fit"), [this] { m_view.BestFit(Position()); });
    Add(QStringLiteral("Best Fit (all columns)"), [this] { m_view.BestFitAll(); });
}

// Clicking a checkable item flips its tick whatever the command does, so every tick is set again
// from the model and the view on each showing. A position outside the model leaves the items as
// they were.
void TcxGridExHeaderMenu::Refresh() {
    const TaskGridViewModel& model = m_view.Model();
    const int position = Position();
    if (position < 0 || position >= model.ColumnCount()) {
        return;
    }
    const TaskColumnDesign& design = model.Column(position);
    m_ascending->setEnabled(design.sortable);
    m_descending->setEnabled(design.sortable);
    // The two sort items are in no action group, so both can be unticked, as they are for an
    // unsorted column.
    m_ascending->setChecked(model.ColumnSort(position) == SortOrder::Ascending);
    m_descending->setChecked(model.ColumnSort(position) == SortOrder::Descending);
    m_clearSorting->setEnabled(model.IsSorted());
    const bool grouped = model.ColumnGroupIndex(position) >= 0;
    // At most one of the two is enabled: a grouped column can only be removed, an ungrouped one
    // only added, and one that is neither grouped nor groupable gets neither.
    m_group->setEnabled(design.groupable && !grouped);
    m_ungroup->setEnabled(grouped);
    m_filter->setEnabled(m_view.HasFilterDropDown(position));
    m_groupBox->setChecked(m_view.GroupBoxVisible());
    m_footer->setChecked(m_view.FooterVisible());
    m_groupFooters->setChecked(m_view.GroupFootersVisible());
    const Qt::Alignment alignment = m_view.ColumnAlignment(position);
    const bool numeric = design.shape == ColumnShape::Number || design.shape == ColumnShape::Duration;
    // An empty alignment means that none was chosen, and the default is ticked: Right for a Number
    // or Duration column, Left for the rest. The comparisons are exact, so a value combined with a
    // vertical flag would tick nothing.
    m_left->setChecked(alignment == Qt::AlignLeft || (alignment == Qt::Alignment() && !numeric));
    m_center->setChecked(alignment == Qt::AlignHCenter);
    m_right->setChecked(alignment == Qt::AlignRight || (alignment == Qt::Alignment() && numeric));
    // The last visible column cannot be removed: with two shown the item is enabled, with one it
    // is not.
    m_remove->setEnabled(model.ColumnVisible(position) && model.VisiblePositions().size() > 1);
    m_fieldChooser->setEnabled(m_chooser != nullptr);
}

// --- Columns menu

TGridExColumnsMenu::TGridExColumnsMenu(TaskGridView& view, TGridExPopupMenu& headerMenu, QWidget* parent)
    : QMenu(QStringLiteral("Columns"), parent), m_view(view), m_headerMenu(headerMenu) {
    setObjectName(QStringLiteral("TaskGridColumnsMenu"));
    setAccessibleName(QStringLiteral("Columns"));
    connect(this, &QMenu::aboutToShow, this, &TGridExColumnsMenu::Rebuild);
}

void TGridExColumnsMenu::Open(const QPoint& globalPos) {
    popup(globalPos);
    // popup() has already run Rebuild through aboutToShow, so these are the new actions. Making
    // the first one active lets the arrow keys and Enter work at once; with no visible column
    // there is none to activate.
    if (!actions().isEmpty()) {
        setActiveAction(actions().front());
    }
}

void TGridExColumnsMenu::Rebuild() {
    // Deletes the actions of the last showing together with their connections, as this menu owns
    // them.
    clear();
    const TaskGridViewModel& model = m_view.Model();
    for (const int position : model.VisiblePositions()) {
        const TaskColumnDesign& design = model.Column(position);
        QAction* action = addAction(
            LiteralCaption(QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size()))));
        const ColumnId id = design.id;
        connect(action, &QAction::triggered, this, [this, id] {
            // Look the column up when chosen: the model may have moved it since the menu was filled.
            const int chosen = m_view.Model().PositionOf(id);
            if (chosen >= 0) {
                // Opens the same header menu that a request from the view opens, at the point the
                // view gives for this column.
                m_headerMenu.Popup(chosen, m_view.HeaderMenuPoint(chosen));
            }
        });
    }
}

// --- Footer menu

TcxGridExFooterMenu::TcxGridExFooterMenu(TaskGridView& view, QWidget* parent) : TGridExPopupMenu(parent), m_view(view) {
    setObjectName(QStringLiteral("TaskGridFooterMenu"));
    setAccessibleName(QStringLiteral("Summary menu"));
}

void TcxGridExFooterMenu::Fill() {
    auto* group = new QActionGroup(this);
    for (const KindEntry& entry : kKinds) {
        QAction* action = addAction(QString::fromUtf8(entry.caption));
        action->setCheckable(true);
        group->addAction(action);
        const SummaryKind kind = entry.kind;
        connect(action, &QAction::triggered, this, [this, kind] {
            // The kind is set first, so that the refresh already works with the new one.
            m_view.Model().SetFooterKind(Position(), kind);
            m_view.Controller().Refresh();
        });
        m_kinds.push_back(action);
    }
}

void TcxGridExFooterMenu::Refresh() {
    const TaskGridViewModel& model = m_view.Model();
    const int position = Position();
    if (position < 0 || position >= model.ColumnCount()) {
        return;
    }
    const bool numeric = IsNumeric(model.Column(position).shape);
    const SummaryKind current = model.FooterKind(position);
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        // A column that is not numeric can choose only None and Count; a date column can choose
        // all six.
        m_kinds[i]->setEnabled(numeric || !kKinds[i].numericOnly);
        m_kinds[i]->setChecked(kKinds[i].kind == current);
    }
}

// Everything made here is a child of the view and goes with it, including the returned menu, which
// the header menu's Field Chooser item also opens. Call it once per view: a second call would add
// a second set of menus answering the same signals.
QMenu* AttachTaskGridMenus(TaskGridView& view, bool teamEdition) {
    auto* columns = new QMenu(QStringLiteral("&Tasks List Columns"), &view);
    columns->setObjectName(QStringLiteral("MenuTaskListColumns"));
    columns->setAccessibleName(QStringLiteral("Tasks List Columns"));
    auto* chooser = new TGridColumnMenuCtrl(view.Model(), teamEdition, &view);
    chooser->SetMenu(columns);
    auto* header = new TcxGridExHeaderMenu(view, columns, &view);
    auto* footer = new TcxGridExFooterMenu(view, &view);
    // Needs the header menu to exist already, as choosing a column in this list opens it.
    auto* columnList = new TGridExColumnsMenu(view, *header, &view);
    QObject::connect(&view, &TaskGridView::columnsMenuRequested, columnList, &TGridExColumnsMenu::Open);
    QObject::connect(&view, &TaskGridView::headerMenuRequested, header, &TGridExPopupMenu::Popup);
    QObject::connect(&view, &TaskGridView::footerMenuRequested, footer, &TGridExPopupMenu::Popup);
    return columns;
}

} // namespace listora
