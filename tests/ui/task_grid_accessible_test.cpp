/*
 * Drives the task grid through Qt's accessibility interfaces, the way a screen reader would, and
 * compares the answers with the view and the model. AccessibleGrid shows a real grid over a
 * fixture's tasks and finds table parts by caption, so tests need no fixed column numbers. Notices
 * go another way: ScreenReader installs a hook, the hook stores each event in one process-wide
 * list, and Heard searches that list. Tests that follow notices call Forget between steps, so an
 * earlier event cannot satisfy a later check.
 */
#include "ui/views/task_grid/task_grid_accessible.h"

#include "task_grid_fixture.h"
#include "ui/views/task_grid/task_grid_footer.h"
#include "ui/views/task_grid/task_grid_group_box.h"
#include "ui/views/task_grid/task_grid_header.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

// What the screen reader was told: the event, and the name of what it is about.
struct Told {
    QAccessible::Event type;
    QString name;
};
// The hook is a plain function without a context argument, so what it hears has to live in static
// storage. One list serves the whole process, which is why two readers at a time would share it.
std::vector<Told>& Tellings() {
    static std::vector<Told> told;
    return told;
}
// Only the type and a copy of the name are kept, as the event is not ours to hold after the call.
// An event without an interface is stored with a null name.
void Record(QAccessibleEvent* event) {
    QAccessibleInterface* about = event->accessibleInterface();
    Tellings().push_back({event->type(), about != nullptr ? about->text(QAccessible::Name) : QString()});
}

// While held, every notice the grid gives is recorded.
class ScreenReader {
public:
    ScreenReader() {
        // Emptied before the hook goes in, so notices left by an earlier test are not taken for
        // this one's.
        Tellings().clear();
        SetAccessibleNoticeHook(&Record);
    }
    // Unhooks at the end of the scope; a grid used afterwards no longer writes to the list.
    ~ScreenReader() { SetAccessibleNoticeHook(nullptr); }
    // A null name, the default, matches any source, so Heard(SelectionWithin) asks only whether
    // the event came at all. With a name given, both type and name must agree. The order and
    // number of events are not looked at.
    bool Heard(QAccessible::Event type, const QString& name = QString()) const {
        for (const Told& told : Tellings()) {
            if (told.type == type && (name.isNull() || told.name == name)) {
                return true;
            }
        }
        return false;
    }
    void Forget() const { Tellings().clear(); }
};

// Adds a shown view to the fixture's controller. The view is a member of the derived class, so it
// is built after the controller it refers to and destroyed before it.
class AccessibleGrid : public TaskGridFixture {
public:
    explicit AccessibleGrid(const std::vector<std::string>& names) : TaskGridFixture(names) {
        view = std::make_unique<TaskGridView>(*controller);
        view->resize(900, 400);
        // Geometry and rows in sight are only meaningful once the view is shown and its pending
        // events are handled, so both happen before a test asks for a rectangle or a child.
        view->show();
        QApplication::processEvents();
    }

    TaskGridAccessibleTable& Table() const {
        auto* table = dynamic_cast<TaskGridAccessibleTable*>(QAccessible::queryAccessibleInterface(view->viewport()));
        EXPECT_NE(table, nullptr) << "the rows area is not the grid's table";
        return *table;
    }
    // Gives the column number as the table counts it, for cellAt and Header. Calls on the model
    // take PositionOf instead. An unknown caption is recorded as a failure and 0 returned, so the
    // test goes on to its end.
    int ColumnOf(const QString& caption) const {
        for (int column = 0; column < Table().columnCount(); ++column) {
            if (Table().Header(column)->text(QAccessible::Name) == caption) {
                return column;
            }
        }
        ADD_FAILURE() << "no column header " << caption.toStdString();
        return 0;
    }
    QString CellName(int row, const QString& caption) const {
        return Table().cellAt(row, ColumnOf(caption))->text(QAccessible::Name);
    }
    // What a screen reader finds under the grid as a whole.
    QList<QAccessibleInterface*> GridChildren() const {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view.get());
        QList<QAccessibleInterface*> children;
        for (int i = 0; i < grid->childCount(); ++i) {
            children << grid->child(i);
            // A reader walks both ways, so indexOfChild has to undo child for each index.
            EXPECT_EQ(grid->indexOfChild(grid->child(i)), i);
        }
        return children;
    }
    // Reads the names from top to bottom as shown, so it reveals the sort order, which the task
    // manager's own order does not.
    std::vector<QString> NamesInOrder() const {
        std::vector<QString> names;
        for (int row = 0; row < Table().rowCount(); ++row) {
            names.push_back(CellName(row, QStringLiteral("Name")));
        }
        return names;
    }

    std::unique_ptr<TaskGridView> view;
};

