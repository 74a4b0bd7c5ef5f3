/*
 * Drives a shown task grid with made-up mouse, key and context-menu events and checks what the
 * tasks, the controller and the view model say afterwards. SendMouse, Click, DoubleClick and Key
 * hand events straight to a widget and return once it has handled them; the GridView fixture
 * builds the grid and turns rows and columns into points to click. Later tests go through the
 * menus: OpenMenu finds an open one by its object name and ChooseByKeys picks an item with Down
 * and Enter. Where a test changes a task directly, it calls the controller's Refresh before it
 * measures or clicks the view.
 */
#include "ui/views/task_grid/task_grid_view.h"

#include "task_grid_fixture.h"
#include "ui/views/task_grid/task_grid_column_index.h"
#include "ui/views/task_grid/task_grid_column_menu.h"
#include "ui/views/task_grid/task_grid_header.h"
#include "ui/views/task_grid/task_grid_link.h"
#include "ui/views/task_grid/task_grid_menus.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace listora::test {
namespace {

// The point is in the widget's own coordinates. A release carries the left button as its cause but
// no button as still held, as Qt reports it; a handler that looks at the held buttons would
// otherwise see a drag going on. sendEvent skips the window's search for the widget under the
// mouse, so the caller must name the widget that handles the click.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers modifiers) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
    SendMouse(widget, QEvent::MouseButtonPress, at, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, at, modifiers);
}

// Qt replaces the second press of a double click by a MouseButtonDblClick event, so the sequence
// is press, release, double click, release. A handler that acts on presses alone would see one
// click here, not two.
void DoubleClick(QWidget* widget, const QPoint& at) {
    Click(widget, at);
    SendMouse(widget, QEvent::MouseButtonDblClick, at, {});
    SendMouse(widget, QEvent::MouseButtonRelease, at, {});
}

// The text goes separately from the key code. Searching by typed letters needs it, so tests of the
// search pass both, while arrows and function keys leave it empty.
void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// The grid over a few tasks, shown at a size that leaves empty space below the rows.
class GridView : public TaskGridFixture {
public:
    explicit GridView(const std::vector<std::string>& names, bool team = false) : TaskGridFixture(names, team) {
        view = std::make_unique<TaskGridView>(*controller);
        view->resize(900, 400);
        view->show();
    }

    QWidget* Rows() const { return view->viewport(); }
    QPoint DoneBox(int row) const { return view->CellRect(row, ColumnId::Done).center(); }
    QPoint NameCell(int row) const { return view->CellRect(row, ColumnId::Name).center(); }

    // The view is built on the base class's controller. As a member of the derived class it is
    // destroyed before the base part, so the controller outlives it.
    std::unique_ptr<TaskGridView> view;
};

// The text must match exactly. The ASSERT macros return without a value and cannot be used in a
// function with a result, so a missing item is recorded as a failure and null is returned; the
// caller has to check for it before using the action.
QAction* ActionNamed(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

// The first click on the box must both move the focus and toggle, without a click before it just
// to focus the row. The second click shows that toggling back leaves focus and selection where
// they are.
TEST(TaskGridView, ADoneBoxOfAnotherRowFocusesItAndTogglesItAtOnce) {
    GridView g({"A", "B", "C"});
    Click(g.Rows(), g.NameCell(0));
    ASSERT_EQ(g.FocusedName(), "A");

    Click(g.Rows(), g.DoneBox(1));
    EXPECT_EQ(g.FocusedName(), "B");
    EXPECT_TRUE(g.Task(1)->GetDone());
    EXPECT_FALSE(g.Task(0)->GetDone());
    EXPECT_EQ(g.SelectedNames(), (std::vector<std::string>{"B"}));

    Click(g.Rows(), g.DoneBox(1));
    EXPECT_FALSE(g.Task(1)->GetDone());
    EXPECT_EQ(g.FocusedName(), "B");
    EXPECT_EQ(g.SelectedNames(), (std::vector<std::string>{"B"}));
}

TEST(TaskGridView, EveryClickOnADoneBoxTogglesThatRowWhateverWasFocusedOrSelected) {
    struct Case {
        const char* before;
        std::function<void(GridView&)> arrange;
        int clicked;
    };
    // As with Space, the toggled row ends focused and the only one selected.
    const std::vector<Case> cases = {
        {"nothing focused", [](GridView&) {}, 2},
        {"another row focused", [](GridView& g) { Click(g.Rows(), g.NameCell(0)); }, 2},
        {"the row itself focused", [](GridView& g) { Click(g.Rows(), g.NameCell(2)); }, 2},
        {"two other rows selected",
         [](GridView& g) {
             Click(g.Rows(), g.NameCell(0));
             Click(g.Rows(), g.NameCell(1), Qt::ShiftModifier);
         },
         2},
        {"the row one of the selection",
         [](GridView& g) {
             // The last Ctrl click is on row 1, so row 2, whose box is clicked next, belongs to
             // the selection without being the row clicked last. The other two rows must keep
             // their state and leave the selection.
             Click(g.Rows(), g.NameCell(0));
             Click(g.Rows(), g.NameCell(2), Qt::ControlModifier);
             Click(g.Rows(), g.NameCell(1), Qt::ControlModifier);
         },
         2},
    };
    for (const Case& c : cases) {
        GridView g({"A", "B", "C"});
        c.arrange(g);
        Click(g.Rows(), g.DoneBox(c.clicked));
        EXPECT_EQ(g.FocusedName(), "C") << c.before;
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(g.Task(row)->GetDone(), row == c.clicked) << c.before << ", row " << row;
        }
        EXPECT_EQ(g.SelectedNames(), (std::vector<std::string>{"C"})) << c.before;
    }
}

