/*
 * Checks the category tree of a real manager: how nodes are built, numbered, shown, compared and
 * found, and how a very deep tree is saved, loaded and freed. Tests build trees with Add and then
 * ask the id index, the name lookup and the tree order about the same nodes. Two kinds of position
 * occur: GetIndex and GetChild count siblings below one parent, while GetByIndex counts along the
 * sorted ids of the whole manager. Where silence matters, a CategoryEventLog is registered and its
 * log must stay empty.
 */
#include "category_test_support.h"

#include "core/text_toolkit.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::test::CategoryEventLog;
using listora::test::CategoryModel;

// GoogleTest builds a new fixture for each test, so a test starts with the root alone and no
// listeners.
class CategoryTreeTest : public ::testing::Test, protected CategoryModel {};

// The root counts as a category: with nothing added, GetCount is 1 and the root is entry 0 of the
// id index. The counts in later tests include it too.
TEST_F(CategoryTreeTest, TheManagerStartsWithTheRootAlone) {
    ITMCategory* root = categories.GetRoot();
    EXPECT_EQ(root->GetName(), "Root");
    EXPECT_EQ(root->GetImageIndex(), -1);
    EXPECT_TRUE(root->IsRoot());
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(root->GetLevel(), 0);
    EXPECT_EQ(root->GetIndex(), 0);
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(root->GetManager(), &categories);
    EXPECT_EQ(categories.GetCount(), 1);
    EXPECT_EQ(categories.GetByIndex(0), root);
    EXPECT_EQ(categories.FindById(root->GetId()), root);
    EXPECT_EQ(&categories.GetKernel(), &kernel);
}

// Adding and announcing are separate steps. The category can be found by id as soon as AddChild
// returns, but listeners hear of it when the caller runs NotifyCategoryAdded.
TEST_F(CategoryTreeTest, AddChildAppendsAnUnnamedIndexedCategoryWithoutTellingAnyone) {
    CategoryEventLog events(categories);
    categories.AddCategoryListener(&events);
    ITMCategory* first = Add("First");
    ITMCategory* second = categories.GetRoot()->AddChild();

    EXPECT_EQ(second->GetName(), "");
    EXPECT_EQ(second->GetImageIndex(), 0);
    EXPECT_EQ(second->GetOpenTaskCount(), 0);
    EXPECT_FALSE(second->IsRoot());
    EXPECT_EQ(second->GetParent(), categories.GetRoot());
    EXPECT_EQ(second->GetIndex(), 1);
    EXPECT_EQ(categories.GetRoot()->GetChild(0), first);
    EXPECT_EQ(categories.GetRoot()->GetChild(1), second);
    EXPECT_EQ(categories.GetRoot()->GetChild(2), nullptr);
    EXPECT_EQ(categories.GetRoot()->GetChild(-1), nullptr);
    EXPECT_NE(first->GetId(), second->GetId());
    EXPECT_EQ(categories.FindById(second->GetId()), second);
    EXPECT_EQ(categories.GetCount(), 3);
    EXPECT_TRUE(events.log.empty());

    categories.NotifyCategoryAdded(second);
    categories.NotifyCategoryChanged(first);
    // The double space surrounds the empty name of the second category.
    EXPECT_EQ(events.log, (std::vector<std::string>{"Added  1", "Changed First 0"}));
}

// A key joins the one-based positions on the way down, five digits each: A/A2/A2a is child 1, then
// 2, then 1, which gives 00001, 00002 and 00001 run together. The equal widths let a plain text
// comparison put parents before children and siblings in position order.
TEST_F(CategoryTreeTest, SortKeysNumberEveryLevelBelowTheRootInFiveDigits) {
    Add("A");
    Add("A/A1");
    Add("A/A2");
    Add("A/A2/A2a");
    Add("B");
    const struct {
        const char* path;
        const char* key;
    } cases[] = {
        {"A", "00001"}, {"A/A1", "0000100001"}, {"A/A2", "0000100002"}, {"A/A2/A2a", "000010000200001"}, {"B", "00002"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<TTMCategory*>(At(c.path))->GetSortKey(), c.key) << c.path;
    }
    // The root has no position below a parent, so its key is empty and sorts before the others.
    EXPECT_EQ(static_cast<TTMCategory*>(categories.GetRoot())->GetSortKey(), "");
}

