/*
 * Exercises changes to the category tree: moving among siblings, indenting, outdenting, sorting,
 * re-parenting, counting and deleting, the last also with the questions asked beforehand. Most
 * tests build a small tree by path, make the change and then compare two things: Shape(), which
 * writes children in brackets after their parent, and the event log. Adding a category leaves no
 * log entry, so the log starts with the change itself. The deletion tests feed prepared answers to
 * the prompter and compare the questions it was asked.
 */
#include "category_test_support.h"

#include "core/itm_kernel_listener.h"
#include "model/category_deletion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::test::CategoryEventLog;
using listora::test::CategoryModel;
using Log = std::vector<std::string>;

class CategoryChangeTest : public ::testing::Test, protected CategoryModel {
protected:
    // The log is declared further down but already exists here, since the constructor's body runs
    // after all members are built. The model is a base class, so categories is ready before the
    // log that uses it.
    CategoryChangeTest() { categories.AddCategoryListener(&events); }

    CategoryEventLog events{categories};
};

TEST_F(CategoryChangeTest, MovingChildrenUpAndDownExchangesNeighbours) {
    for (const char* name : {"A", "B", "C", "D"}) {
        Add(name);
    }
    ITMCategory* root = categories.GetRoot();

    root->MoveChildUp(2);
    EXPECT_EQ(Shape(), "A C B D");
    root->MoveChildDown(0);
    EXPECT_EQ(Shape(), "C A B D");
    // D stands at 3, so the log shows "Moved Root 3 2": a category moved through its own method is
    // reported as a move within its parent.
    At("D")->MoveUp();
    EXPECT_EQ(Shape(), "C A D B");
    At("C")->MoveDown();
    EXPECT_EQ(Shape(), "A C D B");
    // The ends do not move further; the root has nothing to move within.
    root->MoveChildUp(0);
    root->MoveChildDown(3);
    root->MoveUp();
    EXPECT_EQ(Shape(), "A C D B");
    EXPECT_EQ(events.log, (Log{"Moved Root 2 1", "Moved Root 0 1", "Moved Root 3 2", "Moved Root 0 1"}));
    // Every child must know its own place. A stored index that was not updated after an exchange
    // would show up here.
    for (std::int32_t i = 0; i < root->GetChildCount(); ++i) {
        EXPECT_EQ(root->GetChild(i)->GetIndex(), i);
    }
}

TEST_F(CategoryChangeTest, MoveChildTakesTheChildAtTheLargerIndexToTheSmallerOne) {
    for (const char* name : {"A", "B", "C", "D"}) {
        Add(name);
    }
    ITMCategory* root = categories.GetRoot();
    root->MoveChild(3, 1);
    EXPECT_EQ(Shape(), "A D B C");
    // The list is A D B C, and the child at 2, B, goes to 0: B A D C. The smaller index is always
    // the target, so A is not carried to 2, which would give D B A C. The event still shows the
    // indexes as they were passed in.
    root->MoveChild(0, 2);
    EXPECT_EQ(Shape(), "B A D C");
    // Four children take the indexes 0 to 3, so 4 and -1 are refused, without an event.
    root->MoveChild(0, 4);
    root->MoveChild(-1, 0);
    EXPECT_EQ(Shape(), "B A D C");
    EXPECT_EQ(events.log, (Log{"Moved Root 3 1", "Moved Root 0 2"}));
}

TEST_F(CategoryChangeTest, IndentMakesTheCategoryTheLastChildOfItsPreviousSibling) {
    Add("A");
    Add("A/A1");
    Add("B");
    Add("B/B1");
    Add("C");

    // B becomes A's last child and takes B1 along. C closes the gap and goes from index 2 to 1.
    At("B")->Indent();
    EXPECT_EQ(Shape(), "A(A1 B(B1)) C");
    EXPECT_EQ(events.log, (Log{"CategoriesMoved B"}));
    EXPECT_EQ(At("A/B")->GetIndex(), 1);
    EXPECT_EQ(At("C")->GetIndex(), 1);
    // The key has five digits for each level, counted from 1: 00001 for A, 00002 for B as A's
    // second child and 00001 for B1. It shows that the keys of the levels below a moved category
    // are renewed too.
    EXPECT_EQ(static_cast<TTMCategory*>(At("A/B/B1"))->GetSortKey(), "000010000200001");
}