TEST(TaskGridView, AClickInTheDoneCellBesideTheBoxOnlyFocusesTheRow) {
    GridView g({"A", "B"});
    const QRect cell = g.view->CellRect(1, ColumnId::Done);
    // The box sits in the middle of the cell. Two pixels inside the right edge is still the Done
    // cell but clear of the box.
    Click(g.Rows(), QPoint(cell.right() - 2, cell.center().y()));
    EXPECT_EQ(g.FocusedName(), "B");
    EXPECT_FALSE(g.Task(1)->GetDone());
}

// The chips the group box shows, in order, as their captions.
std::vector<std::string> ShownChips(const TaskGridView& view) {
    // Pending events are handled first, so that work the view has put off is done. A chip taken
    // out of use can still be found as a child of the view, which is why the hidden ones are
    // skipped below.
    QCoreApplication::processEvents();
    std::vector<std::string> chips;
    for (const QToolButton* chip : view.findChildren<QToolButton*>(QStringLiteral("GroupChip"))) {
        if (chip->isVisible()) {
            chips.push_back(chip->text().toStdString());
        }
    }
    return chips;
}

TEST(TaskGridView, AGroupChipShowsAnAmpersandInItsCaptionAsItself) {
    GridView g({"A"});
    TaskGridViewModel& model = g.Model();
    model.BeginLayoutUpdate();
    model.SetColumnGroupIndex(model.PositionOf(ColumnId::DueDateTime), 0);
    model.EndLayoutUpdate();
    g.controller->Refresh();
    // A tool button reads one "&" as a mnemonic mark: "Due DateTime" with an underlined T.
    EXPECT_EQ(ShownChips(*g.view), (std::vector<std::string>{"Due Date&&Time  ✕"}));
}

TEST(TaskGridView, TheGroupBoxShowsEachGroupingColumnOnceAndEveryChipRemovesItsGroup) {
    GridView g({"A", "B"});
    TaskGridViewModel& model = g.Model();
    const int category = model.PositionOf(ColumnId::Category);
    const int priority = model.PositionOf(ColumnId::Priority);
    // As a start-up gives it: the grouping comes with the stored layout, and the grid is laid out and read
    // again several times before the first event is handled.
    model.BeginLayoutUpdate();
    model.SetColumnGroupIndex(category, 0);
    model.SetColumnGroupIndex(priority, 1);
    model.EndLayoutUpdate();
    g.controller->Refresh();
    g.view->resize(920, 420);
    g.controller->Refresh();
    EXPECT_EQ(ShownChips(*g.view), (std::vector<std::string>{"Category  ✕", "› Priority  ✕"}));

    // Each round clicks the first visible chip and lists what must remain. After Category goes,
    // Priority is the outermost level and loses its "›" mark; after the second click no chip is
    // left. The buttons are looked up anew in each round because a click may replace them.
    for (const std::vector<std::string>& left : {std::vector<std::string>{"Priority  ✕"}, std::vector<std::string>{}}) {
        const QList<QToolButton*> chips = g.view->findChildren<QToolButton*>(QStringLiteral("GroupChip"));
        QToolButton* first = nullptr;
        for (QToolButton* chip : chips) {
            if (chip->isVisible()) {
                first = chip;
                break;
            }
        }
        ASSERT_NE(first, nullptr);
        first->click();
        EXPECT_EQ(ShownChips(*g.view), left);
        EXPECT_EQ(model.GroupingPositions().size(), left.size());
    }
}

