/*
 * Tests the list of resources that shows, by ticks, who is assigned to the focused task, and
 * through which assignments are given and taken. A real kernel, task grid, controller and view are
 * wired together; focus and selection are set in the grid or the list, the controller is called
 * directly or by simulated keys and clicks, and the result is read from the assignment manager and
 * the list's rows. A kernel listener counts update batches, to show that a change to several tasks
 * reaches the kernel as one. Dropping, command enabling, deleting and editing are covered in the
 * later tests.
 */
#include "ui/control/assignment_list_controller.h"

#include "core/itm_assignment_manager.h"
#include "core/itm_kernel_listener.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/scoped_update.h"
#include "task_grid_fixture.h"
#include "ui/control/resource_actions.h"
#include "ui/models/assignment_data_source.h"
#include "ui/views/assignment_list_view.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QAccessible>
#include <QFont>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace listora::test {
namespace {

// Counts the kernel's outermost update batches.
struct BatchCounter final : ITMKernelListener {
    // Never reset: tests note the value before an action and compare the difference, so batches
    // opened while setting up do not matter.
    int batches = 0;
    void OnBeforeSave(Stream*) override {}
    void OnAfterSave(Stream*) override {}
    void OnAfterLoad(Stream*, bool) override {}
    void OnBeginUpdate() override { ++batches; }
    void OnEndUpdate() override {}
};

// Records what the list asks of the resource editor; a new resource is made as the editor would make it.
struct FakeEditor final : ResourceEditing {
    explicit FakeEditor(ITMResourceManager& manager) : resources(manager) {}
    bool EditResource(ITMResource* resource) override {
        // A null resource is recorded under a name of its own, so an edit request without a
        // resource shows up in the comparison and does not crash the test.
        edited.push_back(resource != nullptr ? resource->GetName() : std::string("(none)"));
        return true;
    }
    bool NewResource() override {
        ++created;
        // The name is set before the notification, because listeners may sort and show the
        // resource as soon as they hear of it.
        ITMResource* resource = resources.CreateResource();
        resource->SetName("Zoe");
        resources.NotifyResourceAdded(resource);
        return true;
    }
    ITMResourceManager& resources;
    std::vector<std::string> edited;
    int created = 0;
};

// Tasks Alpha, Beta and Gamma in the team edition's grid; resources made in the order Cid, Ann (Clerk), Bob;
// the assignment list bound to its view and to the grid, as the command module binds it.
class AssignmentListTest : public ::testing::Test {
protected:
    // The order matters: the views and the list are built on the grid's parts, and the resources
    // are made before the counter listens, so they are not counted. The list must know its view
    // and its grid before RefreshList fills it. The fixed size leaves free space below the few
    // rows, which the double-click test relies on.
    AssignmentListTest()
        : grid({"Alpha", "Beta", "Gamma"}, true), taskView(*grid.controller),
          list(grid.modelSignals, grid.h.prompter, true) {
        Resource("Cid");
        Resource("Ann")->SetJobTitle("Clerk");
        Resource("Bob");
        list.SetAssignmentView(&view);
        list.SetTaskGrid(grid.controller.get(), &taskView);
        grid.controller->AddFocusListener(&list);
        grid.h.kernel.AddListener(&counter);
        list.RefreshList();
        view.resize(200, 300);
    }
    // The listeners are taken off here, while the members still exist. Members are destroyed in
    // reverse order, counter and list before the grid that owns the kernel, which would otherwise
    // be left with pointers to destroyed objects.
    ~AssignmentListTest() override {
        grid.h.kernel.RemoveListener(&counter);
        grid.controller->RemoveFocusListener(&list);
    }