TEST_F(CategoryChangeTest, OutdentPlacesTheCategoryRightAfterItsFormerParent) {
    Add("A");
    Add("A/B");
    Add("A/B/B1");
    Add("A/B/B2");
    Add("A/B/B3");
    Add("A/B/B3/Deep");
    Add("A/B/B4");
    Add("A/C");

    // B3 leaves from between B2 and B4 and lands right behind B, with Deep still below it. B4
    // stays with B and moves from index 3 to 2, while C makes room and goes from 1 to 2.
    At("A/B/B3")->Outdent();
    EXPECT_EQ(Shape(), "A(B(B1 B2 B4) B3(Deep) C)");
    EXPECT_EQ(events.log, (Log{"Outdented B3"}));
    EXPECT_EQ(At("A/B3")->GetIndex(), 1);
    EXPECT_EQ(At("A/C")->GetIndex(), 2);
    EXPECT_EQ(At("A/B/B4")->GetIndex(), 2);
}

TEST_F(CategoryChangeTest, RefusedMovesChangeNothingAndTellNobody) {
    Add("A");
    Add("A/A1");
    Add("B");
    const std::string before = Shape();

    At("A")->Indent();    // first child
    At("A/A1")->Indent(); // first child below A
    At("B")->Outdent();   // top level
    categories.GetRoot()->Outdent();
    categories.GetRoot()->Indent();
    EXPECT_EQ(Shape(), before);
    EXPECT_TRUE(events.log.empty());
}

TEST_F(CategoryChangeTest, SortChildrenIgnoresLetterCaseAndKeepsGrandchildrenInOrder) {
    Add("P");
    Add("P/cherry");
    Add("P/apple");
    Add("P/Banana");
    Add("P/Banana/z");
    Add("P/Banana/a");

    // A plain byte comparison would put Banana first, as capital letters come before small ones.
    // Only one level is sorted, so z and a below Banana keep their order.
    At("P")->SortChildren();
    EXPECT_EQ(Shape(), "P(apple Banana(z a) cherry)");
    EXPECT_EQ(At("P/cherry")->GetIndex(), 2);
    // There is nothing to sort below apple, so no event is sent.
    At("P/apple")->SortChildren();
    EXPECT_EQ(events.log, (Log{"Sorted P"}));
}

TEST_F(CategoryChangeTest, MoveCategoriesToReparentsEachNamedCategory) {
    Add("A");
    Add("A/A1");
    Add("B");
    Add("C");
    Add("Target");
    const std::vector<std::string> ids{At("A")->GetId(), "{no such id}", At("C")->GetId()};

    // The unknown id is passed over and does not stop C from being moved. The event lists the ids
    // as they were given, so observers must expect some that match no category.
    categories.MoveCategoriesTo(ids, At("Target")->GetId());
    EXPECT_EQ(Shape(), "B Target(A(A1) C)");
    EXPECT_EQ(events.log, (Log{"CategoriesMoved A {no such id} C"}));
}

TEST_F(CategoryChangeTest, MoveCategoriesToRefusesTheCategoryItselfItsParentAndItsDescendants) {
    Add("A");
    Add("A/B");
    Add("A/B/C");
    const std::string before = Shape();
    const std::string a = At("A")->GetId();

    // Moving a category below itself or its own descendant would cut that branch off from the root
    // and close it into a ring. Its present parent is refused as well, and the root cannot be
    // moved at all.
    categories.MoveCategoriesTo({a}, At("A/B/C")->GetId());
    categories.MoveCategoriesTo({a}, At("A/B")->GetId());
    categories.MoveCategoriesTo({a}, a);
    categories.MoveCategoriesTo({a}, categories.GetRoot()->GetId());
    categories.MoveCategoriesTo({categories.GetRoot()->GetId()}, a);
    EXPECT_EQ(Shape(), before);
    // Every call named a category, so observers still hear of the (refused) move.
    EXPECT_EQ(events.log.size(), 5u);

    events.log.clear();
    // With an unknown target or an empty list the call ends before any event, unlike the refusals
    // above.
    categories.MoveCategoriesTo({a}, "{unknown parent}");
    categories.MoveCategoriesTo({}, categories.GetRoot()->GetId());
    EXPECT_TRUE(events.log.empty());

    categories.MoveCategoriesTo({At("A/B/C")->GetId()}, categories.GetRoot()->GetId());
    EXPECT_EQ(Shape(), "A(B) C");
}

