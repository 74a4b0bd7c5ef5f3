/*
 * Drives TTMSearchResultController through a real task manager and a real QListView in a dock
 * panel, with fakes for the grid, the task editor and the find dialog. Find stores the dialog's
 * answer and starts a search; the controller asks the dialog, searches the tasks and fills the
 * list, and the tests compare its Found() tasks with the lines shown. Key presses, clicks and
 * deletions then go in through the list or the manager, and their effect is read from the fakes,
 * the prompter and the panel.
 */
#include "ui/control/search_result_controller.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/model_text.h"
#include "support/facade_harness.h"
#include "support/model_helpers.h"
#include "ui/control/task_view_ports.h"
#include "ui/models/model_signals.h"

#include <QAccessible>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QListView>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// The grid as the find command sees it: a focused task and the tasks its filtering lets through.
class FakeGrid final : public TaskGridQuery {
public:
    ITMTask* focused = nullptr;
    std::set<const ITMTask*> hidden;
    std::vector<ITMTask*> selectedByFind;

    ITMTask* FocusedTask() const override { return focused; }
    bool IsTaskVisible(const ITMTask* task) const override { return !hidden.contains(task); }
    std::vector<ITMTask*> SelectedTasks() const override { return {}; }
    // Keeps the last call only, so a test that wants to know whether a step selected anything must
    // clear selectedByFind first. The flag is ignored.
    void SelectTasks(const std::vector<ITMTask*>& tasks, bool) override { selectedByFind = tasks; }
};

class FakeEditor final : public TaskEditOpener {
public:
    // Every task opened, in order, since a test may open several.
    std::vector<ITMTask*> edited;
    void NewTask() override {}
    void EditTask(ITMTask* task) override { edited.push_back(task); }
};

// A list that has been given no model counts as empty.
int LineCount(const QListView& list) {
    return list.model() != nullptr ? list.model()->rowCount() : 0;
}

void SetCurrentRow(QListView& list, int row) {
    list.setCurrentIndex(list.model()->index(row, 0));
}

class SearchResultTest : public ::testing::Test {
protected:
    // Adds the tasks in the order the results are expected in, then attaches the signals, the
    // grid, the panel and the list before the first search.
    void SetUp() override {
        abc = Add("ABC", false);
        xabcx = Add("xabcx", true);
        mixed = Add("Abc", false);
        noted = Add("Groceries", false);
        noted->SetNote({"buy", "the abc book"});
        Add("Caf\xE9 order", false); // Windows-1252, as older databases hold it
        // The literal is split because B and C are hex digits: in one piece they would be read as
        // part of the \x84 escape.
        other = Add("\xC3\x84"
                    "BC",
                    true); // "ÄBC": no ASCII match for "äbc"
        // "Abc" is the one match that a search of the filtered tasks has to leave out.
        grid.hidden = {mixed};

        window.addDockWidget(Qt::BottomDockWidgetArea, panel);
        list = new QListView(panel);
        panel->setWidget(list);
        controller.SetModelSignals(&modelSignals);
        controller.SetTaskGridQuery(&grid);
        controller.SetPanel(panel);
        controller.SetResultList(list);
        // Stands in for the dialog: notes the text it was opened with, then returns false, as
        // Cancel does, when answer is empty, or else hands the answer back.
        controller.SetFindDialog([this](TFindTaskParam& param) {
            proposed.push_back(param.text);
            if (!answer) {
                return false;
            }
            param = *answer;
            return true;
        });
    }

    ITMTaskManager& Tasks() const { return *h.kernel.GetTaskManager(); }

    ITMTask* Add(const std::string& name, bool done) {
        ITMTask* task = AddNamedTask(Tasks(), name, nullptr, done);
        Tasks().NotifyTaskAdded(task);
        return task;
    }

    void Find(const std::string& text, std::uint8_t scope = fsAllTasks, bool inNote = false) {
        answer = TFindTaskParam{text, scope, inNote};
        controller.FindTasks();
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int row = 0; row < LineCount(*list); ++row) {
            lines.push_back(list->model()->index(row, 0).data().toString().toStdString());
        }
        return lines;
    }

    std::vector<std::string> FoundNames() const {
        std::vector<std::string> names;
        for (const ITMTask* task : controller.Found()) {
            names.push_back(task->GetName());
        }
        return names;
    }

    // sendEvent delivers the key before it returns, so the effect can be checked on the next line.
    void Press(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(list, &press);
    }

    // Members are destroyed in reverse order, so the controller goes before the window, the grid,
    // the signals and the kernel it works with. The panel belongs to the window and the list to
    // the panel, so neither is deleted here.
    FacadeHarness h;
    ModelSignals modelSignals{h.kernel};
    FakeGrid grid;
    QMainWindow window;
    QDockWidget* panel = new QDockWidget(QStringLiteral("Search result"), &window);
    QListView* list = nullptr;
    TTMSearchResultController controller{h.prompter};
    std::optional<TFindTaskParam> answer;
    std::vector<std::string> proposed;
    ITMTask* abc = nullptr;
    ITMTask* xabcx = nullptr;
    ITMTask* mixed = nullptr;
    ITMTask* noted = nullptr;
    ITMTask* other = nullptr;
};