TEST(TaskGridView, AClickBelowTheRowsClearsFocusAndSelection) {
    GridView g({"A", "B"});
    Click(g.Rows(), g.NameCell(0));
    Click(g.Rows(), g.NameCell(1), Qt::ShiftModifier);
    ASSERT_EQ(g.SelectedNames(), (std::vector<std::string>{"A", "B"}));

    // The point lies 40 pixels under the last row, which the fixture's height of 400 leaves empty.
    Click(g.Rows(), QPoint(100, g.view->RowRect(1).bottom() + 40));

    EXPECT_EQ(g.controller->GetFocusedTask(), nullptr);
    EXPECT_FALSE(g.controller->HasSelection());
}

TEST(TaskGridView, KeysMoveTheFocusExtendTheSelectionToggleDoneAndSearchByName) {
    GridView g({"Apple", "Banana", "Cherry", "Blueberry"});
    g.view->setFocus();
    Click(g.Rows(), g.NameCell(0));

    Key(g.view.get(), Qt::Key_Down);
    EXPECT_EQ(g.FocusedName(), "Banana");
    Key(g.view.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(g.SelectedNames(), (std::vector<std::string>{"Banana", "Cherry"}));
    // End without Shift drops the range of Banana and Cherry and selects the last row alone.
    Key(g.view.get(), Qt::Key_End);
    EXPECT_EQ(g.FocusedName(), "Blueberry");
    EXPECT_EQ(g.SelectedNames(), (std::vector<std::string>{"Blueberry"}));

    Key(g.view.get(), Qt::Key_Space, {}, QStringLiteral(" "));
    EXPECT_TRUE(g.Task(3)->GetDone());

    // The two letters arrive one after the other, as in quick typing. Cherry stands above the
    // focused Blueberry, so the search must not stop at the rows below the focus.
    Key(g.view.get(), Qt::Key_C, {}, QStringLiteral("c"));
    Key(g.view.get(), Qt::Key_H, {}, QStringLiteral("h"));
    EXPECT_EQ(g.FocusedName(), "Cherry");
}

TEST(TaskGridView, EnterAndDoubleClickAskToEditOrCreate) {
    GridView g({"A", "B"});
    int edits = 0;
    int news = 0;
    QObject::connect(g.view.get(), &TaskGridView::editRequested, [&edits] { ++edits; });
    QObject::connect(g.view.get(), &TaskGridView::newRequested, [&news] { ++news; });

    DoubleClick(g.Rows(), QPoint(100, g.view->RowRect(0).bottom() + 40));
    EXPECT_EQ(news, 1); // nothing focused, empty space
    DoubleClick(g.Rows(), g.NameCell(0));
    EXPECT_EQ(edits, 1);
    Key(g.view.get(), Qt::Key_Return);
    EXPECT_EQ(edits, 2);
    // Two quick clicks on a Done box are two clicks: the box ends as it was, and nothing is edited.
    DoubleClick(g.Rows(), g.DoneBox(1));
    EXPECT_EQ(edits, 2);
    EXPECT_FALSE(g.Task(1)->GetDone());
    EXPECT_EQ(g.FocusedName(), "B");
}

TEST(TaskGridView, TheLinkOfTheFocusedRowOpensOnClick) {
    GridView g({"A", "B"});
    g.Task(1)->SetURL("https://example.org/plan");
    g.controller->Refresh();
    std::vector<QUrl> opened;
    // Replaces the function that opens links for the whole program, so the test records the
    // address and starts no browser.
    SetTaskLinkOpener([&opened](const QUrl& url) { opened.push_back(url); });
    const QPoint link = g.view->CellRect(1, ColumnId::Hyperlink).center();

    Click(g.Rows(), link); // focuses the row
    EXPECT_TRUE(opened.empty());
    Click(g.Rows(), link);
    // Puts the default back before the ASSERT below, which can leave the test early. The
    // replacement refers to the local list and must not be left behind for later tests.
    SetTaskLinkOpener({});

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("https://example.org/plan")));
}

// Empty and blank texts give an empty address. A name without a scheme becomes http, but an
// absolute path gives a file address even when no such file exists, so existence is not the sole
// test for a file.
TEST(TaskGridLink, AnExistingFileOpensAsAFileAndOtherTextAsAnAddress) {
    EXPECT_TRUE(TaskLinkUrl("").isEmpty());
    EXPECT_TRUE(TaskLinkUrl("   ").isEmpty());
    EXPECT_EQ(TaskLinkUrl("/"), QUrl::fromLocalFile(QStringLiteral("/")));
    EXPECT_EQ(TaskLinkUrl("example.org").scheme(), QStringLiteral("http"));
    EXPECT_EQ(TaskLinkUrl("/no/such/file/here.txt").scheme(), QStringLiteral("file"));
}