TEST_F(CategoryChangeTest, DeleteChildDeletesSubCategoriesDeepestFirstWithTheirTasks) {
    Add("Keep");
    Add("Gone");
    Add("Gone/X");
    Add("Gone/X/X1");
    Add("Gone/Y");
    AddTask("kept", At("Keep"));
    AddTask("in gone", At("Gone"));
    AddTask("in x1", At("Gone/X/X1"));
    AddTask("in y", At("Gone/Y"));
    AddTask("no category");
    std::vector<std::string> forgotten;
    categories.SetCategoryForgetter([&forgotten](const std::string& id) { forgotten.push_back(id); });
    // The ids are collected beforehand because the categories no longer exist when the ids are
    // needed.
    const std::vector<std::string> goneIds{At("Gone")->GetId(), At("Gone/X")->GetId(), At("Gone/X/X1")->GetId(),
                                           At("Gone/Y")->GetId()};

    categories.GetRoot()->DeleteChild(1);
    // "Deleting" is told on the way down and "Deleted" on the way back up. Y started at index 1
    // but is reported at 0, because X had already gone. Gone itself comes last, at its index 1.
    EXPECT_EQ(events.log, (Log{"Deleting Gone 1", "Deleting X 0", "Deleting X1 0", "Deleted 0", "Deleted 0",
                               "Deleting Y 0", "Deleted 0", "Deleted 1"}));
    EXPECT_EQ(Shape(), "Keep");
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"kept", "no category"}));
    // The ids are passed on parent first: Gone, X, X1, Y. That differs from the order in which the
    // categories finish being deleted.
    EXPECT_EQ(forgotten, goneIds);
    EXPECT_EQ(categories.GetCount(), 2);
    for (const std::string& id : goneIds) {
        EXPECT_EQ(categories.FindById(id), nullptr);
    }
    // Deleting a child asks nothing. The questions come from ConfirmAndDeleteCategory, so a caller
    // that uses DeleteChild directly has to ask for itself.
    EXPECT_TRUE(kernel.prompter.Messages().empty());
}

TEST_F(CategoryChangeTest, DeleteChildIgnoresAnIndexOutOfRange) {
    Add("A");
    categories.GetRoot()->DeleteChild(1);
    categories.GetRoot()->DeleteChild(-1);
    EXPECT_EQ(Shape(), "A");
    EXPECT_TRUE(events.log.empty());
}

// Puts the batch marks into the log of the category events, which shows whether a deletion falls
// inside or outside the batch.
class BatchLog final : public ITMKernelListener {
public:
    explicit BatchLog(Log& log) : m_log(log) {}
    void OnBeforeSave(listora::Stream*) override {}
    void OnAfterSave(listora::Stream*) override {}
    void OnAfterLoad(listora::Stream*, bool) override {}
    void OnBeginUpdate() override { m_log.push_back("Begin"); }
    void OnEndUpdate() override { m_log.push_back("End"); }

private:
    Log& m_log;
};

TEST_F(CategoryChangeTest, ClearCategoriesDeletesTheTopLevelOneByOneInOneBatch) {
    Add("A");
    Add("A/A1");
    Add("B");
    AddTask("task", At("A/A1"));
    BatchLog batches(events.log);
    kernel.AddListener(&batches);

    categories.ClearCategories();
    EXPECT_EQ(events.log, (Log{"Begin", "Deleting A 0", "Deleting A1 0", "Deleted 0", "Deleted 0", "Deleting B 0",
                               "Deleted 0", "End"}));
    EXPECT_EQ(categories.GetRoot()->GetChildCount(), 0);
    EXPECT_EQ(categories.GetCount(), 1);
    EXPECT_EQ(tasks.GetCount(), 0);
    // Back at zero, so every update begun during the call was also ended.
    EXPECT_EQ(kernel.UpdateCount(), 0);
}

