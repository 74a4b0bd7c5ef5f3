/*
 * Runs the filter manager through saving, applying, overwriting and deleting presets and clearing
 * everything, and checks both the resulting filters and the order of the events the kernel
 * delivers. Tests share a fixture whose model owns one manager and its work filter; they change
 * the work filter, start an event log, then call the manager. The log starts after the setup so
 * that it holds just the events of the call under test. Two further tests check the structure that
 * maps field keys to condition classes and its use when the fixed category condition is made.
 */
#include "filter_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

using Lines = std::vector<std::string>;

class FilterManagerTest : public testing::Test {
protected:
    FilterModel m_model;
    // Both references point into m_model, so m_model has to stay declared above them; members are
    // initialised in declaration order.
    TTMFilterManager& m_manager = m_model.manager;
    TTMFilterItem& m_work = m_model.Work();
    FakeCategory m_home;

    // A work filter as the user builds it: a category chosen in the tree and a status condition.
    void FilterByStatus(const std::string& key) {
        // The category condition is already in the work filter as a fixed one, so it is looked up,
        // not added. The reference cast throws if the condition is of another class.
        dynamic_cast<TTMFilterItemField_Array&>(*m_work.FindField("FCategory")).Add(m_home.GetId(), "Home");
        // Passing false keeps the fixed category condition and drops the rest, so a second call
        // replaces the earlier FStatus instead of adding another.
        m_work.RemoveFields(false);
        // The caption is derived from the key: "2" is stored as "2" with "s2", the pair the
        // ApplyPreset test looks for.
        m_model.Add<TTMFilterItemField_Array>("FStatus").Add(key, "s" + key);
    }

    std::vector<std::string> PresetNames() const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < m_manager.PresetCount(); ++i) {
            names.push_back(m_manager.GetPreset(i)->GetName());
        }
        return names;
    }
};

TEST_F(FilterManagerTest, StartsWithAWorkFilterAndNoPresets) {
    // A manager built directly gets no fixed condition, so its work filter starts with 0 fields,
    // while the one in FilterModel already has FCategory.
    TTMFilterManager fresh(m_model.kernel, m_model.kernel.context);
    EXPECT_EQ(fresh.PresetCount(), 0);
    ASSERT_NE(fresh.GetWorkItem(), nullptr);
    EXPECT_EQ(fresh.GetWorkItem()->GetName(), "WorkItem");
    EXPECT_EQ(fresh.GetWorkItem()->FieldCount(), 0);
    EXPECT_EQ(fresh.GetWorkItem()->GetManager(), &fresh);
    EXPECT_EQ(fresh.GetPreset(0), nullptr);
    EXPECT_EQ(fresh.GetPreset(-1), nullptr);
    EXPECT_EQ(&fresh.GetKernel(), &m_model.kernel);
}

TEST_F(FilterManagerTest, SaveAsPresetCopiesTheWorkFilterWithoutItsFixedCondition) {
    FilterByStatus("2");
    FilterEventLog log(m_model.kernel);

    EXPECT_EQ(m_manager.SaveAsPreset("Waiting"), 0);
    TTMFilterItem* preset = m_manager.GetPreset(0);
    ASSERT_NE(preset, nullptr);
    // Events are lines of name, space and id. FilterChanged concerns the work filter and has
    // nothing after the space, so the trailing blank belongs in the expected text.
    EXPECT_EQ(log.Take(), (Lines{"Begin", "[", "FilterChanged ", "FilterPresetAdded " + preset->GetId(), "]", "End"}));
    EXPECT_EQ(preset->GetName(), "Waiting");
    EXPECT_NE(preset->GetId(), m_work.GetId());
    ASSERT_EQ(preset->FieldCount(), 1);
    EXPECT_EQ(preset->GetField(0)->GetName(), "FStatus");
    // The work filter has FCategory and the preset lacks it, yet both directions compare equal:
    // fixed conditions are left out of the comparison.
    EXPECT_TRUE(m_work.IsEqual(preset));
    EXPECT_TRUE(preset->IsEqual(&m_work));

    // The return value is the index of the new preset, so the second save gives 1.
    EXPECT_EQ(m_manager.SaveAsPreset("Waiting"), 1) << "names are not checked";
    EXPECT_EQ(PresetNames(), (Lines{"Waiting", "Waiting"}));
    EXPECT_NE(m_manager.GetPreset(0)->GetId(), m_manager.GetPreset(1)->GetId());
}

