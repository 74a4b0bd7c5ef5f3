#include "ui/views/task_grid/task_grid_view.h"

#include "task_grid_fixture.h"
#include "ui/views/task_grid/task_grid_column_index.h"
#include "ui/views/task_grid/task_grid_column_menu.h"
#include "ui/views/task_grid/task_grid_header.h"
#include "ui/views/task_grid/task_grid_link.h"
#include "ui/views/task_grid/task_grid_menus.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers modifiers) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
    SendMouse(widget, QEvent::MouseButtonPress, at, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, at, modifiers);
}

void DoubleClick(QWidget* widget, const QPoint& at) {
    Click(widget, at);
    SendMouse(widget, QEvent::MouseButtonDblClick, at, {});
    SendMouse(widget, QEvent::MouseButtonRelease, at, {});
}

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

    std::unique_ptr<TaskGridView> view;
};

QAction* ActionNamed(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

TEST(TaskGridView, ADoneBoxOfAnotherRowFocusesItFirstAndTheNextClickTogglesAndSaves) {
    GridView g({"A", "B", "C"});
    Click(g.Rows(), g.NameCell(0));
    ASSERT_EQ(g.FocusedName(), "A");

    Click(g.Rows(), g.DoneBox(1));
    EXPECT_EQ(g.FocusedName(), "B");
    EXPECT_FALSE(g.Task(1)->GetDone());
    EXPECT_EQ(g.saves, 0);

    Click(g.Rows(), g.DoneBox(1));
    EXPECT_TRUE(g.Task(1)->GetDone());
    EXPECT_FALSE(g.Task(0)->GetDone());
    EXPECT_EQ(g.saves, 1);
    EXPECT_EQ(g.FocusedName(), "B");
    EXPECT_EQ(g.SelectedNames(), (std::vector<std::string>{"B"}));
}

TEST(TaskGridView, AClickBelowTheRowsClearsFocusAndSelection) {
    GridView g({"A", "B"});
    Click(g.Rows(), g.NameCell(0));
    Click(g.Rows(), g.NameCell(1), Qt::ShiftModifier);
    ASSERT_EQ(g.SelectedNames(), (std::vector<std::string>{"A", "B"}));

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
    Key(g.view.get(), Qt::Key_End);
    EXPECT_EQ(g.FocusedName(), "Blueberry");
    EXPECT_EQ(g.SelectedNames(), (std::vector<std::string>{"Blueberry"}));

    Key(g.view.get(), Qt::Key_Space, {}, QStringLiteral(" "));
    EXPECT_TRUE(g.Task(3)->GetDone());
    EXPECT_EQ(g.saves, 0);

    Key(g.view.get(), Qt::Key_C, {}, QStringLiteral("c"));
    Key(g.view.get(), Qt::Key_H, {}, QStringLiteral("h"));
    EXPECT_EQ(g.FocusedName(), "Cherry");
}

TEST(TaskGridView, EnterAndDoubleClickAskToEditOrCreate) {
    GridView g({"A"});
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
}

TEST(TaskGridView, TheLinkOfTheFocusedRowOpensOnClick) {
    GridView g({"A", "B"});
    g.Task(1)->SetURL("https://example.org/plan");
    g.controller->Refresh();
    std::vector<QUrl> opened;
    SetTaskLinkOpener([&opened](const QUrl& url) { opened.push_back(url); });
    const QPoint link = g.view->CellRect(1, ColumnId::Hyperlink).center();

    Click(g.Rows(), link); // focuses the row
    EXPECT_TRUE(opened.empty());
    Click(g.Rows(), link);
    SetTaskLinkOpener({});

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("https://example.org/plan")));
}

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
    EXPECT_EQ(g.Task(model.RecordOfRow(0))->GetName(), "A");
    run("Clear Sorting", name);
    EXPECT_FALSE(model.IsSorted());

    const int status = model.PositionOf(ColumnId::Status);
    run("Group By This Field", status);
    EXPECT_EQ(model.GroupingPositions(), (std::vector<int>{status}));
    EXPECT_TRUE(model.IsGroupRow(0));
    run("Remove from grouping", status);
    EXPECT_TRUE(model.GroupingPositions().empty());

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

} // namespace
} // namespace listora::test