TEST(TaskGridAccessible, TheRowsAreaIsATableOfHeadersRowsAndCells) {
    AccessibleGrid g({"Write", "Call", "Read"});
    TaskGridAccessibleTable& table = g.Table();
    EXPECT_EQ(table.role(), QAccessible::Table);
    EXPECT_EQ(table.text(QAccessible::Name), QStringLiteral("Task rows"));
    EXPECT_EQ(table.rowCount(), 3);
    const int columns = static_cast<int>(g.view->ColumnPlaces().size());
    EXPECT_EQ(table.columnCount(), columns);
    // The headers first, then a row per row in sight.
    ASSERT_EQ(table.childCount(), columns + 3);
    for (int column = 0; column < columns; ++column) {
        QAccessibleInterface* header = table.child(column);
        EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(table.indexOfChild(header), column);
    }
    const int name = g.ColumnOf(QStringLiteral("Name"));
    QAccessibleInterface* header = table.Header(name);
    // Where the header shows the Name caption: above the Name cells, as tall as the header.
    const QRect nameCell = g.view->CellRect(0, ColumnId::Name);
    const QWidget* headerArea = g.view->Header()->viewport();
    // Rectangles are given in screen coordinates. The cell lends its x and width, the header's
    // viewport lends the top and height.
    const QRect section(headerArea->mapToGlobal(QPoint(nameCell.x(), 0)),
                        QSize(nameCell.width(), headerArea->height()));
    EXPECT_EQ(header->rect(), section);
    // Headers take the first places, so columns + 0 is row 0 and columns + 1 is the second row,
    // "Call".
    QAccessibleInterface* row = table.child(columns + 1);
    EXPECT_EQ(row->role(), QAccessible::Row);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Call"));
    EXPECT_EQ(row->childCount(), columns);
    QAccessibleInterface* cell = row->child(name);
    // Compares pointers: the cell reached through its row and the one reached through the table
    // must be one object, or a reader could not recognise it again.
    EXPECT_EQ(cell, table.cellAt(1, name)) << "asking twice gives the same object";
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Call"));
    EXPECT_EQ(cell->parent(), row);
    EXPECT_EQ(cell->rect(), QRect(g.view->viewport()->mapToGlobal(g.view->CellRect(1, ColumnId::Name).topLeft()),
                                  g.view->CellRect(1, ColumnId::Name).size()));
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 1);
    EXPECT_EQ(place->columnIndex(), name);
    ASSERT_EQ(place->columnHeaderCells().size(), 1);
    EXPECT_EQ(place->columnHeaderCells().front()->text(QAccessible::Name), QStringLiteral("Name"));
    // A hit on the cell's centre yields the row, because childAt answers with a direct child of
    // the table and cells are children of rows.
    EXPECT_EQ(table.childAt(cell->rect().center().x(), cell->rect().center().y()), row);
}

TEST(TaskGridAccessible, CellsAreNamedByWhatTheyShow) {
    AccessibleGrid g({"Plain", "Noted"});
    g.Task(0)->SetPriority(static_cast<TTaskPriority>(3));
    g.Task(0)->SetComplete(40);
    g.Task(1)->SetNote({"first line", "second line"});
    g.Task(1)->SetDone(true);
    g.controller->Refresh();
    // The caption lookup goes through the table's headers, so the Note column is made visible
    // before its cell is asked for.
    g.Model().SetColumnVisible(g.Model().PositionOf(ColumnId::Note), true);
    struct Case {
        int row;
        const char* column;
        const char* name;
    };
    // The name is the text a user would see, or the meaning of an icon: the Info cell says "Has a
    // note" for the noted task and is empty for the plain one. A note of two lines is named by its
    // first.
    const Case cases[] = {
        {0, "Priority", "High"},   {0, "Complete", "40%"}, {1, "Info", "Has a note"},
        {1, "Note", "first line"}, {0, "Info", ""},        {1, "Name", "Noted"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.CellName(c.row, QString::fromUtf8(c.column)), QString::fromUtf8(c.name))
            << c.column << " of row " << c.row;
    }
    const int priority = g.ColumnOf(QStringLiteral("Priority"));
    // The short name "High" makes little sense alone, so the description carries the column's
    // meaning as well.
    EXPECT_EQ(g.Table().cellAt(0, priority)->text(QAccessible::Description), QStringLiteral("High priority"));
    const int done = g.ColumnOf(QStringLiteral("Done"));
    for (const int row : {0, 1}) {
        const QAccessible::State state = g.Table().cellAt(row, done)->state();
        EXPECT_TRUE(state.checkable);
        // The state's flags are one-bit integers; the cast turns the flag into a bool before it is
        // compared with one.
        EXPECT_EQ(static_cast<bool>(state.checked), row == 1) << "row " << row;
    }
}

