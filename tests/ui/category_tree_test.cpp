/*
 * Tests the category tree from the outside: commands, keys and drops go in through the controller
 * or the view, and the rows, counts, filter marks and stored categories are compared afterwards.
 * Most tests choose flat or hierarchy, add categories and tasks, and focus a category before
 * acting, because many commands work on the focused one. Drops are made from hand-built MIME data
 * and a source widget, and questions and editor dialogs are answered from scripts queued before
 * the action that needs them.
 */
#include "command_names.h"
#include "category_tree_fixture.h"

#include "exchange/grid_export/grid_export.h"
#include "exchange/grid_export/grid_text.h"
#include "support/temp_dir.h"
#include "ui/actions/command_set.h"
#include "ui/models/category_tree_snapshot.h"
#include "ui/shell/category_command_bindings.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>

#include <memory>

namespace listora::test {
namespace {

using CategoryTreeTest = CategoryTreeFixture;

// Builds drag data with one task id per line. The caller owns the result and has to delete it.
QMimeData* TaskIds(const std::string& lines) {
    auto* data = new QMimeData;
    data->setData(QLatin1StringView(TTMCategoryTreeController::kTaskIdsMimeType), QByteArray::fromStdString(lines));
    return data;
}

// A grid that answers with its selection.
class FakeGrid final : public TaskGridQuery {
public:
    std::vector<ITMTask*> selected;
    // The first selected task doubles as the focused one; an empty selection has none.
    ITMTask* FocusedTask() const override { return selected.empty() ? nullptr : selected.front(); }
    bool IsTaskVisible(const ITMTask*) const override { return true; }
    std::vector<ITMTask*> SelectedTasks() const override { return selected; }
    void SelectTasks(const std::vector<ITMTask*>& tasks, bool) override { selected = tasks; }
};

TEST_F(CategoryTreeTest, FlatShowsTheTopLevelOnlyAndHidesTheHierarchyCommandsWhileHierarchyShowsAll) {
    ITMCategory* a = Add(nullptr, "A");
    Add(a, "A1");
    Add(nullptr, "B");
    struct Case {
        bool flat;
        std::string rows;
    };
    for (const Case& c : {Case{true, "A,B"}, Case{false, "A(A1),B"}}) {
        // Both rounds use the same kind, so every difference between them comes from the flat mode
        // alone.
        Flat(c.flat, 1);
        CommandSet commands(1);
        BindCategoryCommands(commands, tree);
        Focus(a);
        commands.UpdateAll();
        EXPECT_EQ(RowsText(Model()), c.rows) << c.flat;
        for (const CommandId name : {CommandId::AddSubCategory, CommandId::CategoryIndent, CommandId::CategoryOutdent,
                                     CommandId::CategoryExpandAll, CommandId::CategoryCollapseAll}) {
            EXPECT_EQ(commands.Action(name)->isVisible(), !c.flat) << name << " flat " << c.flat;
        }
        EXPECT_TRUE(commands.Action(CommandId::AddCategory)->isVisible());
        EXPECT_TRUE(commands.Action(CommandId::AddCategory)->isEnabled());
        // Categories are dragged onto each other only in a hierarchy; tasks are dropped either way.
        EXPECT_EQ((Model().flags(Model().IndexOf(a->GetId())) & Qt::ItemIsDragEnabled) != 0, !c.flat);
        QMimeData categories;
        // "x" is the id of no category, so acceptance here depends on the format, the source
        // widget and the mode, not on the ids.
        categories.setData(QLatin1StringView(CategoryTreeModel::kCategoryIdsMimeType), QByteArray("x"));
        EXPECT_EQ(tree.TreeAcceptsDrop(categories, view.viewport()), !c.flat);
        const std::unique_ptr<QMimeData> tasks(TaskIds("x"));
        // No task grid has been set in this test, and tasks are accepted with the view itself as
        // their source.
        EXPECT_TRUE(tree.TreeAcceptsDrop(*tasks, &view));
    }
}

TEST_F(CategoryTreeTest, CountsShowNotDoneAndAllTasksOfTheSubtreeAndStayEmptyAtZero) {
    Flat(false);
    ITMCategory* work = Add(nullptr, "Work");
    ITMCategory* meetings = Add(work, "Meetings");
    ITMCategory* empty = Add(nullptr, "Empty");
    AddTask(work, "one");
    AddTask(work, "two", true);
    AddTask(meetings, "three");
    // A category counts its own tasks and those below it. Work has "one" open and "two" done, and
    // Meetings adds "three" open: 2 not done, 3 in all.
    EXPECT_EQ(Cell(work, CategoryTreeModel::ColumnUnDone), "2");
    EXPECT_EQ(Cell(work, CategoryTreeModel::ColumnTotal), "3");
    EXPECT_EQ(Cell(meetings, CategoryTreeModel::ColumnUnDone), "1");
    EXPECT_EQ(Cell(empty, CategoryTreeModel::ColumnUnDone), "");
    EXPECT_EQ(Cell(empty, CategoryTreeModel::ColumnTotal), "");
    // Each open task counts once in the sum. Adding up the rows would give 2 + 1 = 3, since the
    // task in Meetings is already part of Work's count.
    EXPECT_EQ(Model().UnDoneSum(), 2);
    EXPECT_EQ(Model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("UnDone"));
    EXPECT_EQ(Model().headerData(2, Qt::Horizontal).toString(), QStringLiteral("Total"));

    // Inside an update batch the counts wait for its end, and are then right.
    h.kernel.BeginUpdate();
    AddTask(empty, "four");
    EXPECT_TRUE(tree.CountsPending());
    // The task exists by now, but the cell still shows the old, empty count until EndUpdate.
    EXPECT_EQ(Cell(empty, CategoryTreeModel::ColumnTotal), "");
    h.kernel.EndUpdate();
    EXPECT_FALSE(tree.CountsPending());
    EXPECT_EQ(Cell(empty, CategoryTreeModel::ColumnTotal), "1");
    EXPECT_EQ(Model().UnDoneSum(), 3);
}

TEST_F(CategoryTreeTest, PrintedAndExportedTreeListsEveryBranchIndentedWithItsCounts) {
    Flat(false);
    ITMCategory* work = Add(nullptr, "Work");
    ITMCategory* meetings = Add(work, "Meetings");
    Add(meetings, "Weekly");
    Add(nullptr, "Home");
    AddTask(work, "one");
    AddTask(meetings, "two", true);
    // A collapsed branch is printed all the same.
    view.collapseAll();

    const GridSnapshot grid = CategoryTreeSnapshot(Model(), "Planora");
    ASSERT_EQ(grid.columns.size(), 3U);
    EXPECT_EQ(grid.columns[0].caption, "Category");
    EXPECT_EQ(grid.columns[1].caption, "UnDone");
    EXPECT_EQ(grid.columns[2].caption, "Total");
    std::vector<std::string> names;
    for (const GridSnapshotRow& row : grid.rows) {
        ASSERT_EQ(row.cells.size(), 3U);
        names.push_back(row.cells[0].text);
    }
    // Each level is indented by four spaces, so Weekly, two levels down, gets eight.
    const std::vector<std::string> expected = {"Work", "    Meetings", "        Weekly", "Home"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(grid.rows[0].cells[1].kind, GridSnapshotCell::Kind::Number);
    // Number cells carry a value besides their text: Work has one open task, and two in all with
    // the done one in Meetings.
    EXPECT_EQ(grid.rows[0].cells[1].value, 1);
    EXPECT_EQ(grid.rows[0].cells[2].value, 2);
    EXPECT_EQ(grid.rows[3].cells[2].kind, GridSnapshotCell::Kind::Empty) << "no tasks: empty, as on screen";
    // The footer sums only the UnDone column and leaves the other two empty.
    EXPECT_EQ(grid.footer, (std::vector<std::string>{"", "1", ""}));

    TempDir folder;
    const std::string path = folder.File("categories.txt");
    WriteGridText(grid, path);
    const std::string text = TempDir::ReadFile(path);
    // The text file has to keep the leading blanks, as they alone show the level there.
    EXPECT_NE(text.find("        Weekly"), std::string::npos) << text;
    EXPECT_NE(text.find("Home"), std::string::npos) << text;
}

TEST_F(CategoryTreeTest, SetFilterByTwiceClearsTheFilterAndTheCaptionFollows) {
    Flat(false);
    ITMCategory* research = Add(nullptr, "R&D");
    ITMCategory* lab = Add(research, "Lab");
    Add(nullptr, "Home");
    CommandSet commands(1);
    BindCategoryCommands(commands, tree);
    QAction* action = commands.Action(CommandId::SetFilterByCategory);
    Focus(research);

    // Caption and tick are read only after UpdateAll, which brings the actions in line with the
    // controller, so it is run again after each trigger.
    commands.UpdateAll();
    // Qt takes a single ampersand in an action's text as the mark of an access key, so the one in
    // the name is doubled to be shown.
    EXPECT_EQ(action->text(), QStringLiteral("Set Filter by 'R&&D'"));
    EXPECT_FALSE(action->isChecked());

    action->trigger();
    commands.UpdateAll();
    EXPECT_TRUE(tree.IsFiltered(research->GetId()));
    // Filtering by a category takes its sub categories in as well, though only the parent was
    // focused.
    EXPECT_TRUE(tree.IsFiltered(lab->GetId()));
    EXPECT_EQ(action->text(), QStringLiteral("Clear Filter by 'R&&D'"));
    EXPECT_TRUE(action->isChecked());
    EXPECT_TRUE(Bold(research));

    action->trigger();
    commands.UpdateAll();
    EXPECT_FALSE(tree.IsFiltered(research->GetId()));
    EXPECT_FALSE(tree.IsFiltered(lab->GetId()));
    EXPECT_EQ(action->text(), QStringLiteral("Set Filter by 'R&&D'"));
    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(Bold(research));
}

TEST_F(CategoryTreeTest, CtrlAddsASecondCategoryToTheFilterAndTakesItOutAgain) {
    Flat(true);
    ITMCategory* a = Add(nullptr, "A");
    ITMCategory* b = Add(nullptr, "B");
    ITMCategory* c = Add(nullptr, "C");
    Focus(a);
    tree.SetFilterByCategory(false, false);
    Focus(b);
    // The second argument stands for a held Ctrl key: B joins A in the filter and does not replace
    // it.
    tree.SetFilterByCategory(false, true);
    EXPECT_TRUE(Bold(a));
    EXPECT_TRUE(Bold(b));
    EXPECT_FALSE(Bold(c));
    // Without Ctrl a new category replaces the filter.
    Focus(c);
    tree.SetFilterByCategory(false, false);
    EXPECT_FALSE(tree.IsFiltered(a->GetId()));
    EXPECT_TRUE(tree.IsFiltered(c->GetId()));
    Focus(a);
    // The filter holds C alone here. Ctrl on A makes it C and A, and Ctrl on C, already in it,
    // takes C out and leaves A.
    tree.SetFilterByCategory(false, true);
    Focus(c);
    tree.SetFilterByCategory(false, true);
    EXPECT_TRUE(tree.IsFiltered(a->GetId()));
    EXPECT_FALSE(tree.IsFiltered(c->GetId()));
    EXPECT_TRUE(tree.CanClearCategoryFilter());
    tree.ClearCategoryFilter();
    EXPECT_FALSE(tree.IsFiltered(a->GetId()));
    EXPECT_FALSE(tree.CanClearCategoryFilter());
}

TEST_F(CategoryTreeTest, SetFilterByParentOnlyLeavesTheSubCategoriesOutAndIsOfferedOnlyOutsideTheSingleUserEdition) {
    ITMCategory* parent = Add(nullptr, "Parent");
    ITMCategory* child = Add(parent, "Child");
    // The tree stays a hierarchy in both halves and only the kind changes, so the kind alone
    // decides whether the command is offered for the same parent.
    Flat(false, 0);
    Focus(parent);
    EXPECT_FALSE(tree.CanSetFilterByParentOnly());
    Flat(false, 1);
    Focus(parent);
    EXPECT_TRUE(tree.CanSetFilterByParentOnly());
    QAction command;
    // A plain action is enough: once handed to the controller, triggering it runs the command
    // without a command set.
    tree.SetAction(CommandId::CategoryTreeSetFilterByParentOnly, &command);
    command.trigger();
    EXPECT_TRUE(tree.IsFiltered(parent->GetId()));
    EXPECT_FALSE(tree.IsFiltered(child->GetId()));
    // With this filter already in force the command is no longer offered for the parent, nor below
    // for Child, which has no sub categories.
    EXPECT_FALSE(tree.CanSetFilterByParentOnly());
    Focus(child);
    EXPECT_FALSE(tree.CanSetFilterByParentOnly());
}

TEST_F(CategoryTreeTest, DeletingAsksOnceOrTwiceAndNoChangesNothing) {
    struct Case {
        std::vector<bool> answers;
        std::size_t questions;
        bool deleted;
    };
    // The first refusal ends the matter: one No gives one question, Yes then No gives two and
    // keeps everything, and only Yes twice deletes.
    for (const Case& c : {Case{{false}, 1, false}, Case{{true, false}, 2, false}, Case{{true, true}, 2, true}}) {
        h.kernel.Categories().ClearCategories();
        // A fresh prompter drops the texts and answers of the case before. It is assigned in place
        // because the controllers were built with this very object.
        h.prompter = ScriptedPrompter();
        Flat(false);
        ITMCategory* parent = Add(nullptr, "Parent & Co");
        ITMCategory* child = Add(parent, "Child");
        AddTask(parent, "p");
        AddTask(child, "c");
        Focus(parent);
        for (const bool answer : c.answers) {
            h.prompter.SetNextAnswer(answer);
        }
        tree.DeleteCategory();
        const auto texts = h.prompter.Texts();
        ASSERT_EQ(texts.size(), c.questions);
        // The comparison stops before the ampersand, so it does not depend on how the message
        // writes that character.
        EXPECT_NE(texts[0].find("Are you sure you want to delete this category?\r'Parent"), std::string::npos);
        if (c.questions == 2) {
            // rfind with position 0 can match only at the start, so this checks the beginning of
            // the message.
            EXPECT_EQ(texts[1].rfind("The Category has a sub categories.\r", 0), 0u);
        }
        // Deleting the parent takes Child with it, and the tasks of both: two tasks become none.
        EXPECT_EQ(Root()->GetChildCount(), c.deleted ? 0 : 1);
        EXPECT_EQ(h.kernel.GetTaskManager()->GetCount(), c.deleted ? 0 : 2);
        EXPECT_EQ(RowsText(Model()), c.deleted ? "" : "Parent & Co(Child)");
    }
}

TEST_F(CategoryTreeTest, MoveIndentOutdentAndSortAreEnabledByThePlaceOfTheFocusedCategory) {
    Flat(false);
    ITMCategory* a = Add(nullptr, "A");
    ITMCategory* a1 = Add(a, "A1");
    ITMCategory* a2 = Add(a, "A2");
    ITMCategory* b = Add(nullptr, "B");
    ITMCategory* only = Add(b, "Only");
    struct Case {
        ITMCategory* focused;
        bool up, down, indent, outdent, sort;
    };
    // Moving needs a neighbour on that side, indenting a category above on the same level,
    // outdenting a parent, and sorting more than one category on the level. So A2, the last child,
    // may move up, indent under A1 and outdent, while Only, alone under B, may just outdent.
    for (const Case& c : {Case{a, false, true, false, false, true}, Case{b, true, false, true, false, true},
                          Case{a1, false, true, false, true, true}, Case{a2, true, false, true, true, true},
                          Case{only, false, false, false, true, false}}) {
        Focus(c.focused);
        const std::string name = c.focused->GetName();
        EXPECT_EQ(tree.CanMoveUp(), c.up) << name;
        EXPECT_EQ(tree.CanMoveDown(), c.down) << name;
        EXPECT_EQ(tree.CanIndent(), c.indent) << name;
        EXPECT_EQ(tree.CanOutdent(), c.outdent) << name;
        EXPECT_EQ(tree.CanSortCategories(), c.sort) << name;
    }
    Flat(true);
    Focus(b);
    // B still has A above it, but a flat tree has no levels to indent into; moving up stays
    // possible.
    EXPECT_FALSE(tree.CanIndent());
    EXPECT_TRUE(tree.CanMoveUp());
    // Without an open database nothing may change the tree.
    h.kernel.CloseFile();
    EXPECT_FALSE(tree.CanMoveUp());
    EXPECT_FALSE(tree.CanAddCategory());
}

TEST_F(CategoryTreeTest, TheRowsFollowEveryChangeOfTheTreeAndTheFocusFollowsTheMovedCategory) {
    Flat(false);
    ITMCategory* a = Add(nullptr, "a");
    Add(nullptr, "b");
    ITMCategory* c = Add(nullptr, "C");
    using Step = std::function<void()>;
    // The steps build on each other, so their order matters. From a, b, C, moving up gives a, C,
    // b, and indenting puts C under a. Zed and New are then added there and sorted. Outdenting
    // places C right behind a, moving a down gives C, a, b, and the drag ends with a under C.
    const std::vector<std::pair<std::string, Step>> steps = {
        {"move up",
         [&] {
             Focus(c);
             tree.MoveUp();
         }},
        {"indent",
         [&] {
             Focus(c);
             tree.Indent();
         }},
        {"add sub category",
         [&] {
             // The answer must be queued before the command runs, because the editor callback
             // takes it during the call.
             answers.push_back({true, "Zed", 2});
             Focus(a);
             tree.AddSubCategory();
         }},
        {"add category",
         [&] {
             answers.push_back({true, "New", 3});
             Focus(c);
             // The new category becomes a sibling of the focused one: C is under a at this point,
             // so New ends up there too.
             tree.AddCategory();
         }},
        {"sort",
         [&] {
             Focus(c);
             tree.SortCategories();
         }},
        {"outdent",
         [&] {
             Focus(c);
             tree.Outdent();
         }},
        {"move down",
         [&] {
             Focus(a);
             tree.MoveDown();
         }},
        {"drag onto",
         [&] {
             QMimeData data;
             data.setData(QLatin1StringView(CategoryTreeModel::kCategoryIdsMimeType),
                          QByteArray::fromStdString(a->GetId()));
             tree.TreeDropped(data, view.viewport(), Model().IndexOf(c->GetId()));
         }},
        {"cancelled add",
         [&] {
             answers.push_back({false, "Never", 0});
             Focus(c);
             tree.AddCategory();
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        // Rows and stored tree are compared after each step and not just at the end, so a failure
        // names the step that parted them.
        EXPECT_EQ(RowsText(Model()), TreeText(*Root())) << "after " << name;
        if (name == "add sub category" || name == "add category") {
            // A newly added category takes the focus from the one the command started on.
            EXPECT_EQ(tree.GetFocusedCategory()->GetName(), name == "add category" ? "New" : "Zed");
        } else if (name != "drag onto" && name != "cancelled add") {
            EXPECT_EQ(tree.GetFocusedCategory(), name == "move down" ? a : c) << name;
        }
    }
    EXPECT_EQ(TreeText(*Root()), "C(a(New,Zed)),b");
    EXPECT_TRUE(view.isExpanded(Model().IndexOf(a->GetId())));
    // The two accepted additions save once each; the cancelled one, the moves, the sorting and the
    // drag add nothing.
    EXPECT_EQ(saves, 2);
    // The cancelled addition opened the editor too, which makes three openings against two saves.
    EXPECT_EQ(editorModes,
              (std::vector<TFrmBaseEdit::EditMode>{TFrmBaseEdit::emNew, TFrmBaseEdit::emNew, TFrmBaseEdit::emNew}));
}

TEST_F(CategoryTreeTest, EditingRenamesTheRowAndSavesAndADeletedCategoryIsLeftAlone) {
    Flat(true);
    ITMCategory* a = Add(nullptr, "Old");
    Focus(a);
    answers.push_back({true, "Renamed", 5});
    tree.EditCategory();
    EXPECT_EQ(a->GetName(), "Renamed");
    EXPECT_EQ(a->GetImageIndex(), 5);
    EXPECT_EQ(Cell(a, 0), "Renamed");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(editorModes.back(), TFrmBaseEdit::emEdit);

    // The category goes while its editor is open: nothing is written, nothing saved.
    edit.SetEditor([this](TFrmBaseEdit::EditMode, TCategoryDataObject& data) {
        data.Name = "Too late";
        h.kernel.Categories().ClearCategories();
        return true;
    });
    tree.EditCategory();
    // The one save is that of the first edit.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(RowsText(Model()), "");
}

TEST_F(CategoryTreeTest, DroppedTaskIdsMoveTheTasksAndOnlyTheGridMayDropThem) {
    Flat(true);
    ITMCategory* from = Add(nullptr, "From");
    ITMCategory* to = Add(nullptr, "To");
    ITMTask* one = AddTask(from, "one");
    ITMTask* two = AddTask(from, "two", true);
    ITMTask* three = AddTask(from, "three");
    QWidget gridView;
    QWidget elsewhere;
    FakeGrid grid;
    tree.SetTaskGrid(&grid, &gridView);

    // The list mixes an empty line, an unknown id and both kinds of line end; the two real tasks
    // must still be found and the rest passed over.
    const std::unique_ptr<QMimeData> named(TaskIds(one->GetId() + "\n\n{NO-SUCH-TASK}\r\n" + two->GetId() + "\n"));
    EXPECT_FALSE(tree.TreeAcceptsDrop(*named, &elsewhere));
    // The drop is tried although it was just refused, since TreeDropped has to check the source
    // itself.
    tree.TreeDropped(*named, &elsewhere, Model().IndexOf(to->GetId()));
    EXPECT_EQ(one->GetCategory(), from);

    ASSERT_TRUE(tree.TreeAcceptsDrop(*named, &gridView));
    tree.TreeDropped(*named, &gridView, Model().IndexOf(to->GetId()));
    EXPECT_EQ(one->GetCategory(), to);
    EXPECT_EQ(two->GetCategory(), to);
    EXPECT_EQ(three->GetCategory(), from);
    // "one" and "two" have arrived, and "two" is done: 2 in all, 1 still open.
    EXPECT_EQ(Cell(to, CategoryTreeModel::ColumnTotal), "2");
    EXPECT_EQ(Cell(to, CategoryTreeModel::ColumnUnDone), "1");

    // A drag from the grid that names no task takes the grid's selection.
    grid.selected = {three};
    // An empty list still carries the task format, which is what tells the tree to ask the grid
    // for its selection.
    const std::unique_ptr<QMimeData> unnamed(TaskIds(""));
    tree.TreeDropped(*unnamed, &gridView, Model().IndexOf(to->GetId()));
    EXPECT_EQ(three->GetCategory(), to);
    EXPECT_EQ(Cell(from, CategoryTreeModel::ColumnTotal), "");
}

TEST_F(CategoryTreeTest, ExpansionIsSavedWithTheDatabaseAndRestoredWhenItIsRead) {
    Flat(false);
    ITMCategory* a = Add(nullptr, "A");
    Add(a, "A1");
    ITMCategory* b = Add(nullptr, "B");
    Add(b, "B1");
    // This sets A's flag for the drop-down tree only, while B is expanded in the view, so the two
    // states can be told apart after reading.
    a->SetExpanded(1, true);
    view.expand(Model().IndexOf(b->GetId()));
    h.kernel.Save();
    // Collapsing after the save makes sure that an expanded B can only come from the file.
    view.collapseAll();

    h.kernel.CloseFile();
    ASSERT_TRUE(h.kernel.OpenFile(h.DatabasePath()));
    ASSERT_TRUE(h.kernel.Load(false));
    // The categories are fetched anew by position, because a and b belong to the database that was
    // closed.
    const ITMCategory* readA = Root()->GetChild(0);
    const ITMCategory* readB = Root()->GetChild(1);
    EXPECT_FALSE(view.isExpanded(Model().IndexOf(readA->GetId())));
    EXPECT_TRUE(view.isExpanded(Model().IndexOf(readB->GetId())));
    // The drop-down tree's flag is its own.
    EXPECT_TRUE(readA->GetExpanded(1));
    EXPECT_EQ(RowsText(Model()), "A(A1),B(B1)");
}

TEST_F(CategoryTreeTest, EnterOnACategoryFiltersByIt) {
    Flat(true);
    ITMCategory* a = Add(nullptr, "A");
    Focus(a);
    view.show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key at once and straight to the view, so no active window is needed,
    // and it leaves the event object to the caller.
    QApplication::sendEvent(&view, &enter);
    EXPECT_TRUE(tree.IsFiltered(a->GetId()));
    EXPECT_TRUE(Bold(a));
}

} // namespace
} // namespace listora::test