// The 35-character limit applies to the joined ancestors; the leading dots and the category's own
// name are not counted. The long case has 14 + 2 + 17 + 2 + 6 = 41 characters, so the first six,
// "Admini", are dropped. The root is left out of the ancestors, which is why a top-level category
// shows no brackets.
TEST_F(CategoryTreeTest, DisplayPathShowsTheAncestorsBelowTheRoot) {
    Add("Alpha");
    Add("Alpha/Beta");
    Add("Alpha/Beta/Gamma");
    Add("Alpha/Beta/Gamma/D");
    Add("Administration");
    Add("Administration/Quarterly reports");
    Add("Administration/Quarterly reports/Drafts");
    Add("Administration/Quarterly reports/Drafts/Old");
    Add("Abcdefghijklmnop");
    Add("Abcdefghijklmnop/Abcdefghijklmnopq");
    Add("Abcdefghijklmnop/Abcdefghijklmnopq/Leaf");
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"Alpha", "Alpha"},
        {"Alpha/Beta", "Beta    [ Alpha ]"},
        {"Alpha/Beta/Gamma/D", "D    [ Alpha->Beta->Gamma ]"},
        // 41 characters of path: the last 35 stay.
        {"Administration/Quarterly reports/Drafts/Old", "Old    [ ...stration->Quarterly reports->Drafts ]"},
        // Exactly 35 characters stay whole.
        {"Abcdefghijklmnop/Abcdefghijklmnopq/Leaf", "Leaf    [ Abcdefghijklmnop->Abcdefghijklmnopq ]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(At(c.path)->GetDisplayPath(), c.text) << c.path;
    }
    EXPECT_EQ(categories.GetRoot()->GetDisplayPath(), "Root");
}

// Descent is strict: a category is not its own descendant, not even the root. The level counts the
// steps up to the root, so A/B/C is at 3.
TEST_F(CategoryTreeTest, LevelsAndDescentFollowTheParents) {
    ITMCategory* a = Add("A");
    ITMCategory* b = Add("A/B");
    ITMCategory* c = Add("A/B/C");
    ITMCategory* other = Add("Other");
    ITMCategory* root = categories.GetRoot();

    EXPECT_EQ(a->GetLevel(), 1);
    EXPECT_EQ(c->GetLevel(), 3);
    EXPECT_TRUE(c->IsDescendantOf(b));
    EXPECT_TRUE(c->IsDescendantOf(a));
    EXPECT_TRUE(c->IsDescendantOf(root));
    EXPECT_FALSE(c->IsDescendantOf(c));
    EXPECT_FALSE(b->IsDescendantOf(c));
    EXPECT_FALSE(c->IsDescendantOf(other));
    EXPECT_FALSE(c->IsDescendantOf(nullptr));
    EXPECT_FALSE(root->IsDescendantOf(root));
}