TEST_F(FilterManagerTest, APresetDoesNotTakeIncludeEmptySoItDiffersFromTheWorkFilter) {
    auto& due = m_model.Add<TTMFilterItemField_Date>("FDueDate");
    due.SetDateMode(dmRelative);
    // The preset takes over the condition but not this flag, which leaves one difference between
    // the two and makes IsEqual false.
    due.SetIncludeEmpty(true);
    m_manager.SaveAsPreset("p");
    EXPECT_FALSE(m_work.IsEqual(m_manager.GetPreset(0)));
}

TEST_F(FilterManagerTest, ApplyPresetReplacesAllButTheCategoryCondition) {
    FilterByStatus("2");
    m_manager.SaveAsPreset("Waiting");
    // The work filter must differ from the preset in two ways, another status and an extra text
    // condition, so that applying has to both replace and remove.
    FilterByStatus("4");
    m_model.Add<TTMFilterItemField_String>("FTaskName").SetText("x");
    FilterEventLog log(m_model.kernel);

    m_manager.ApplyPreset(0);

    EXPECT_EQ(log.Take(), (Lines{"Begin", "[", "FilterChanged ", "FilterChanged ", "]", "End"}));
    // Two fields remain, the fixed category and the status from the preset; FTaskName, which the
    // preset lacks, is gone.
    ASSERT_EQ(m_work.FieldCount(), 2);
    auto& category = dynamic_cast<TTMFilterItemField_Array&>(*m_work.GetField(0));
    EXPECT_TRUE(category.GetFixed());
    EXPECT_TRUE(category.Contains(m_home.GetId()));
    auto& status = dynamic_cast<TTMFilterItemField_Array&>(*m_work.GetField(1));
    EXPECT_EQ(status.GetValues(), (TTMFilterItemField_Array::ValueMap{{"2", "s2"}}));
    EXPECT_TRUE(m_work.IsEqual(m_manager.GetPreset(0)));
}

TEST_F(FilterManagerTest, SavePresetOverwritesItKeepingIdAndName) {
    FilterByStatus("2");
    m_manager.SaveAsPreset("Mine");
    // The pointer is used again after SavePreset, which must therefore fill the existing object
    // and not put a new one in its place.
    TTMFilterItem* preset = m_manager.GetPreset(0);
    const std::string id = preset->GetId();
    FilterByStatus("5");
    FilterEventLog log(m_model.kernel);

    m_manager.SavePreset(0);

    EXPECT_EQ(log.Take(), (Lines{"Begin", "[", "FilterChanged ", "FilterPresetChanged " + id, "]", "End"}));
    EXPECT_EQ(preset->GetId(), id);
    EXPECT_EQ(preset->GetName(), "Mine");
    EXPECT_TRUE(preset->IsEqual(&m_work));
    EXPECT_EQ(preset->FindField("FCategory"), nullptr);
}

TEST_F(FilterManagerTest, DeletePresetAnnouncesItFirstAndMovesLaterPresetsDown) {
    for (const char* name : {"A", "B", "C"}) {
        m_manager.SaveAsPreset(name);
    }
    // The id has to be copied before the delete, since the preset cannot be asked for it
    // afterwards.
    const std::string idA = m_manager.GetPreset(0)->GetId();
    FilterEventLog log(m_model.kernel);

    m_manager.DeletePreset(0);

    EXPECT_EQ(log.Take(), (Lines{"Begin", "[", "FilterPresetDeleted " + idA, "]", "End"}));
    EXPECT_EQ(PresetNames(), (Lines{"B", "C"}));
    // Three presets less one leaves indexes 0 and 1, so 2 is now out of range.
    EXPECT_EQ(m_manager.GetPreset(2), nullptr);
}