TEST(TaskGridView, HeaderMenuItemsActOnTheColumn) {
    GridView g({"B", "A"});
    TaskGridViewModel& model = g.Model();
    QMenu chooser;
    TcxGridExHeaderMenu menu(*g.view, &chooser, nullptr);
    const int name = model.PositionOf(ColumnId::Name);
    // Opens the menu for one column, triggers the item and closes the menu, since triggering an
    // action from code does not close it. A failed ASSERT leaves just this lambda; the test itself
    // goes on with the next item.
    const auto run = [&](const char* text, int position) {
        menu.Popup(position, QPoint(10, 10));
        QAction* action = ActionNamed(menu, QString::fromUtf8(text));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << text;
        action->trigger();
        menu.close();
    };

    run("Sort Descending", name);
    EXPECT_EQ(model.ColumnSort(name), SortOrder::Descending);
    run("Sort Ascending", name);
    EXPECT_EQ(model.ColumnSort(name), SortOrder::Ascending);
    // The tasks were added as B, A, so A in row 0 shows that the rows were really sorted and not
    // merely the sort mark set.
    EXPECT_EQ(g.Task(model.RecordOfRow(0))->GetName(), "A");
    run("Clear Sorting", name);
    EXPECT_FALSE(model.IsSorted());

    const int status = model.PositionOf(ColumnId::Status);
    run("Group By This Field", status);
    EXPECT_EQ(model.GroupingPositions(), (std::vector<int>{status}));
    EXPECT_TRUE(model.IsGroupRow(0));
    run("Remove from grouping", status);
    EXPECT_TRUE(model.GroupingPositions().empty());

    // Group box and footer are shown at first, so one use of each item hides them. They belong to
    // the whole grid; the column passed here only says where the menu opens.
    run("Group By Box", name);
    EXPECT_FALSE(g.view->GroupBoxVisible());
    run("Footer", name);
    EXPECT_FALSE(g.view->FooterVisible());

    run("Remove This Column", status);
    EXPECT_FALSE(model.ColumnVisible(status));
}

TEST(TaskGridView, HeaderClicksSortAndShiftClickAddsASortColumn) {
    GridView g({"B", "A"});
    TaskGridViewModel& model = g.Model();
    TaskGridHeader* header = g.view->Header();
    const auto click = [&](ColumnId id, Qt::KeyboardModifiers modifiers) {
        // The header asks for its logical section number, which stays with a column when columns
        // are moved or hidden; a position in the model is something else. Ten pixels in from the
        // left edge keeps the click off the border, where a header starts a resize.
        const int logical = TaskColumnIndex(FindTaskColumn(id));
        const QPoint at(header->sectionViewportPosition(logical) + 10, header->height() / 2);
        Click(header->viewport(), at, modifiers);
    };
    click(ColumnId::Name, {});
    EXPECT_EQ(model.ColumnSort(model.PositionOf(ColumnId::Name)), SortOrder::Ascending);
    click(ColumnId::Name, {});
    EXPECT_EQ(model.ColumnSort(model.PositionOf(ColumnId::Name)), SortOrder::Descending);
    click(ColumnId::Status, Qt::ShiftModifier);
    EXPECT_EQ(model.SortOrders().size(), 2u);
    click(ColumnId::Status, {});
    EXPECT_EQ(model.SortOrders().size(), 1u);
}

TEST(TaskGridView, ColumnsFillAWideViewAndANarrowOneScrollsSidewaysBeforeTheNameBecomesUnreadable) {
    GridView g({"Prepare the quarterly report"});
    // Widths are held against measured text instead of fixed pixel numbers, because the font
    // differs between machines.
    const QFontMetrics metrics = g.view->fontMetrics();
    const auto nameWidth = [&] { return g.view->CellRect(0, ColumnId::Name).width(); };
    g.view->resize(1800, 400);
    QApplication::processEvents();
    // Each sharing column may lose a pixel to rounding.
    EXPECT_NEAR(g.view->Header()->length(), g.Rows()->width(), 10) << "the columns fill a wide view";
    EXPECT_GE(nameWidth(), metrics.horizontalAdvance(QStringLiteral("Prepare the quarterly report")));

    g.view->resize(500, 400);
    QApplication::processEvents();
    EXPECT_GT(g.view->Header()->length(), g.Rows()->width()) << "a narrow view scrolls sideways";
    EXPECT_GE(nameWidth(), metrics.horizontalAdvance(QStringLiteral("Prepare the quart")));
}

