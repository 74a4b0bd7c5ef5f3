/*
 * Runs the same checks on a sample database written in each format version from 1 to 21. Each test
 * writes the sample bytes into a harness folder, opens the file and then loads it; the resulting
 * model is compared with known values, with its own save read back, or with a load of the same
 * bytes plus a tail. The version is the test parameter, and most expectations branch on it: the
 * number in a condition such as v >= 8 is the first format in which that value is expected from
 * the file.
 */
#include "kernel/column_layouts.h"
#include "kernel/database_format.h"
#include "core/itm_category.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "core/itm_task.h"
#include "filter/filter_manager.h"
#include "filter/legacy_filter.h"
#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task_manager.h"
#include "support/database_writer.h"
#include "support/facade_harness.h"

#include <gtest/gtest.h>

#include <cstring>

namespace listora::test {
namespace {

using namespace sample;

// Takes the first four bytes in the machine's own byte order. A file shorter than that gives -1,
// which equals no format version, so the comparison in the caller fails instead of reading past
// the end.
std::int32_t FileVersion(const std::string& path) {
    const std::string bytes = TempDir::ReadFile(path);
    std::int32_t version = -1;
    if (bytes.size() >= 4) {
        std::memcpy(&version, bytes.data(), 4);
    }
    return version;
}

class DatabaseVersionTest : public ::testing::TestWithParam<std::int32_t> {};

// What each format version reads into: the fields it has arrive, those it lacks take the values a new
// item has.
TEST_P(DatabaseVersionTest, ReadsWhatTheFormatHolds) {
    const std::int32_t v = GetParam();
    FacadeHarness h;
    ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(v))));
    // False asks that an old file not be rewritten. Formats below kFirstCurrentDatabaseFormat are
    // converted all the same, which is why the expected file version differs between the two
    // halves of this test.
    ASSERT_TRUE(h.kernel.Load(false));
    EXPECT_TRUE(h.prompter.Messages().empty());
    ASSERT_TRUE(h.kernel.IsOpen());

    const TTMTaskManager& tasks = h.kernel.Tasks();
    ASSERT_EQ(tasks.GetCount(), 2);
    const ITMTask& report = *tasks.GetTask(0);
    const ITMTask& milk = *tasks.GetTask(1);
    EXPECT_EQ(report.GetName(), "Write report");
    EXPECT_EQ(milk.GetName(), "Buy milk");
    EXPECT_EQ(report.GetPriority(), tpHigh);
    EXPECT_EQ(milk.GetCategory(), nullptr);
    EXPECT_TRUE(milk.GetDone());
    EXPECT_EQ(report.GetReminderFile(), "bell.wav");
    EXPECT_EQ(report.GetComplete(), v >= 3 ? 40 : 0);
    EXPECT_EQ(report.GetStatus(), v >= 3 ? tsOpen : tsCreated);
    EXPECT_EQ(report.GetReminderEMail(), v >= 5 ? "ann@example.org" : "");
    const ITMCategory* root = h.kernel.Categories().GetRoot();

    // These formats have expectations of their own and leave the test early, so nothing after this
    // block has to hold for them.
    if (v < kFirstCurrentDatabaseFormat) {
        EXPECT_EQ(milk.GetPriority(), tpLow);
        EXPECT_EQ(report.GetReminderMsgBox(), v < 6); // a new task shows the message box
        // The default category of the empty kernel stays; the old categories come after it.
        ASSERT_EQ(root->GetChildCount(), 3);
        EXPECT_EQ(root->GetChild(1)->GetName(), "Work");
        EXPECT_EQ(root->GetChild(2)->GetImageIndex(), 4);
        EXPECT_EQ(report.GetCategory(), root->GetChild(1));
        // An old file is converted at once.
        EXPECT_EQ(FileVersion(h.DatabasePath()), kDatabaseFormatVersion);
        return;
    }

    EXPECT_EQ(FileVersion(h.DatabasePath()), v) << "saveIfOld false keeps the file as it was";
    ASSERT_EQ(root->GetChildCount(), 2);
    const ITMCategory* work = root->GetChild(0);
    EXPECT_EQ(work->GetId(), kWorkId);
    EXPECT_EQ(work->GetImageIndex(), 2);
    ASSERT_EQ(work->GetChildCount(), 1);
    EXPECT_EQ(work->GetChild(0)->GetName(), "Calls");
    EXPECT_EQ(work->GetExpanded(0), v >= 21);
    EXPECT_EQ(report.GetId(), kReportId);
    EXPECT_EQ(report.GetCategory(), work->GetChild(0));
    EXPECT_EQ(report.GetNote(), (TextLines{"line one", "line two"}));
    EXPECT_EQ(report.GetDateCreated(), kCreated);
    EXPECT_EQ(report.GetDateModified(), kModified);
    EXPECT_EQ(milk.GetStatus(), tsOk);
    EXPECT_EQ(milk.GetComplete(), 100);
    EXPECT_EQ(milk.GetDateCompleted(), kCompleted);
    EXPECT_EQ(report.GetURL(), "https://example.org/report");

    const ITMRecurrenceRule* daily = report.GetRecurrenceRules()->FindByKind(rkDaily);
    ASSERT_NE(daily, nullptr);
    // Format 11 has no start date for the rule, so the load gives it the current time. The
    // comparison relies on the harness clock telling the same time here as it did during the load.
    EXPECT_EQ(daily->GetStart(), v >= 12 ? kCreated : h.clock.Now());
    EXPECT_EQ(report.GetRemindRelativeValue(), v >= 13 ? 15 : 1);
    // Without a stored rich text note, the plain note is expected in its place, not an empty one.
    EXPECT_EQ(report.GetNoteRTF(), v >= 17 ? TextLines{"{\\rtf1 report}"} : report.GetNote());
    EXPECT_EQ(report.GetEstimatedTime(), v >= 18 ? 0.5 : 0.0);
    EXPECT_EQ(report.GetActualTime(), v >= 18 ? 0.25 : 0.0);

    const TTMFilterManager& filters = h.kernel.Filters();
    EXPECT_EQ(filters.PresetCount(), v >= 19 ? 1 : 0);
    // Before format 19 the texts "a" and "b" arrive in the current filter. From 19 on that filter
    // is expected without texts, and a named preset is checked instead.
    EXPECT_EQ(h.kernel.GetCurrentFilter()->GetTexts(),
              v < 19 ? (std::vector<std::string>{"a", "b"}) : std::vector<std::string>{});
    if (v >= 19) {
        EXPECT_EQ(filters.GetId(), kFilterManagerId);
        EXPECT_EQ(filters.GetPreset(0)->GetName(), "Report");
    }
    // The category condition is always part of the work filter.
    EXPECT_GE(filters.GetWorkItem()->FieldCount(), 1);

    const TTMResourceManager& resources = h.kernel.Resources();
    ASSERT_EQ(resources.GetCount(), v >= 8 ? 1 : 0);
    EXPECT_EQ(h.kernel.Assignments().GetCount(), v >= 8 ? 1 : 0);
    if (v >= 8) {
        EXPECT_EQ(resources.GetResource(0)->GetName(), "Ann");
        EXPECT_EQ(resources.GetResource(0)->GetTodoFileName(), v >= 9 ? "ann.html" : "");
        EXPECT_EQ(resources.GetResource(0)->GetDepartment(), v >= 11 ? "Sales" : "");
        // Compares addresses: the assignment has to be tied to the very task object the manager
        // holds, not to an equal one.
        EXPECT_EQ(h.kernel.Assignments().GetAssignment(0)->GetTask(), &report);
    }
    EXPECT_EQ(h.kernel.ColumnLayouts().GetCount(), v >= 10 ? 1 : 0);
}