// This is the order of a depth-first listing with the root first. The results are checked as
// exactly -1, 0 or 1, so another negative or positive number would fail.
TEST_F(CategoryTreeTest, CompareTreeOrderSortsParentsBeforeChildrenAndSiblingsByPosition) {
    ITMCategory* a = Add("A");
    ITMCategory* a1 = Add("A/A1");
    ITMCategory* a2 = Add("A/A2");
    ITMCategory* a2x = Add("A/A2/X");
    ITMCategory* b = Add("B");
    ITMCategory* root = categories.GetRoot();
    const struct {
        ITMCategory* left;
        ITMCategory* right;
        int order;
    } cases[] = {
        {a, a1, -1}, {a1, a, 1},    {a, a, 0},     {a1, a2, -1}, {a2x, b, -1},
        {b, a2x, 1}, {a2, a2x, -1}, {root, a, -1}, {a, root, 1}, {root, root, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(categories.CompareTreeOrder(c.left, c.right), c.order)
            << c.left->GetName() << " against " << c.right->GetName();
    }

    std::vector<ITMCategory*> shuffled{b, a2x, root, a1, a2, a};
    // std::sort needs a strict weak ordering, so the comparator must be false for equal arguments;
    // testing for less than zero gives that.
    std::sort(shuffled.begin(), shuffled.end(),
              [this](const ITMCategory* x, const ITMCategory* y) { return categories.CompareTreeOrder(x, y) < 0; });
    EXPECT_EQ(shuffled, (std::vector<ITMCategory*>{root, a, a1, a2, a2x, b}));
}

// The search covers nested categories and the root, and it respects case: "work" does not match
// "Work" and becomes a second top-level category at position 1. Creation sends no event, so a
// caller that sees created set to true has to announce the category itself.
TEST_F(CategoryTreeTest, FindOrCreateByNameMatchesExactNamesOrAddsATopLevelCategory) {
    ITMCategory* work = Add("Work");
    ITMCategory* nested = Add("Work/Nested");
    CategoryEventLog events(categories);
    categories.AddCategoryListener(&events);
    // Starts as true so that the first call has to set it to false and cannot pass by leaving it
    // alone.
    bool created = true;

    EXPECT_EQ(categories.FindOrCreateByName("Root", created), categories.GetRoot());
    EXPECT_FALSE(created);
    EXPECT_EQ(categories.FindOrCreateByName("Nested", created), nested);
    EXPECT_FALSE(created);
    EXPECT_EQ(categories.FindOrCreateByName("Work", created), work);
    EXPECT_FALSE(created);

    ITMCategory* fresh = categories.FindOrCreateByName("work", created);
    EXPECT_TRUE(created);
    EXPECT_NE(fresh, work);
    EXPECT_EQ(fresh->GetName(), "work");
    EXPECT_EQ(fresh->GetParent(), categories.GetRoot());
    EXPECT_EQ(fresh->GetIndex(), 1);
    EXPECT_EQ(fresh->GetImageIndex(), 0);
    EXPECT_TRUE(events.log.empty());
}

// Among equal names the smallest id wins, whatever the order of creation. The expected category is
// therefore found by scanning GetByIndex, not by taking the first one added.
TEST_F(CategoryTreeTest, FindOrCreateByNameTakesTheFirstInIdOrderAmongEqualNames) {
    for (int i = 0; i < 20; ++i) {
        Add("Twin");
    }
    ITMCategory* expected = nullptr;
    for (std::int32_t i = 0; i < categories.GetCount() && expected == nullptr; ++i) {
        if (categories.GetByIndex(i)->GetName() == "Twin") {
            expected = categories.GetByIndex(i);
        }
    }
    bool created = true;
    EXPECT_EQ(categories.FindOrCreateByName("Twin", created), expected);
    EXPECT_FALSE(created);
}

// The lookup by name must keep up with changes made through the categories themselves. A stale
// entry would show as a hit on an old name or on a deleted category.
TEST_F(CategoryTreeTest, FindOrCreateByNameFollowsRenamesNewIdsAndDeletions) {
    ITMCategory* home = Add("Home");
    ITMCategory* garden = Add("Home/Garden");
    bool created = false;

    home->SetName("House");
    EXPECT_EQ(categories.FindOrCreateByName("House", created), home);
    EXPECT_FALSE(created);
    // The new id can move Garden to another place in the id index; the lookup by name must still
    // reach it.
    garden->SetId("{00000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(categories.FindOrCreateByName("Garden", created), garden);
    EXPECT_FALSE(created);

    // Garden is the only child, so position 0 removes it; the garden pointer is not used after
    // this.
    home->DeleteChild(0);
    ITMCategory* again = categories.FindOrCreateByName("Garden", created);
    EXPECT_TRUE(created);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->GetParent(), categories.GetRoot());

    ITMCategory* renamedAway = categories.FindOrCreateByName("Home", created);
    EXPECT_TRUE(created) << "the old name of a renamed category is free";
    EXPECT_NE(renamedAway, home);
}

// The 32 entries are 30 top-level categories, C3/Sub and the root, at positions 0 to 31. Ids must
// rise strictly from one entry to the next, which also proves that they are distinct.
TEST_F(CategoryTreeTest, TheIdIndexListsEveryCategoryInIdOrder) {
    std::vector<ITMCategory*> added;
    for (int i = 0; i < 30; ++i) {
        added.push_back(Add("C" + std::to_string(i)));
    }
    added.push_back(Add("C3/Sub"));
    ASSERT_EQ(categories.GetCount(), 32);
    for (std::int32_t i = 0; i + 1 < categories.GetCount(); ++i) {
        EXPECT_LT(categories.GetByIndex(i)->GetId(), categories.GetByIndex(i + 1)->GetId());
    }
    for (ITMCategory* category : added) {
        const std::int32_t index = categories.IndexOfCategory(category);
        ASSERT_GE(index, 0);
        EXPECT_EQ(categories.GetByIndex(index), category);
        EXPECT_EQ(categories.FindById(category->GetId()), category);
    }
    EXPECT_EQ(categories.GetByIndex(32), nullptr);
    EXPECT_EQ(categories.GetByIndex(-1), nullptr);
    EXPECT_EQ(categories.IndexOfCategory(nullptr), -1);
    EXPECT_EQ(categories.FindById(""), nullptr);
    EXPECT_EQ(categories.FindById("{00000000-0000-0000-0000-000000000000}"), nullptr);

    const std::string lowerCase = listora::LowerCaseAscii(added[0]->GetId());
    // Guards the next check: if lowering the case had left the id unchanged, the lookup would find
    // it and prove nothing.
    ASSERT_NE(lowerCase, added[0]->GetId());
    EXPECT_EQ(categories.FindById(lowerCase), nullptr);
}

// SetId stores the letters in upper case, while FindById compares the text as given. The index is
// ordered by id, so a new id must move the entry rather than add one: the old id is gone and the
// count stays at 3, root included.
TEST_F(CategoryTreeTest, SettingAnIdMovesTheCategoryInTheIndex) {
    ITMCategory* moved = Add("Moved");
    ITMCategory* keeper = Add("Keeper");
    const std::string oldId = moved->GetId();
    const std::string newId = "{0F0E0D0C-0B0A-0908-0706-050403020100}";

    moved->SetId("{0f0e0d0c-0b0a-0908-0706-050403020100}");
    EXPECT_EQ(moved->GetId(), newId);
    EXPECT_EQ(categories.FindById(newId), moved);
    EXPECT_EQ(categories.FindById(oldId), nullptr);
    EXPECT_EQ(categories.GetCount(), 3);
    EXPECT_EQ(categories.GetByIndex(categories.IndexOfCategory(moved)), moved);

    // An id that another category holds stays with it; the newcomer gets a fresh one.
    keeper->SetId(newId);
    EXPECT_NE(keeper->GetId(), newId);
    EXPECT_EQ(categories.FindById(newId), moved);
    EXPECT_EQ(categories.FindById(keeper->GetId()), keeper);
    EXPECT_EQ(categories.GetCount(), 3);
}

// The starting category is left out, and the vector is replaced, not appended to: "left over"
// disappears in the first call, and the leaf D empties the list. A branch is finished before its
// sibling starts, so C comes before D.
TEST_F(CategoryTreeTest, CollectSubtreeIdsListsDescendantsDepthFirst) {
    ITMCategory* a = Add("A");
    ITMCategory* b = Add("A/B");
    ITMCategory* c = Add("A/B/C");
    ITMCategory* d = Add("A/D");
    Add("Elsewhere");
    std::vector<std::string> ids{"left over"};

    categories.CollectSubtreeIds(a, ids);
    EXPECT_EQ(ids, (std::vector<std::string>{b->GetId(), c->GetId(), d->GetId()}));
    categories.CollectSubtreeIds(d, ids);
    EXPECT_TRUE(ids.empty());
    categories.CollectSubtreeIds(categories.GetRoot(), ids);
    EXPECT_EQ(ids.size(), 5u);
}

// The first argument picks the view: expanding the category in view 1 leaves it collapsed in view
// 0.
TEST_F(CategoryTreeTest, ExpandedStatesAreKeptPerView) {
    ITMCategory* a = Add("A");
    EXPECT_FALSE(a->GetExpanded(0));
    a->SetExpanded(1, true);
    EXPECT_FALSE(a->GetExpanded(0));
    EXPECT_TRUE(a->GetExpanded(1));
    a->SetExpanded(1, false);
    EXPECT_FALSE(a->GetExpanded(1));
    a->SetImageIndex(7);
    EXPECT_EQ(a->GetImageIndex(), 7);
}

// Runs f on a thread with a small stack, so work that recursed once per tree level would overflow it.
void OnSmallStack(const std::function<void()>& f) {
    // A failing ASSERT returns from the function it stands in, so OnSmallStack must return void,
    // and such a failure does not stop the calling test.
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    // pthread_create takes a plain function pointer, so the lambda captures nothing and gets f
    // through the void pointer.
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&f)), 0);
    // Waiting here keeps f alive while the thread uses it and lets its checks finish before the
    // test ends.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// 256 KiB spread over 20000 levels is about 13 bytes per level, too little for a call frame each.