    ITMResourceManager& Resources() { return *grid.h.kernel.GetResourceManager(); }
    ITMAssignmentManager& Assignments() { return *grid.h.kernel.GetAssignmentManager(); }
    // Finds the resource or makes it, so the call also serves to add one in the middle of a test.
    // A misspelt name therefore does not fail here but adds a row to the list.
    ITMResource* Resource(const std::string& name) {
        for (int i = 0; i < Resources().GetCount(); ++i) {
            if (Resources().GetResource(i)->GetName() == name) {
                return Resources().GetResource(i);
            }
        }
        ITMResource* resource = Resources().CreateResource();
        resource->SetName(name);
        Resources().NotifyResourceAdded(resource);
        return resource;
    }
    // A name the grid does not show gives a negative row; it is passed on as record -1 and never
    // turned into a record number.
    ITMTask* Task(const std::string& name) { return grid.Task(grid.RowOf(name) >= 0 ? RecordOf(name) : -1); }
    // Rows follow the grid's display order and records the model's, so a row number must be
    // converted before it is used to fetch a task.
    int RecordOf(const std::string& name) { return grid.Model().RecordOfRow(grid.RowOf(name)); }
    // Asks the kernel's manager and not the list, so a tick drawn wrongly cannot make an
    // assignment look real.
    bool Assigned(const std::string& task, const std::string& resource) {
        return Assignments().IsAssigned(Task(task), Resource(resource));
    }
    void Assign(const std::string& task, const std::string& resource) {
        Assignments().Assign(Task(task), Resource(resource));
    }
    // Selects the tasks (the last one focused), or focuses the one task with nothing selected.
    void SelectTasks(const std::vector<std::string>& names) {
        grid.controller->ClearFocusAndSelection();
        for (const std::string& name : names) {
            grid.controller->FocusRowByUser(grid.RowOf(name), true, false);
        }
    }
    void FocusTaskOnly(const std::string& name) {
        grid.controller->ClearFocusAndSelection();
        // Moves the focus by program after clearing the selection, so the focused task is not also
        // a selected one; the toggle cases tell these two states apart.
        grid.controller->FocusRow(grid.RowOf(name));
    }
    // Goes by the resource's id and is worked out at each call, because a row number is out of
    // date once a resource is added, deleted or sorted elsewhere.
    int RowOfResource(const std::string& name) { return list.DataSource().RowOfId(Resource(name)->GetId()); }
    void FocusResource(const std::string& name) { view.FocusRow(RowOfResource(name)); }
    // Reads the displayed text in row order, so a job title is included, as in "Ann (Clerk)";
    // TickedNames below gives the plain resource names.
    std::vector<std::string> ListNames() {
        std::vector<std::string> names;
        for (int row = 0; row < list.DataSource().rowCount(); ++row) {
            names.push_back(
                list.DataSource()
                    .data(list.DataSource().index(row, TTMAssignmentDataSource::ColumnName), Qt::DisplayRole)
                    .toString()
                    .toStdString());
        }
        return names;
    }
    std::vector<std::string> TickedNames() {
        std::vector<std::string> names;
        for (int row = 0; row < list.DataSource().rowCount(); ++row) {
            if (list.DataSource().IsExists(row)) {
                names.push_back(list.DataSource().ResourceAt(row)->GetName());
            }
        }
        return names;
    }
    // Builds drag data of the given type with a line feed after each id, the last one too: the ids
    // a and b become "a\nb\n". The type decides whether the ids mean tasks or resources.
    std::unique_ptr<QMimeData> Ids(const char* type, const std::vector<std::string>& ids) {
        auto data = std::make_unique<QMimeData>();
        QByteArray bytes;
        for (const std::string& id : ids) {
            bytes.append(QByteArray::fromStdString(id)).append('\n');
        }
        data->setData(QString::fromLatin1(type), bytes);
        return data;
    }