TEST(TaskGridView, TheColumnChooserLeavesTeamColumnsOutOutsideTheTeamEdition) {
    for (const bool team : {false, true}) {
        GridView g({"A"}, team);
        QMenu menu;
        TGridColumnMenuCtrl chooser(g.Model(), team);
        chooser.SetMenu(&menu);
        QStringList captions;
        for (const QAction* action : menu.actions()) {
            captions << action->text();
        }
        // Comparing with the flag checks both directions: the team columns must be missing without
        // it and present with it.
        EXPECT_EQ(captions.contains(QStringLiteral("Resources")), team);
        EXPECT_EQ(captions.contains(QStringLiteral("Department")), team);
        EXPECT_TRUE(captions.contains(QStringLiteral("Name")));

        QAction* created = ActionNamed(menu, QStringLiteral("Date Created"));
        ASSERT_NE(created, nullptr);
        EXPECT_FALSE(created->isChecked());
        created->trigger();
        EXPECT_TRUE(g.Model().ColumnVisible(g.Model().PositionOf(ColumnId::DateCreated)));
    }
}

TEST(TaskGridView, NotePreviewsAndTheRowHeightOptionSizeTheRows) {
    GridView g({"A", "B"});
    g.Task(0)->SetNote({"first line", "second line"});
    g.controller->Refresh();
    const int plain = g.view->RowRect(0).height();
    g.view->SetShowNotes(true);
    EXPECT_GT(g.view->RowRect(0).height(), plain);
    EXPECT_EQ(g.view->RowRect(1).height(), plain); // no note, no preview
    g.view->SetShowNotes(false);
    EXPECT_EQ(g.view->RowRect(0).height(), plain);
    g.view->SetRowHeight(40);
    EXPECT_EQ(g.view->RowRect(1).height(), 40);
}

// The grid's snapshot for printing carries each task's note preview while the grid shows them.
TEST(TaskGridView, ThePrintedGridHasTheNotePreviewsTheGridShows) {
    GridView g({"A", "B"});
    g.Task(0)->SetNote({"first line", "second line"});
    g.controller->Refresh();
    // Asks the model for a snapshot and lets the view supply the preview for each record, so the
    // result follows the view's present note settings. With the notes switched off it still has
    // one entry for each row, but an empty one.
    const auto previews = [&g] {
        return g.Model()
            .Snapshot("Planora", [&g](int record) { return g.view->NotePreview(record).toStdString(); })
            .previews;
    };
    EXPECT_EQ(previews(), (std::vector<std::string>{"", ""}));
    g.view->SetShowNotes(true);
    g.view->SetNoteAsPlainText(true);
    EXPECT_EQ(previews(), (std::vector<std::string>{"first line\nsecond line", ""}));
    // Grouped, the group rows have none.
    g.Model().SetColumnGroupIndex(g.Model().PositionOf(ColumnId::Name), 0);
    g.controller->Refresh();
    // Grouping by name gives four rows: group A, task A, group B, task B. The note therefore moves
    // from entry 0 to entry 1, and the previews stay in step with the rows.
    EXPECT_EQ(previews(), (std::vector<std::string>{"", "first line\nsecond line", "", ""}));
    EXPECT_TRUE(g.Model().Snapshot("Planora").previews.empty());
}

// With "Show note as plain text" off, a preview line shows the note with its formatting (here its red
// word); with it on, the plain text in the preview colour.
TEST(TaskGridView, APreviewShowsTheRichNoteUnlessNotesAreShownAsPlainText) {
    GridView g({"A"});
    g.Task(0)->SetNote({"call the red team"});
    g.Task(0)->SetNoteRTF(
        {"{\\rtf1\\ansi{\\colortbl ;\\red255\\green0\\blue0;}call the \\cf1\\b red\\cf0\\b0  team\\par}"});
    g.controller->Refresh();
    g.view->SetShowNotes(true);
    // Draws the first row into an image and counts clearly red pixels. The limits leave room for
    // the softened edges of letters. Since the number depends on the font, the rich preview is
    // asked for more than 5, while the plain one must have none, which also means that nothing
    // else in the row may be red.
    const auto redPixels = [&g] {
        const QRect row = g.view->RowRect(0);
        const QImage image = g.Rows()->grab(row).toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                red += pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 80 ? 1 : 0;
            }
        }
        return red;
    };
    g.view->SetNoteAsPlainText(false);
    EXPECT_GT(redPixels(), 5);
    g.view->SetNoteAsPlainText(true);
    EXPECT_EQ(redPixels(), 0);
}