// Whatever format a database was read from, saving it and reading it back gives the same model.
TEST_P(DatabaseVersionTest, SavedModelReadsBackUnchanged) {
    const std::int32_t v = GetParam();
    FacadeHarness h;
    ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(v))));
    ASSERT_TRUE(h.kernel.Load(false));
    // Taken before the save, so it also covers the values the load filled in for fields the old
    // format lacks; those have to survive the round trip too.
    const std::string loaded = SummarizeModel(h.kernel);
    h.kernel.Save();
    h.kernel.CloseFile();
    EXPECT_EQ(FileVersion(h.DatabasePath()), kDatabaseFormatVersion);

    FacadeHarness again;
    // A fresh kernel reads a copy in its own folder, so nothing left in the first kernel can make
    // the comparison pass.
    again.folder.WriteFile("tm_date.dat", TempDir::ReadFile(h.DatabasePath()));
    ASSERT_TRUE(again.kernel.OpenFile(again.DatabasePath()));
    ASSERT_TRUE(again.kernel.Load(false));
    EXPECT_EQ(SummarizeModel(again.kernel), loaded);
}

TEST_P(DatabaseVersionTest, BytesAfterTheLastBlockAreIgnored) {
    const std::int32_t v = GetParam();
    FacadeHarness plain;
    ASSERT_TRUE(plain.kernel.OpenFile(plain.Database(WriteSampleDatabase(v))));
    ASSERT_TRUE(plain.kernel.Load(false));
    FacadeHarness trailing;
    SampleOptions options;
    options.trailing = std::string(37, '\x7F');
    ASSERT_TRUE(trailing.kernel.OpenFile(trailing.Database(WriteSampleDatabase(v, options))));
    ASSERT_TRUE(trailing.kernel.Load(false));
    EXPECT_EQ(SummarizeModel(trailing.kernel, false), SummarizeModel(plain.kernel, false));
}

// Range leaves out its upper end, so 1 to 22 runs formats 1 to 21, named Format1 to Format21. A
// new format is tested only once this bound is raised.
INSTANTIATE_TEST_SUITE_P(EveryFormat, DatabaseVersionTest, ::testing::Range(1, 22),
                         [](const ::testing::TestParamInfo<std::int32_t>& caseInfo) {
                             return "Format" + std::to_string(caseInfo.param);
                         });

} // namespace
} // namespace listora::test