TEST_F(SearchResultTest, ScopesAndLetterCaseDecideWhatIsFound) {
    // Letter case is ignored for ASCII letters only: "aBc" finds "ABC", but a small ä does not
    // find the capital one. "ABC BOOK" matches a line of the note and so needs inNote. The UTF-8
    // "café" still finds the name stored in Windows-1252.
    const struct {
        std::string text;
        std::uint8_t scope;
        bool inNote;
        std::vector<std::string> found;
    } cases[] = {
        {"abc", fsAllTasks, false, {"ABC", "xabcx", "Abc"}},
        {"aBc", fsAllTasks, true, {"ABC", "xabcx", "Abc", "Groceries"}},
        {"abc", fsDoneTasks, false, {"xabcx"}},
        {"abc", fsUndoneTasks, true, {"ABC", "Abc", "Groceries"}},
        {"abc", fsFilteredTasks, false, {"ABC", "xabcx"}},
        {"ABC BOOK", fsAllTasks, true, {"Groceries"}},
        {"\xC3\x84"
         "BC",
         fsAllTasks,
         false,
         {"\xC3\x84"
          "BC"}},
        {"\xC3\xA4"
         "bc",
         fsAllTasks,
         false,
         {}},
        {"caf\xC3\xA9", fsAllTasks, false, {"Caf\xE9 order"}},
        // A scope number the dialog never gives looks at every task.
        {"x", 9, false, {"xabcx"}},
    };
    for (const auto& c : cases) {
        Find(c.text, c.scope, c.inNote);
        EXPECT_EQ(FoundNames(), c.found) << c.text << " scope " << int(c.scope);
        // Found() gives the names as stored, while the list shows them as UTF-8, so the expected
        // lines are converted first.
        std::vector<std::string> shown;
        for (const std::string& name : c.found) {
            shown.push_back(ModelTextAsUtf8(name));
        }
        EXPECT_EQ(Lines(), shown) << c.text;
    }
}

TEST_F(SearchResultTest, FoundTasksAreListedWithTheFirstSelectedAndThePanelInFront) {
    panel->hide();
    Find("abc");
    // isHidden rather than isVisible: the window is never shown here, and a child of an unshown
    // window is not visible even after show().
    EXPECT_FALSE(panel->isHidden());
    ASSERT_EQ(LineCount(*list), 3);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(0, {}));
    EXPECT_TRUE(h.prompter.Messages().empty());
}

TEST_F(SearchResultTest, NothingFoundSaysSoAndEmptiesTheList) {
    Find("abc");
    Find("zebra, 'striped'");
    ASSERT_EQ(h.prompter.Messages().size(), 1u);
    EXPECT_EQ(h.prompter.Messages()[0].kind, PromptKind::Information);
    EXPECT_EQ(h.prompter.Messages()[0].text, "Search task for 'zebra, 'striped'' not found");
    EXPECT_TRUE(controller.Found().empty());
    EXPECT_EQ(LineCount(*list), 0);
}