// Code that recursed along the chain would crash here.
TEST(CategoryDepthTest, AVeryDeepTreeIsWalkedReadWrittenAndFreedWithoutRecursion) {
    // Being static, it can be used in the lambda below without a capture, even where EXPECT_EQ
    // binds a reference to it.
    static constexpr int kDepth = 20000;
    OnSmallStack([] {
        // The model lives inside the lambda so that its destructor runs on the small stack too.
        CategoryModel model;
        ITMCategory* deepest = model.categories.GetRoot();
        for (int i = 0; i < kDepth; ++i) {
            deepest = deepest->AddChild();
        }
        EXPECT_EQ(deepest->GetLevel(), kDepth);
        // Unnamed ancestors still show their separators; the last 35 characters are ">" and 17 "->".
        std::string separators;
        for (int i = 0; i < 17; ++i) {
            separators += "->";
        }
        // The 19999 unnamed ancestors give 19998 separators, or 39996 characters. Keeping 35, an
        // odd number, cuts through the middle of an arrow.
        EXPECT_EQ(deepest->GetDisplayPath(), "    [ ...>" + separators + " ]");
        std::vector<std::string> ids;
        model.categories.CollectSubtreeIds(model.categories.GetRoot(), ids);
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(kDepth));

        listora::MemoryStream stream;
        TTMArch writer(stream, listora::ArchiveMode::Write);
        model.categories.SaveToArchive(writer);
        // Clearing before the load frees the ids, so the loaded categories can keep the ones in
        // the archive.
        model.categories.ClearCategories();
        EXPECT_EQ(model.categories.GetCount(), 1);

        stream.Seek(0);
        TTMArch reader(stream, listora::ArchiveMode::Read);
        reader.SetVersion(21);
        model.categories.LoadFromArchive(reader);
        EXPECT_EQ(model.categories.GetCount(), kDepth + 1);
        // In a single chain the depth-first list ends with the deepest category, so this one
        // lookup checks both its id and its level after the round trip.
        EXPECT_EQ(model.categories.FindById(ids.back())->GetLevel(), kDepth);
        // The manager's destructor frees this tree.
    });
}

} // namespace
} // namespace listora::test