// --- The keyboard's way to the row menu, the column menus and the filter drop-downs.

// The open (visible) menu of that object name among the view's children; null when none is open.
template <typename Menu = QMenu> Menu* OpenMenu(const TaskGridView& view, const char* name) {
    // A closed menu can remain a child of the view, so finding the name is not enough and the menu
    // must be visible as well.
    for (Menu* menu : view.findChildren<Menu*>(QString::fromUtf8(name))) {
        if (menu->isVisible()) {
            return menu;
        }
    }
    return nullptr;
}

// Moves the menu's highlight onto the item with Down, as a user would, and presses Enter on it.
void ChooseByKeys(QMenu* menu, const QString& text) {
    // An ASSERT ends this helper but not the test that called it. Passing the result of OpenMenu
    // straight in is therefore fine: a menu that did not open is reported here.
    ASSERT_NE(menu, nullptr);
    QAction* wanted = ActionNamed(*menu, text);
    ASSERT_NE(wanted, nullptr);
    ASSERT_TRUE(wanted->isEnabled()) << text.toStdString();
    // Down may skip separators and disabled items, so the number of presses is not known
    // beforehand. One press more than there are items is enough to reach each of them, and the
    // limit ends the loop if the highlight does not arrive.
    for (int step = 0; step <= menu->actions().size() && menu->activeAction() != wanted; ++step) {
        Key(menu, Qt::Key_Down);
    }
    ASSERT_EQ(menu->activeAction(), wanted) << text.toStdString();
    Key(menu, Qt::Key_Return);
}

// One key combination with what it must open. At most one of the two flags is set in the cases
// below; with neither, the key must open no menu of the grid.
struct GridKeyCase {
    const char* what;
    Qt::KeyboardModifiers modifiers;
    bool rowMenu;
    bool columnsMenu;
};

// googletest finds this by the type's namespace and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const GridKeyCase& c, std::ostream* os) {
    *os << c.what;
}

class TaskGridKeys : public ::testing::TestWithParam<GridKeyCase> {};

TEST_P(TaskGridKeys, F10OpensTheRowMenuOnTheFocusedRowOrTheColumnsMenu) {
    const GridKeyCase& c = GetParam();
    GridView g({"A", "B", "C"});
    AttachTaskGridMenus(*g.view, false);
    g.view->setFocus();
    Click(g.Rows(), g.NameCell(1));
    std::vector<QPoint> rowMenuAt;
    // The view asks for the row menu through this signal and passes a point on the screen. The
    // test maps the point back to the rows and checks that it lies on row 1, the focused one.
    QObject::connect(g.view.get(), &TaskGridView::contextMenuRequested,
                     [&rowMenuAt](const QPoint& at) { rowMenuAt.push_back(at); });

    Key(g.view.get(), Qt::Key_F10, c.modifiers);

    ASSERT_EQ(rowMenuAt.size(), c.rowMenu ? 1u : 0u) << c.what;
    if (c.rowMenu) {
        EXPECT_EQ(g.view->RowAt(g.Rows()->mapFromGlobal(rowMenuAt.front())), 1) << c.what;
    }
    QMenu* columns = OpenMenu(*g.view, "TaskGridColumnsMenu");
    EXPECT_EQ(columns != nullptr, c.columnsMenu) << c.what;
    if (columns != nullptr) {
        EXPECT_FALSE(columns->accessibleName().isEmpty());
        // An open popup would take the input of whatever runs next.
        columns->close();
    }
}

// F10 and Ctrl+F10 are there to show that Shift is what counts: without it, neither menu may open.
INSTANTIATE_TEST_SUITE_P(TaskGridView, TaskGridKeys,
                         ::testing::Values(GridKeyCase{"Shift+F10", Qt::ShiftModifier, true, false},
                                           GridKeyCase{"Ctrl+Shift+F10", Qt::ShiftModifier | Qt::ControlModifier, false,
                                                       true},
                                           GridKeyCase{"F10", Qt::NoModifier, false, false},
                                           GridKeyCase{"Ctrl+F10", Qt::ControlModifier, false, false}));