TEST_F(FilterManagerTest, IndexesOutOfRangeDoNothing) {
    m_manager.SaveAsPreset("A");
    // Preset "A" was saved without conditions. Giving the work filter a status now means that a
    // wrongly applied preset would show up as a missing FStatus.
    FilterByStatus("1");
    FilterEventLog log(m_model.kernel);
    // With one preset, 0 is the sole valid index, so 1 tests the first position past the end.
    for (const std::int32_t index : {-1, 1, 1000}) {
        m_manager.ApplyPreset(index);
        m_manager.SavePreset(index);
        m_manager.DeletePreset(index);
    }
    // Not even a Begin and End pair is logged, so the index is checked before an update is opened.
    EXPECT_EQ(log.Take(), Lines{});
    EXPECT_EQ(PresetNames(), Lines{"A"});
    EXPECT_FALSE(m_work.IsFieldEmpty("FStatus"));
}

TEST_F(FilterManagerTest, ClearAllDeletesPresetsLastFirstAndClearsTheFixedCondition) {
    FilterByStatus("2");
    m_manager.SaveAsPreset("A");
    m_manager.SaveAsPreset("B");
    const std::string idA = m_manager.GetPreset(0)->GetId();
    const std::string idB = m_manager.GetPreset(1)->GetId();
    FilterEventLog log(m_model.kernel);

    m_manager.ClearAll();

    // Preset "B" at index 1 goes before "A" at index 0, and one Begin and End pair encloses the
    // whole operation.
    EXPECT_EQ(log.Take(), (Lines{"Begin", "[", "FilterPresetDeleted " + idB, "FilterPresetDeleted " + idA,
                                 "FilterChanged ", "]", "End"}));
    EXPECT_EQ(m_manager.PresetCount(), 0);
    // The fixed condition itself survives and just loses its values, so later code can still find
    // FCategory.
    ASSERT_EQ(m_work.FieldCount(), 1);
    EXPECT_TRUE(m_work.GetField(0)->GetFixed());
    EXPECT_TRUE(m_work.GetField(0)->IsEmpty());
}

TEST_F(FilterManagerTest, NestedOperationsDeliverOneBatchAtTheOutermostEnd) {
    FilterEventLog log(m_model.kernel);
    m_model.kernel.BeginUpdate();
    m_manager.SaveAsPreset("A");
    const std::string id = m_manager.GetPreset(0)->GetId();
    m_manager.ApplyPreset(0);
    m_manager.DeletePreset(0);
    // Inside the outer update the inner calls deliver nothing; Begin is logged at once, but the
    // events wait for the matching EndUpdate.
    EXPECT_EQ(log.lines, (Lines{"Begin"}));
    m_model.kernel.EndUpdate();
    // The five events keep the order of the calls: two from saving, two from applying, one from
    // deleting. The added event still arrives although its preset is already gone by then.
    EXPECT_EQ(log.Take(), (Lines{"Begin", "[", "FilterChanged ", "FilterPresetAdded " + id, "FilterChanged ",
                                 "FilterChanged ", "FilterPresetDeleted " + id, "]", "End"}));
}

TEST_F(FilterManagerTest, ProvideValueHandsEverythingToTheInstalledProvider) {
    auto& name = m_model.Add<TTMFilterItemField_String>("FTaskName");
    FakeTask task("t");
    std::vector<std::string> calls;
    m_manager.SetValueProvider([&](TTMFilterManager& manager, const ITMTask* asked, Variant& value,
                                   const ITMFilterItemField& field, const ITMFilterItem& filter) {
        EXPECT_EQ(&manager, &m_manager);
        EXPECT_EQ(asked, &task);
        // The value arrives as Null, and whatever the provider assigns becomes the result of
        // GetValue.
        EXPECT_TRUE(IsNull(value));
        calls.push_back(field.GetName() + " in " + filter.GetName());
        value = std::string("provided");
    });
    EXPECT_EQ(name.GetValue(&task), Variant(std::string("provided")));
    EXPECT_EQ(calls, Lines{"FTaskName in WorkItem"});

    // Without a provider GetValue falls back to Null for this task instead of failing.
    m_manager.SetValueProvider(nullptr);
    EXPECT_TRUE(IsNull(name.GetValue(&task)));
}