TEST_F(CategoryChangeTest, CountTasksCountsTheSubtreeAndRemembersTheOpenOnes) {
    Add("A");
    Add("A/B");
    Add("A/B/C");
    Add("Other");
    AddTask("a open", At("A"));
    AddTask("b done", At("A/B"), true);
    AddTask("c open", At("A/B/C"));
    AddTask("c done", At("A/B/C"), true);
    AddTask("other", At("Other"));
    AddTask("nowhere");

    const struct {
        const char* path;
        std::int32_t total;
        std::int32_t open;
    } cases[] = {{"A", 4, 2}, {"A/B", 3, 1}, {"A/B/C", 2, 1}, {"Other", 1, 1}};
    for (const auto& c : cases) {
        ITMCategory* category = At(c.path);
        // CountTasks comes first because it works out the open tasks along with the total, and
        // GetOpenTaskCount only gives the remembered number. For A the four tasks are one of its
        // own, one in B and two in C; two of them are done, which leaves 2 open.
        EXPECT_EQ(category->CountTasks(), c.total) << c.path;
        EXPECT_EQ(category->GetOpenTaskCount(), c.open) << c.path;
    }
    // Six tasks exist, but the one without a category is not counted even at the root, so the
    // total is 5.
    EXPECT_EQ(categories.GetRoot()->CountTasks(), 5);
    EXPECT_EQ(categories.GetRoot()->GetOpenTaskCount(), 3);
}

class CategoryDeletionTest : public CategoryChangeTest {
protected:
    static constexpr const char* kSubCategoriesQuestion =
        "The Category has a sub categories.\rAre you sure you want to delete this category and all sub "
        "categories?\r(WARNING!!! All tasks that are linked to this categories will be removed.)";

    static std::string FirstQuestion(const std::string& shownName) {
        return "Are you sure you want to delete this category?\r'" + shownName +
               "'\r(WARNING!!! All tasks that are linked to this category will be removed.)";
    }
};

TEST_F(CategoryDeletionTest, ALeafIsDeletedAfterOneYes) {
    Add("Keep");
    Add("R&D");
    AddTask("research", At("R&D"));
    kernel.prompter.SetNextAnswer(true);

    // The answer has to be queued before this call, as the question is asked and answered within
    // it.
    EXPECT_TRUE(listora::ConfirmAndDeleteCategory(*At("R&D"), kernel.prompter));
    EXPECT_EQ(kernel.prompter.Texts(), (Log{FirstQuestion("R&D")})) << "a message box shows \"&\" as it is";
    EXPECT_EQ(kernel.prompter.Messages()[0].kind, listora::PromptKind::Confirmation);
    EXPECT_EQ(Shape(), "Keep");
    EXPECT_EQ(tasks.GetCount(), 0);
}

TEST_F(CategoryDeletionTest, ACategoryWithSubCategoriesNeedsTwoYes) {
    const struct {
        std::vector<bool> answers;
        Log questions;
        bool deleted;
    } cases[] = {
        {{false}, {FirstQuestion("Parent")}, false},
        {{true, false}, {FirstQuestion("Parent"), kSubCategoriesQuestion}, false},
        {{true, true}, {FirstQuestion("Parent"), kSubCategoriesQuestion}, true},
    };
    for (const auto& c : cases) {
        CategoryModel model;
        model.Add("Parent");
        model.Add("Parent/Child");
        // There is one answer for each expected question. After a first no the second question is
        // never asked, and a no to either leaves both parent and child in place.
        for (const bool answer : c.answers) {
            model.kernel.prompter.SetNextAnswer(answer);
        }
        EXPECT_EQ(listora::ConfirmAndDeleteCategory(*model.At("Parent"), model.kernel.prompter), c.deleted);
        EXPECT_EQ(model.kernel.prompter.Texts(), c.questions);
        EXPECT_EQ(model.Shape(), c.deleted ? "" : "Parent(Child)");
    }
}

TEST_F(CategoryDeletionTest, TheRootIsNeverOfferedForDeletion) {
    Add("A");
    // The root is turned down before any question is asked, so the result is false with no message
    // shown.
    EXPECT_FALSE(listora::ConfirmAndDeleteCategory(*categories.GetRoot(), kernel.prompter));
    EXPECT_TRUE(kernel.prompter.Messages().empty());
    EXPECT_EQ(Shape(), "A");
}

} // namespace
} // namespace listora::test