TEST(TaskGridView, TheMenuKeyOpensTheRowMenuOnTheFocusedRowAndAClickWhereItWas) {
    GridView g({"A", "B", "C"});
    Click(g.Rows(), g.NameCell(2));
    std::vector<QPoint> rowMenuAt;
    QObject::connect(g.view.get(), &TaskGridView::contextMenuRequested,
                     [&rowMenuAt](const QPoint& at) { rowMenuAt.push_back(at); });
    const QPoint elsewhere = g.Rows()->mapToGlobal(g.NameCell(0));

    // Both events carry the same point over row 0. From the keyboard the point is meaningless and
    // the menu must go to the focused row 2; from the mouse it must be passed on unchanged. The
    // first goes to the view, which takes the keys, the second to the viewport, which takes the
    // mouse.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, g.NameCell(0), elsewhere);
    QApplication::sendEvent(g.view.get(), &key);
    QContextMenuEvent click(QContextMenuEvent::Mouse, g.NameCell(0), elsewhere);
    QApplication::sendEvent(g.Rows(), &click);

    ASSERT_EQ(rowMenuAt.size(), 2u);
    EXPECT_EQ(g.view->RowAt(g.Rows()->mapFromGlobal(rowMenuAt[0])), 2);
    EXPECT_EQ(rowMenuAt[1], elsewhere);
}

TEST(TaskGridView, TabReachesTheHeaderWhereArrowsChooseAColumnShiftF10OpensItsMenuAndSpaceSortsIt) {
    GridView g({"Cherry", "Apple", "Banana"});
    g.view->activateWindow();
    // A widget has the focus in Qt's sense only while its window is active, and activation comes
    // later from the window system. Without the wait the hasFocus check below could fail by
    // chance.
    ASSERT_TRUE(QTest::qWaitForWindowActive(g.view.get()));
    g.view->setFocus();
    Key(g.view.get(), Qt::Key_Tab);
    TaskGridHeader* header = g.view->Header();
    ASSERT_TRUE(header->hasFocus()) << "Tab goes from the rows to the column header";
    std::vector<int> menus;
    QObject::connect(g.view.get(), &TaskGridView::headerMenuRequested,
                     [&menus](int position, const QPoint&) { menus.push_back(position); });
    // Done, Info, then Name.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Right, Qt::KeyboardModifiers()}, std::pair{Qt::Key_Right, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        // The header starts at Done, so two steps to the right reach Name. Shift+F10 must then
        // report that column's position in the model, once.
        Key(header, key, modifiers);
    }
    EXPECT_EQ(menus, std::vector<int>{g.Model().PositionOf(ColumnId::Name)});
    Key(header, Qt::Key_Menu);
    EXPECT_EQ(menus.size(), 2u) << "the Menu key opens it too";
    Key(header, Qt::Key_Space);
    EXPECT_EQ(g.Model().ColumnSort(g.Model().PositionOf(ColumnId::Name)), SortOrder::Ascending);
    Key(header, Qt::Key_Left);
    Key(header, Qt::Key_Left);
    // From Name two steps left reach Done. This third one has nowhere to go and must neither wrap
    // round to the last column nor lose the current one.
    Key(header, Qt::Key_Left);
    Key(header, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menus.back(), g.Model().PositionOf(ColumnId::Done)) << "Left stops at the first column";
}