TEST_F(SearchResultTest, TheDialogProposesTheFocusedTasksNameAndCancelKeepsTheResults) {
    Find("abc");
    grid.focused = noted;
    // An empty answer makes the dialog cancel. The third call has no focused task and proposes an
    // empty text, as the first did.
    answer.reset();
    controller.FindTasks();
    grid.focused = nullptr;
    controller.FindTasks();
    EXPECT_EQ(proposed, (std::vector<std::string>{"", "Groceries", ""}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ABC", "xabcx", "Abc"}));
}

TEST_F(SearchResultTest, DeletedTasksLeaveTheListAndClearingEmptiesIt) {
    Find("abc");
    // DeleteTask takes a position in the task list, hence the lookup by id. The controller is not
    // told directly; it learns of the deletion through the model signals.
    Tasks().DeleteTask(Tasks().IndexOfId(xabcx->GetId()), false);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ABC", "Abc"}));
    EXPECT_EQ(FoundNames(), (std::vector<std::string>{"ABC", "Abc"}));
    // A task that was not found changes nothing.
    Tasks().DeleteTask(Tasks().IndexOfId(noted->GetId()), false);
    EXPECT_EQ(LineCount(*list), 2);

    Tasks().ClearTasks();
    EXPECT_EQ(LineCount(*list), 0);
    EXPECT_TRUE(controller.Found().empty());
}

TEST_F(SearchResultTest, EnterAndDoubleClickOpenTheTaskAndEscapeHidesThePanel) {
    FakeEditor editor;
    Find("abc");
    // Without an editor the task is focused in the grid.
    SetCurrentRow(*list, 1);
    Press(Qt::Key_Return);
    EXPECT_EQ(grid.selectedByFind, (std::vector<ITMTask*>{xabcx}));

    controller.SetTaskEditOpener(&editor);
    SetCurrentRow(*list, 2);
    Press(Qt::Key_Enter);
    // Row 2 is still the current one, so opening the task of row 0 shows that the index in the
    // signal decides.
    Q_EMIT list->doubleClicked(list->model()->index(0, 0));
    EXPECT_EQ(editor.edited, (std::vector<ITMTask*>{mixed, abc}));

    // Clears the selection but not the current index, so Enter has to go by the selection.
    list->clearSelection();
    Press(Qt::Key_Return);
    EXPECT_EQ(editor.edited.size(), 2u) << "no line selected";

    panel->show();
    Press(Qt::Key_Escape);
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(SearchResultTest, AScreenReaderReadsEachLineAsTheTaskItNames) {
    window.show();
    Find("abc");
    QAccessibleInterface* lines = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(lines, nullptr);
    std::vector<QString> names;
    for (int i = 0; i < lines->childCount(); ++i) {
        if (lines->child(i)->role() == QAccessible::ListItem) {
            names.push_back(lines->child(i)->text(QAccessible::Name));
        }
    }
    std::vector<QString> expected;
    for (const ITMTask* task : controller.Found()) {
        // The names found here are plain ASCII, so they need no conversion to match the lines.
        expected.push_back(QString::fromStdString(task->GetName()));
    }
    EXPECT_EQ(names, expected);
}

TEST_F(SearchResultTest, TheLineTheUserGoesToIsFocusedInTheGridWithoutOpeningIt) {
    FakeEditor editor;
    controller.SetTaskEditOpener(&editor);
    window.show();
    Find("abc");
    ASSERT_EQ(controller.Found(), (std::vector<ITMTask*>{abc, xabcx, mixed}));
    // The search selects the first line by itself, and that must not count as the user going to
    // it.
    EXPECT_TRUE(grid.selectedByFind.empty()) << "a search alone leaves the grid's row";

    struct Case {
        const char* step;
        std::function<void()> run;
        ITMTask* selected;
    };
    const auto click = [this](int row) {
        // Mouse events belong to the viewport, whose coordinates visualRect uses.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    };
    // The steps build on each other: the click leaves row 1, Down goes to row 2, Up returns to row
    // 1, and the last click goes to row 0.
    const std::vector<Case> cases = {
        {"a click on the second line", [&] { click(1); }, xabcx},
        {"Down", [&] { QTest::keyClick(list, Qt::Key_Down); }, mixed},
        {"Up", [&] { QTest::keyClick(list, Qt::Key_Up); }, xabcx},
        {"a click on the first line", [&] { click(0); }, abc},
    };
    for (const Case& c : cases) {
        // Without this a step that selects nothing could pass on the task left by an earlier one.
        grid.selectedByFind.clear();
        c.run();
        EXPECT_EQ(grid.selectedByFind, (std::vector<ITMTask*>{c.selected})) << c.step;
    }
    EXPECT_TRUE(editor.edited.empty()) << "going to a line opens nothing";
}

TEST_F(SearchResultTest, FindNeedsTheGridAndIsOfferedWhenThereIsSomethingToFind) {
    EXPECT_TRUE(controller.CanFind());
    controller.SetTaskGridQuery(nullptr);
    EXPECT_TRUE(controller.CanFind()) << "the task list has tasks";
    Find("abc");
    EXPECT_TRUE(proposed.empty()) << "without the grid nothing is asked";
    EXPECT_TRUE(controller.Found().empty());

    Tasks().ClearTasks();
    // Either a grid or a task is enough to offer the command: with the grid gone the tasks
    // sufficed, now both are missing, and the grid alone brings it back.
    EXPECT_FALSE(controller.CanFind());
    controller.SetTaskGridQuery(&grid);
    EXPECT_TRUE(controller.CanFind());
}

TEST_F(SearchResultTest, ALaterAttachedListShowsTheResultsAndAnotherManagerIsWatchedInstead) {
    Find("abc");
    QListView later;
    controller.SetResultList(&later);
    EXPECT_EQ(LineCount(later), 3);
    EXPECT_EQ(later.currentIndex().row(), 0);

    FacadeHarness second;
    ModelSignals secondSignals(second.kernel);
    controller.SetModelSignals(&secondSignals);
    Tasks().ClearTasks();
    EXPECT_EQ(LineCount(later), 3) << "the old manager is no longer watched";
    // Detaches the controller, which outlives this test's body, before secondSignals and its
    // kernel are destroyed.
    controller.SetModelSignals(nullptr);
}

} // namespace
} // namespace listora::test