TEST_F(FilterManagerTest, ForgetCategoryDropsItFromTheWorkFilter) {
    auto& category = dynamic_cast<TTMFilterItemField_Array&>(*m_work.FindField("FCategory"));
    FakeCategory other;
    category.Add(m_home.GetId(), "Home");
    category.Add(other.GetId(), "Other");
    m_manager.ForgetCategory(m_home.GetId());
    EXPECT_FALSE(category.Contains(m_home.GetId()));
    EXPECT_TRUE(category.Contains(other.GetId()));
    // Passing true removes the fixed condition as well, so category must not be used from here on.
    // The last call then has to cope with a work filter that has no FCategory.
    m_work.RemoveFields(true);
    m_manager.ForgetCategory(other.GetId());
}

TEST(FilterStruct, HoldsTheStandardFieldsInOrderAndFindsKeysIgnoringCase) {
    TestKernel kernel;
    TTMFilterStruct structure(kernel);
    structure.AddStandardEntries();
    const std::vector<std::vector<std::string>> expected = {
        {"FDone", "TTMFilterItemField_Integer", "Completion"},
        {"FStatus", "TTMFilterItemField_Array", "Status"},
        {"FPriority", "TTMFilterItemField_Array", "Priority"},
        {"FAssignment", "TTMFilterItemField_Array", "Assignment"},
        {"FTaskName", "TTMFilterItemField_String", "Name"},
        {"FDueDate", "TTMFilterItemField_Date", "Due Date"},
        {"FDateCreated", "TTMFilterItemField_Date", "Date Created"},
        {"FDateModified", "TTMFilterItemField_Date", "Date Modified"},
        {"FDateOpened", "TTMFilterItemField_Date", "Date Opened"},
        {"FDateCompletted", "TTMFilterItemField_Date", "Date Completted"},
        {"FCategory", "TTMFilterItemField_Array", "Category"},
    };
    // Has to stop the test on a mismatch, because the loop indexes expected by the structure's own
    // count.
    ASSERT_EQ(structure.Count(), static_cast<std::int32_t>(expected.size()));
    for (std::int32_t i = 0; i < structure.Count(); ++i) {
        const ITMFilterStructItem* item = structure.GetItem(i);
        EXPECT_EQ((std::vector<std::string>{item->GetKey(), item->GetFieldClass(), item->GetCaption()}),
                  expected[static_cast<std::size_t>(i)]);
    }
    // Eleven entries occupy 0 to 10, so 11 is the first index past the end.
    EXPECT_EQ(structure.GetItem(11), nullptr);
    EXPECT_EQ(structure.FindByName("fduedate"), structure.GetItem(5));
    // One extra letter is enough to miss: the whole key is compared, not a prefix.
    EXPECT_EQ(structure.FindByName("FDueDates"), nullptr);
}

TEST(FilterStruct, TheKernelsFixedConditionIsOfTheClassTheStructureNames) {
    FilterModel model;
    ASSERT_EQ(model.Work().FieldCount(), 1);
    const ITMFilterItemField* category = model.Work().GetField(0);
    EXPECT_EQ(category->GetName(), "FCategory");
    EXPECT_EQ(category->GetClassName(), "TTMFilterItemField_Array");
    EXPECT_TRUE(category->GetFixed());
    // The class of a fixed condition comes from the structure, so a key it does not hold yields
    // null and adds nothing.
    EXPECT_EQ(model.manager.AddFixedField(model.structure, "FNothing"), nullptr);
}

} // namespace
} // namespace listora::test