TEST(TaskGridAccessible, GroupRowsSayTheyAreGroupsAndWhetherExpanded) {
    AccessibleGrid g({"A", "B"});
    // Gives B another priority than A, so grouping yields two groups with one task in each: four
    // rows when expanded.
    g.Task(1)->SetPriority(static_cast<TTaskPriority>(4));
    g.controller->Refresh();
    g.view->GroupByColumn(g.Model().PositionOf(ColumnId::Priority), true);
    g.Model().ExpandAll();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(g.view->GroupBox());
    ASSERT_GE(g.GridChildren().indexOf(box), 0) << "the group-by box is reached from the grid";
    QStringList buttons;
    for (int i = 0; i < box->childCount(); ++i) {
        // Other children of the box are passed over; only the buttons are compared, and one
        // grouped column must give exactly one.
        if (box->child(i)->role() == QAccessible::Button) {
            buttons << box->child(i)->text(QAccessible::Name);
        }
    }
    EXPECT_EQ(buttons, QStringList{QStringLiteral("Remove grouping by Priority")});
    ASSERT_TRUE(g.Model().IsGroupRow(0));
    QAccessibleInterface* group = g.Table().Row(0);
    EXPECT_EQ(group->text(QAccessible::Name), g.Model().GroupRowText(0));
    EXPECT_EQ(group->text(QAccessible::Description), QStringLiteral("Group row, expanded"));
    EXPECT_TRUE(group->state().expandable);
    EXPECT_TRUE(group->state().expanded);
    // A group row has a single child that carries the group text, where a task row has a child per
    // column.
    EXPECT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), g.Model().GroupRowText(0));
    const int rows = g.Table().rowCount();
    // Toggling through the accessible action must reach the model. Collapsing the first group
    // hides its one task, so four rows become three.
    group->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(g.Model().IsExpanded(0));
    EXPECT_EQ(g.Table().rowCount(), rows - 1);
    // The row is fetched again instead of reusing the pointer from before the collapse, since the
    // change may have replaced the object.
    EXPECT_EQ(g.Table().Row(0)->text(QAccessible::Description), QStringLiteral("Group row, collapsed"));
    EXPECT_TRUE(g.Table().Row(0)->state().collapsed);
}