TEST(TaskGridView, TheColumnsMenuListsTheVisibleColumnsAndOpensTheChosenOnesHeaderMenu) {
    GridView g({"B", "A"});
    TaskGridViewModel& model = g.Model();
    AttachTaskGridMenus(*g.view, false);
    // Hidden before the menu is opened, so that the list has something to leave out. The captions
    // are then compared in order with the model's visible columns.
    model.SetColumnVisible(model.PositionOf(ColumnId::Priority), false);
    g.view->setFocus();

    Key(g.view.get(), Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    QMenu* columns = OpenMenu(*g.view, "TaskGridColumnsMenu");
    ASSERT_NE(columns, nullptr);
    QStringList captions;
    for (const QAction* action : columns->actions()) {
        captions << action->iconText(); // the caption as shown, "&&" read as "&"
    }
    QStringList visible;
    for (const int position : model.VisiblePositions()) {
        visible << QString::fromUtf8(model.Column(position).caption.data(),
                                     static_cast<qsizetype>(model.Column(position).caption.size()));
    }
    EXPECT_EQ(captions, visible);
    EXPECT_FALSE(captions.contains(QStringLiteral("Priority")));

    ChooseByKeys(columns, QStringLiteral("Name"));
    EXPECT_FALSE(columns->isVisible());
    // Asked for by its own class, because Position is not a member of QMenu.
    auto* header = OpenMenu<TcxGridExHeaderMenu>(*g.view, "TaskGridHeaderMenu");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Position(), model.PositionOf(ColumnId::Name));
    EXPECT_FALSE(ActionNamed(*header, QStringLiteral("Filter..."))->isEnabled()); // Name has no drop-down

    ChooseByKeys(header, QStringLiteral("Sort Descending"));
    EXPECT_EQ(model.ColumnSort(model.PositionOf(ColumnId::Name)), SortOrder::Descending);
    // B is also first in the task list, so this line alone would pass without a sort; the
    // direction checked above and the ascending round below, which must bring A up, complete it.
    EXPECT_EQ(g.Task(model.RecordOfRow(0))->GetName(), "B");

    Key(g.view.get(), Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    ChooseByKeys(OpenMenu(*g.view, "TaskGridColumnsMenu"), QStringLiteral("Name"));
    ChooseByKeys(OpenMenu(*g.view, "TaskGridHeaderMenu"), QStringLiteral("Sort Ascending"));
    EXPECT_EQ(model.ColumnSort(model.PositionOf(ColumnId::Name)), SortOrder::Ascending);
    EXPECT_EQ(g.Task(model.RecordOfRow(0))->GetName(), "A");

    // Esc closes the menus without acting.
    Key(g.view.get(), Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    Key(OpenMenu(*g.view, "TaskGridColumnsMenu"), Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(*g.view, "TaskGridColumnsMenu"), nullptr);
    EXPECT_EQ(OpenMenu(*g.view, "TaskGridHeaderMenu"), nullptr);
}

// A column, its caption in the columns menu, the entry to choose in its drop-down and the value
// the hook must receive with it.
struct FilterKeyCase {
    ColumnId column;
    const char* caption;
    QString entry;
    int value;
};

void PrintTo(const FilterKeyCase& c, std::ostream* os) {
    *os << c.caption << ": " << c.entry.toStdString();
}

class TaskGridFilterKeys : public ::testing::TestWithParam<FilterKeyCase> {};

TEST_P(TaskGridFilterKeys, AFilterEntryChosenFromTheKeyboardReachesTheFilterHook) {
    const FilterKeyCase& c = GetParam();
    GridView g({"A"});
    AttachTaskGridMenus(*g.view, false);
    std::vector<ColumnId> askedFor;
    struct Chosen {
        ColumnId id;
        int value;
        QString text;
    };
    std::vector<Chosen> chosen;
    // The first hook is asked for a column's entries when the drop-down opens; the second is told
    // the column, value and text of the entry chosen. Both record into local lists, so the test
    // can check that the right column was asked for once and that a choice is reported once.
    g.view->SetFilterHooks(
        [&askedFor](ColumnId id) {
            askedFor.push_back(id);
            return std::vector<std::pair<QString, int>>{
                {QStringLiteral("(All)"), -1}, {QStringLiteral("First"), 1}, {QStringLiteral("Second"), 2}};
        },
        [&chosen](ColumnId id, int value, const QString& text) {
            chosen.push_back({id, value, text});
        });
    g.view->setFocus();

    Key(g.view.get(), Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    ChooseByKeys(OpenMenu(*g.view, "TaskGridColumnsMenu"), QString::fromUtf8(c.caption));
    ChooseByKeys(OpenMenu(*g.view, "TaskGridHeaderMenu"), QStringLiteral("Filter..."));
    QMenu* dropDown = OpenMenu(*g.view, "TaskGridFilterDropDown");
    ASSERT_NE(dropDown, nullptr);
    EXPECT_EQ(askedFor, (std::vector<ColumnId>{c.column}));
    EXPECT_FALSE(dropDown->accessibleName().isEmpty());
    ChooseByKeys(dropDown, c.entry);

    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen.front().id, c.column);
    EXPECT_EQ(chosen.front().value, c.value);
    EXPECT_EQ(chosen.front().text, c.entry);
}

// The entries cover the top of the list as well as those further down. "(All)" must reach the hook
// with its -1 like an ordinary value; the view may not swallow it.
INSTANTIATE_TEST_SUITE_P(TaskGridView, TaskGridFilterKeys,
                         ::testing::Values(FilterKeyCase{ColumnId::Priority, "Priority", QStringLiteral("Second"), 2},
                                           FilterKeyCase{ColumnId::Status, "Status", QStringLiteral("(All)"), -1},
                                           FilterKeyCase{ColumnId::Status, "Status", QStringLiteral("First"), 1}));

} // namespace
} // namespace listora::test