    TaskGridFixture grid;
    TaskGridView taskView;
    AssignmentListView view;
    TTMAssignmentListController list;
    BatchCounter counter;
};

TEST_F(AssignmentListTest, RowsAreSortedByDisplayNameAndTheFocusedTasksResourcesTickedAndBold) {
    Assign("Beta", "Bob");
    FocusTaskOnly("Beta");
    // The fixture made them in the order Cid, Ann, Bob, so this order can only come from sorting.
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Ann (Clerk)", "Bob", "Cid"}));
    EXPECT_EQ(TickedNames(), std::vector<std::string>{"Bob"});

    TTMAssignmentDataSource& rows = list.DataSource();
    const int bob = RowOfResource("Bob");
    const int ann = RowOfResource("Ann");
    EXPECT_EQ(rows.data(rows.index(bob, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(rows.data(rows.index(ann, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_TRUE(rows.data(rows.index(bob, 1), Qt::FontRole).value<QFont>().bold());
    // An unticked row gives no font at all, which leaves the view's normal one in use; only ticked
    // rows carry a bold font.
    EXPECT_FALSE(rows.data(rows.index(ann, 1), Qt::FontRole).isValid());
    // The state is put into words because a screen reader cannot convey the bold type or the drawn
    // tick.
    EXPECT_EQ(rows.data(rows.index(bob, 0), Qt::AccessibleTextRole).toString(), QStringLiteral("Bob, assigned"));
    EXPECT_EQ(rows.data(rows.index(ann, 0), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Ann (Clerk), not assigned"));

    // The tick column keeps its narrow width beside the names.
    view.show();
    EXPECT_EQ(view.columnWidth(0), AssignmentListView::kTickWidth);

    // A screen reader finds the same rows, in the same order, with the ticks as checked states.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 3);
    // The accessible table must use the same row numbers as the model. Bob and Ann are a ticked
    // and an unticked row, so a state that is constant or shifted by one row fails for at least
    // one of them.
    for (const auto& [name, row, checked] : {std::tuple{"Bob", bob, true}, std::tuple{"Ann", ann, false}}) {
        QAccessibleInterface* tick = table->tableInterface()->cellAt(row, 0);
        ASSERT_NE(tick, nullptr) << name;
        EXPECT_EQ(tick->state().checked, checked) << name;
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 1);
        ASSERT_NE(cell, nullptr) << name;
        EXPECT_TRUE(cell->text(QAccessible::Name).startsWith(QString::fromLatin1(name))) << name;
    }
}

// The focused task decides whether the focused resource is given or taken, for every selected task.
struct ToggleCase {
    const char* name;
    std::vector<std::string> assignedBefore; // tasks Ann is assigned to
    std::vector<std::string> selected;       // empty: Gamma focused alone
    std::vector<bool> afterAlphaBetaGamma;
};

class AssignmentToggle : public AssignmentListTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(AssignmentToggle, FocusedTaskDecidesForAllSelectedInOneBatch) {
    const ToggleCase& c = GetParam();
    for (const std::string& task : c.assignedBefore) {
        Assign(task, "Ann");
    }
    // Gamma is the focused task in every case: it comes last in the selections that are made and
    // is focused alone otherwise. That keeps the deciding task the same throughout.
    if (c.selected.empty()) {
        FocusTaskOnly("Gamma");
    } else {
        SelectTasks(c.selected);
    }
    FocusResource("Ann");
    // Taken after the setup, whose own assignments may count as batches.
    const int batches = counter.batches;
    list.ToggleAssignment();
    EXPECT_EQ(counter.batches, batches + 1);
    EXPECT_EQ((std::vector<bool>{Assigned("Alpha", "Ann"), Assigned("Beta", "Ann"), Assigned("Gamma", "Ann")}),
              c.afterAlphaBetaGamma);
    // No task ends with Ann twice.
    for (const char* task : {"Alpha", "Beta", "Gamma"}) {
        std::vector<ITMResource*> resources;
        Assignments().GetResourcesOfTask(Task(task), resources);
        // Giving Ann to a task that already has her must not create a second assignment.
        // IsAssigned would answer true for one or two alike, so the resources are counted.
        EXPECT_LE(resources.size(), 1U) << task;
    }
}

// Case names become part of the test names, so they must be unique and made of letters, digits and
// underscores. In UnselectedTaskLeftAlone, Alpha keeps Ann although she is given to Beta and
// Gamma: focused Gamma lacks her, and Alpha is not selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssignmentToggle,
    ::testing::Values(
        // Gamma (focused) has Ann: she leaves every selected task that has her; Beta never had her.
        ToggleCase{
            "FocusedAssignedRemovesFromEach", {"Alpha", "Gamma"}, {"Alpha", "Beta", "Gamma"}, {false, false, false}},
        // Gamma has no Ann: all selected get her, Beta keeps its one assignment.
        ToggleCase{"FocusedUnassignedAssignsAll", {"Beta"}, {"Alpha", "Beta", "Gamma"}, {true, true, true}},
        // Only the selected tasks are touched.
        ToggleCase{"UnselectedTaskLeftAlone", {"Alpha"}, {"Beta", "Gamma"}, {true, true, true}},
        // Nothing selected: the focused task alone, both ways.
        ToggleCase{"NoSelectionAssignsFocused", {}, {}, {false, false, true}},
        ToggleCase{"NoSelectionRemovesFromFocused", {"Alpha", "Gamma"}, {}, {true, false, false}}),
    [](const ::testing::TestParamInfo<ToggleCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(AssignmentListTest, SpaceAndAClickOnTheTickToggleButAClickOnTheNameDoesNot) {
    FocusTaskOnly("Alpha");
    view.show();
    FocusResource("Bob");
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_TRUE(Assigned("Alpha", "Bob"));
    // Return does the same as Space and so takes back the assignment just made.
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_FALSE(Assigned("Alpha", "Bob"));

    const int cid = RowOfResource("Cid");
    // The clicks go to the viewport, whose coordinates visualRect uses. Column 0 is the tick and
    // column 1 the name.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(cid, 0)).center());
    EXPECT_TRUE(Assigned("Alpha", "Cid"));
    // The click has to move the focus too, or later commands would act on Bob, who was focused
    // before.
    EXPECT_EQ(list.GetFocusedResource(), Resource("Cid"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(cid, 1)).center());
    EXPECT_TRUE(Assigned("Alpha", "Cid"));
    // A right click on the tick itself must change nothing; the assignment made by the left click
    // is still there.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.visualRect(view.model()->index(cid, 0)).center());
    EXPECT_TRUE(Assigned("Alpha", "Cid"));
}

TEST_F(AssignmentListTest, NothingIsTickedOrToggledWhileTheGridShowsItsResourcesLevel) {
    bool taskLevel = true;
    // The function reads the local variable at each call, so changing taskLevel later switches the
    // level without setting the function again.
    grid.controller->SetTaskViewActive([&taskLevel] { return taskLevel; });
    Assign("Alpha", "Ann");
    taskLevel = false;
    FocusTaskOnly("Alpha");
    // The grid still has a focused row, but at this level it does not count as a task. With no
    // current task there is nothing to tick, and the toggle below does nothing even though a
    // resource is focused.
    EXPECT_EQ(list.CurrentTask(), nullptr);
    EXPECT_TRUE(TickedNames().empty());
    FocusResource("Bob");
    list.ToggleAssignment();
    EXPECT_FALSE(Assigned("Alpha", "Bob"));

    taskLevel = true;
    // Changing the variable notifies nobody, so the list is told by hand, as the grid would tell
    // it when its level changes.
    list.FocusedTaskChanged(grid.controller->GetFocusedTask());
    EXPECT_EQ(list.CurrentTask(), Task("Alpha"));
    EXPECT_EQ(TickedNames(), std::vector<std::string>{"Ann"});
}

TEST_F(AssignmentListTest, RowsAreReadAgainOnlyForTheCurrentTasksChangesAndOnceAfterABatch) {
    Assign("Alpha", "Ann");
    Assign("Beta", "Ann");
    FocusTaskOnly("Alpha");
    // Connected after the setup, so the count starts at zero and covers only the changes below.
    QSignalSpy reads(&list.DataSource(), &TTMAssignmentDataSource::rowsRead);

    // Another task's assignment going: nothing to show.
    Assignments().Unassign(Task("Beta"), Resource("Ann"));
    // Beta is not the current task; reading the rows again for it would be wasted work, and no
    // refresh may be left waiting either.
    EXPECT_EQ(reads.count(), 0);
    EXPECT_FALSE(list.PendingRefresh());
    // The current task's: read again once it is gone.
    Assignments().Unassign(Task("Alpha"), Resource("Ann"));
    // One read for one change. Reading must come after the assignment has gone, or the list would
    // still show the tick.
    EXPECT_EQ(reads.count(), 1);
    EXPECT_FALSE(list.PendingRefresh());
    Assign("Alpha", "Bob");
    EXPECT_EQ(reads.count(), 2);
    Assign("Beta", "Bob");
    EXPECT_EQ(reads.count(), 2);

    // Inside a batch nothing is read; its end reads everything once, the new resource included.
    {
        ScopedUpdate batch(grid.h.kernel);
        Resource("Dan");
        Assign("Alpha", "Cid");
        // Dan already exists in the kernel, but the list keeps its three old rows until the batch
        // ends. Reading after every change would be costly for large updates and would show states
        // that are only half done.
        EXPECT_EQ(list.DataSource().rowCount(), 3);
        EXPECT_EQ(reads.count(), 2);
    }
    // The batch ended with the block. Two changes cost a single read, from 2 to 3, and Dan brings
    // the rows to 4.
    EXPECT_EQ(reads.count(), 3);
    EXPECT_EQ(list.DataSource().rowCount(), 4);
}

TEST_F(AssignmentListTest, TheFocusedResourceStaysFocusedWhenTheRowsAreReadAgain) {
    FocusTaskOnly("Alpha");
    FocusResource("Cid");
    Resource("Abe"); // sorts first: every row moves down
    // The focus follows the resource and not the row number: Cid moves from row 2 to row 3, and
    // keeping row 2 would put the focus on Bob.
    EXPECT_EQ(list.GetFocusedResource(), Resource("Cid"));
}

TEST_F(AssignmentListTest, OnlyTaskRowsFromTheTaskGridMayBeDroppedOnTheList) {
    auto tasks = Ids(TaskGridView::kTaskIdsMimeType, {Task("Alpha")->GetId()});
    auto resources = Ids(TTMAssignmentDataSource::kResourceIdsMimeType, {Resource("Ann")->GetId()});
    QWidget elsewhere;
    // The source of a drag can be the view or its viewport, so both are accepted. A null source is
    // what Qt gives for drags from another program, and it is refused like any other widget, even
    // when the data type fits.
    EXPECT_TRUE(list.ListAcceptsDrop(*tasks, &taskView));
    EXPECT_TRUE(list.ListAcceptsDrop(*tasks, taskView.viewport()));
    EXPECT_FALSE(list.ListAcceptsDrop(*tasks, &elsewhere));
    EXPECT_FALSE(list.ListAcceptsDrop(*tasks, nullptr));
    EXPECT_FALSE(list.ListAcceptsDrop(*tasks, view.viewport()));
    // The right source is not enough: the data must hold task ids too.
    EXPECT_FALSE(list.ListAcceptsDrop(*resources, &taskView));

    // The dropped tasks are the grid's selection, given to the resource under the drop in one batch.
    SelectTasks({"Alpha", "Gamma"});
    // Gamma has Bob beforehand, so the drop meets one task that needs the assignment and one that
    // already has it.
    Assign("Gamma", "Bob");
    FocusResource("Bob");
    // The drop itself checks the source again and does not rely on an earlier ListAcceptsDrop;
    // from a foreign widget it changes nothing.
    list.ListDropped(*tasks, &elsewhere);
    EXPECT_FALSE(Assigned("Alpha", "Bob"));
    const int batches = counter.batches;
    list.ListDropped(*tasks, taskView.viewport());
    EXPECT_EQ(counter.batches, batches + 1);
    EXPECT_TRUE(Assigned("Alpha", "Bob"));
    EXPECT_FALSE(Assigned("Beta", "Bob"));
    EXPECT_TRUE(Assigned("Gamma", "Bob"));
    // Alpha and Gamma with Bob once each. A repeated assignment for Gamma would make it three.
    EXPECT_EQ(Assignments().GetCount(), 2);
}

TEST_F(AssignmentListTest, AResourceDraggedFromTheListIsAssignedToTheTaskItIsDroppedOn) {
    auto resources = Ids(TTMAssignmentDataSource::kResourceIdsMimeType, {Resource("Ann")->GetId()});
    auto tasks = Ids(TaskGridView::kTaskIdsMimeType, {Task("Alpha")->GetId()});
    EXPECT_TRUE(list.TaskGridAcceptsDrop(*resources, view.viewport()));
    // The grid's own rows, and resources from anywhere else, are not dropped on it.
    EXPECT_FALSE(list.TaskGridAcceptsDrop(*tasks, taskView.viewport()));
    EXPECT_FALSE(list.TaskGridAcceptsDrop(*resources, taskView.viewport()));
    EXPECT_FALSE(list.TaskGridAcceptsDrop(*resources, nullptr));

    // The focus is put on a task other than the target, so the checks below tell a drop on Beta
    // from an assignment to the focused task.
    FocusTaskOnly("Alpha");
    const int batches = counter.batches;
    list.DroppedOnTask(*resources, view.viewport(), Task("Beta"));
    EXPECT_EQ(counter.batches, batches + 1);
    EXPECT_TRUE(Assigned("Beta", "Ann"));
    EXPECT_FALSE(Assigned("Alpha", "Ann"));
    // Dropping the same resource again is harmless: the one assignment stays the only one.
    list.DroppedOnTask(*resources, view.viewport(), Task("Beta"));
    EXPECT_EQ(Assignments().GetCount(), 1);
    // Resource ids that claim to come from the grid are refused at the drop as well, as
    // TaskGridAcceptsDrop refused them above.
    list.DroppedOnTask(*resources, &taskView, Task("Gamma"));
    EXPECT_FALSE(Assigned("Gamma", "Ann"));
}

TEST_F(AssignmentListTest, TheTaskGridTakesDropsOnlyWhereItsTargetAcceptsThem) {
    // The viewport and not the view receives drop events, so its flag decides. Without a target
    // the grid must refuse drops outright, and taking the target away must bring that back.
    EXPECT_FALSE(taskView.viewport()->acceptDrops());
    taskView.SetDropTarget(&list);
    EXPECT_TRUE(taskView.viewport()->acceptDrops());
    taskView.SetDropTarget(nullptr);
    EXPECT_FALSE(taskView.viewport()->acceptDrops());
}

// What the list's commands allow: team edition, the grid's task level, a focused row, selected rows.
struct EnablingCase {
    const char* name;
    bool team;
    bool taskLevel;
    bool focusedRow;
    bool newResource;
    bool changeResource;
    bool sendToDoList;
};

class AssignmentListEnabling : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(AssignmentListEnabling, FollowsEditionLevelAndRows) {
    const EnablingCase& c = GetParam();
    // Builds its own grid and list because the edition is fixed when the list is constructed, and
    // the fixture above is always the team edition.
    TaskGridFixture grid({"Alpha"}, true);
    bool taskLevel = c.taskLevel;
    grid.controller->SetTaskViewActive([&taskLevel] { return taskLevel; });
    // Ann has to be there before the list is connected, so that row 0 exists for the cases that
    // focus it.
    ITMResource* ann = grid.h.kernel.GetResourceManager()->CreateResource();
    ann->SetName("Ann");
    TTMAssignmentListController list(grid.modelSignals, grid.h.prompter, c.team);
    AssignmentListView view;
    list.SetAssignmentView(&view);
    // No task view is passed, since nothing is dragged here and only the grid's controller
    // matters.
    list.SetTaskGrid(grid.controller.get(), nullptr);
    if (c.focusedRow) {
        view.FocusRow(0);
    }
    EXPECT_EQ(list.CanNewResource(), c.newResource);
    EXPECT_EQ(list.CanChangeResource(), c.changeResource);
    EXPECT_EQ(list.CanSendToDoList(), c.sendToDoList);
}

// A new resource needs the team edition and the task level but no row; changing one and sending
// its to-do list need a focused row as well. TeamNoRow therefore allows only the first, while
// ResourcesLevel and Organizer allow nothing although a row is focused.
INSTANTIATE_TEST_SUITE_P(Cases, AssignmentListEnabling,
                         ::testing::Values(EnablingCase{"TeamWithRow", true, true, true, true, true, true},
                                           EnablingCase{"TeamNoRow", true, true, false, true, false, false},
                                           EnablingCase{"ResourcesLevel", true, false, true, false, false, false},
                                           EnablingCase{"Organizer", false, true, true, false, false, false}),
                         [](const ::testing::TestParamInfo<EnablingCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(AssignmentListTest, DeleteAsksForTheFocusedResourceAloneAndTakesItsAssignments) {
    Assign("Alpha", "Bob");
    Assign("Beta", "Cid");
    FocusTaskOnly("Alpha");
    view.FocusRow(RowOfResource("Cid"));
    // Ann is added to the selection and Bob then made the current row, so selection and focus
    // differ. Deleting by selection would take Ann along, and the test would see it.
    view.selectionModel()->select(view.model()->index(RowOfResource("Ann"), 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->setCurrentIndex(view.model()->index(RowOfResource("Bob"), 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);

    grid.h.prompter.SetNextAnswer(false);
    list.DeleteFocusedResource();
    // After a refusal nothing may be gone. Exactly one question is expected, and its text names
    // Bob, so the user can see which resource is meant.
    EXPECT_EQ(Resources().GetCount(), 3);
    ASSERT_EQ(grid.h.prompter.Texts().size(), 1U);
    EXPECT_EQ(grid.h.prompter.Texts().back(), "Are you sure you want to delete this resource?\n'Bob'");

    grid.h.prompter.SetNextAnswer(true);
    list.DeleteFocusedResource();
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Ann (Clerk)", "Cid"}));
    // Of the two assignments Bob's went with him and Cid's to Beta remains. Alpha is still focused
    // and has lost its only resource, so no row is ticked.
    EXPECT_EQ(Assignments().GetCount(), 1);
    EXPECT_TRUE(TickedNames().empty());
}

TEST_F(AssignmentListTest, DoubleClickAddsOnEmptySpaceAndEditsTheFocusedResource) {
    FakeEditor editor(Resources());
    list.SetEditController(&editor);
    view.show();
    // Row -1 means no focused row, so the double click starts without a resource it could edit.
    view.FocusRow(-1);
    // The view is 300 pixels high and holds three rows, so a point at height 290 lies below the
    // last one.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(50, 290));
    EXPECT_EQ(editor.created, 1);
    // The new resource gets the focus, ready for the next command, although the list was read
    // again to include it.
    EXPECT_EQ(list.GetFocusedResource(), Resource("Zoe"));

    // The name column is used because a click in column 0 would also toggle the tick.
    const QPoint bob = view.visualRect(view.model()->index(RowOfResource("Bob"), 1)).center();
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, bob);
    EXPECT_EQ(editor.edited, std::vector<std::string>{"Bob"});
    EXPECT_EQ(list.GetFocusedResource(), Resource("Bob"));
}

} // namespace
} // namespace listora::test