TEST(TaskGridAccessible, TheFooterReadsItsSummaries) {
    AccessibleGrid g({"A", "B", "C", "D", "E"});
    QAccessibleInterface* footer = QAccessible::queryAccessibleInterface(g.view->Footer());
    ASSERT_NE(footer, nullptr);
    QStringList texts;
    for (int i = 0; i < footer->childCount(); ++i) {
        EXPECT_EQ(footer->child(i)->role(), QAccessible::StaticText);
        EXPECT_EQ(footer->indexOfChild(footer->child(i)), i);
        texts << footer->child(i)->text(QAccessible::Name);
    }
    // The other summaries are left open; the five tasks must show up as "Count: 5", and the joined
    // texts are printed if they do not.
    EXPECT_TRUE(texts.contains(QStringLiteral("Count: 5"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_GE(g.GridChildren().indexOf(footer), 0) << "the footer is reached from the grid";
}

TEST(TaskGridAccessible, HeadersCellsAndTheDoneBoxAreActions) {
    AccessibleGrid g({"Cherry", "Apple", "Banana"});
    QAccessibleInterface* header = g.Table().Header(g.ColumnOf(QStringLiteral("Name")));
    ASSERT_TRUE(header->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Pressing the header sorts like a click: Cherry, Apple, Banana in task order becomes Apple,
    // Banana, Cherry on screen.
    header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(g.NamesInOrder(),
              (std::vector<QString>{QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Cherry")}));

    int edits = 0;
    QObject::connect(g.view.get(), &TaskGridView::editRequested, [&edits] { ++edits; });
    g.Table()
        .cellAt(2, g.ColumnOf(QStringLiteral("Name")))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // Pressing a cell asks for the editor once and moves the focus to its row; row 2 is Cherry
    // after the sort.
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(g.FocusedName(), "Cherry");

    QAccessibleInterface* done = g.Table().cellAt(1, g.ColumnOf(QStringLiteral("Done")));
    done->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Rows follow the sort but Task counts in creation order, so the second row, Banana, is task
    // 2.
    EXPECT_TRUE(g.Task(2)->GetDone()) << "Banana, shown second, is done";
    EXPECT_TRUE(g.Table().cellAt(1, g.ColumnOf(QStringLiteral("Done")))->state().checked);
}

TEST(TaskGridAccessible, FocusSelectionAndChangesAreToldToTheReader) {
    AccessibleGrid g({"A", "B", "C"});
    // Declared after the grid, so the notices of building and showing it go unrecorded, and the
    // hook is removed before the grid is destroyed.
    ScreenReader reader;
    // A screen reader reads the table before it follows it.
    ASSERT_EQ(g.Table().rowCount(), 3);
    g.view->setFocus();
    g.view->activateWindow();
    QApplication::processEvents();
    // Focus notices depend on the view really holding keyboard focus, which needs an active
    // window. The test stops here if the platform did not grant it.
    ASSERT_TRUE(g.view->hasFocus());
    reader.Forget();
    // A plain move to row 1 must announce the focused cell, B, and a selection change, and the
    // table's focusChild must agree with the notice.
    g.controller->FocusRowByUser(1, false, false);
    EXPECT_TRUE(reader.Heard(QAccessible::Focus, QStringLiteral("B"))) << "the focused cell is announced";
    EXPECT_TRUE(reader.Heard(QAccessible::SelectionWithin));
    EXPECT_TRUE(g.Table().cellAt(1, g.ColumnOf(QStringLiteral("Name")))->state().focused);
    EXPECT_EQ(g.Table().focusChild(), g.Table().cellAt(1, g.ColumnOf(QStringLiteral("Name"))));

    reader.Forget();
    // The first flag extends the selection: from row 1 to row 2 leaves both selected.
    g.controller->FocusRowByUser(2, true, false);
    EXPECT_TRUE(reader.Heard(QAccessible::SelectionWithin));
    EXPECT_EQ(g.Table().selectedRows(), (QList<int>{1, 2}));

    reader.Forget();
    g.view->Header()->setFocus();
    QTest::keyClick(g.view->Header(), Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_TRUE(reader.Heard(QAccessible::Focus, QStringLiteral("Info"))) << "the header's keyboard column is told";
    // While the header has the focus, focusChild is a header and no longer a cell.
    EXPECT_EQ(g.Table().focusChild(), g.Table().Header(g.ColumnOf(QStringLiteral("Info"))));
    g.view->setFocus();

    reader.Forget();
    g.Task(0)->SetName("Renamed");
    g.controller->Refresh();
    EXPECT_TRUE(reader.Heard(QAccessible::TableModelChanged));
    EXPECT_EQ(g.CellName(0, QStringLiteral("Name")), QStringLiteral("Renamed"));
}

// Guards memory: accessible objects may exist for headers and rows in sight only, however many
// tasks there are and however far the user scrolls.
TEST(TaskGridAccessible, OnlyRowsInSightHoldObjectsAtAHundredThousandRows) {
    std::vector<std::string> names;
    names.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        names.push_back("Task " + std::to_string(i));
    }
    AccessibleGrid g(names);
    TaskGridAccessibleTable& table = g.Table();
    ASSERT_EQ(table.rowCount(), 100000);
    const int columns = table.columnCount();
    // Children are the headers plus the rows in sight, so taking off the columns leaves the rows.
    // The bounds are loose because the exact number depends on the row height in a view 400 high.
    const int inSight = table.childCount() - columns;
    EXPECT_GT(inSight, 5);
    EXPECT_LT(inSight, 40);
    // Asks for each row and cell by name, as a reader would, which makes the table create their
    // objects.
    const auto visitAll = [&table] {
        for (int i = 0; i < table.childCount(); ++i) {
            QAccessibleInterface* part = table.child(i);
            for (int j = 0; j < part->childCount(); ++j) {
                (void)part->child(j)->text(QAccessible::Name);
            }
        }
    };
    QScrollBar* bar = g.view->verticalScrollBar();
    for (const int value : {0, bar->maximum() / 3, bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(value);
        visitAll();
    }
    // Headers, and the rows in sight with their cells: never the rows scrolled past.
    EXPECT_LE(table.HeldChildren(), static_cast<std::size_t>(columns + (inSight + 1) * (columns + 1)));
    // The first row in sight after scrolling to the end; its number varies with the height, so
    // only the prefix is compared.
    EXPECT_EQ(table.child(columns)->text(QAccessible::Name).left(5), QStringLiteral("Task "));
    // Rows out of sight still answer by index.
    EXPECT_EQ(g.CellName(12345, QStringLiteral("Name")), QStringLiteral("Task 12345"));
}

} // namespace
} // namespace listora::test
