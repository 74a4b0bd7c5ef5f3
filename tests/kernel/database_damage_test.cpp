/*
 * Loads damaged or foreign databases through the kernel and checks that they are refused without
 * harm to the file. Damage is made by cutting a valid sample short, by swapping one field pattern
 * for another, or by writing fields by hand, and ExpectRefused then runs the result through open,
 * load and save. A file of a higher application kind is refused differently: it has its own
 * message and leaves the loaded model in place, whereas damage ends with an empty model.
 */
#include "kernel/database_format.h"
#include "core/itm_category.h"
#include "model/category_manager.h"
#include "model/task_manager.h"
#include "support/allocation_probe.h"
#include "support/database_writer.h"
#include "support/facade_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Loads bytes as the database and expects the load to fail the way a damaged file does: the one
// message, the file closed and left as it was, the model empty.
void ExpectRefused(const std::string& bytes, const std::string& what) {
    FacadeHarness h;
    const std::string path = h.Database(bytes);
    // Opening succeeds even for damaged bytes; the damage is found by Load.
    ASSERT_TRUE(h.kernel.OpenFile(path)) << what;
    EXPECT_FALSE(h.kernel.Load(true)) << what;
    EXPECT_TRUE(IsDamagedFileMessage(h.prompter.Texts(), path)) << what;
    EXPECT_FALSE(h.kernel.IsOpen()) << what;
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 0) << what;
    EXPECT_EQ(h.kernel.Categories().GetRoot()->GetChildCount(), 0) << what;
    // A later save has nothing to write into.
    h.kernel.Save();
    EXPECT_EQ(TempDir::ReadFile(path), bytes) << what;
}

// Replaces the first match only, so the pattern must be long enough to hit the intended field. The
// replacement may differ in length, which shifts everything after it. If the pattern is absent,
// the test is marked failed and the bytes come back unchanged.
std::string Patched(std::string bytes, const std::string& from, const std::string& to) {
    const auto at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << "pattern not in the sample";
    if (at != std::string::npos) {
        bytes.replace(at, from.size(), to);
    }
    return bytes;
}

TEST(DatabaseDamage, FileCutShortAnywhereIsRefusedAndKept) {
    for (const std::int32_t version : {3, 6, 12, 18, 21}) {
        // Lengths run 1, 2, 3 up to 64, then 87, 110 and so on in steps of 23. Trying each length
        // would mean a full open and load per byte.
        const std::string whole = WriteSampleDatabase(version);
        // Every byte of the header, then points spread over the rest.
        for (std::size_t length = 1; length < whole.size(); length += (length < 64 ? 1 : 23)) {
            ExpectRefused(whole.substr(0, length),
                          "format " + std::to_string(version) + " cut at " + std::to_string(length));
        }
    }
}

TEST(DatabaseDamage, ImpossibleValuesAreRefused) {
    const std::string sample = WriteSampleDatabase(21);
    // The count 2 alone could match an earlier field, so the text that follows it is made part of
    // the pattern.
    const std::string taskCount = FieldWriter().Int32(2).Text(sample::kReportId).Take();
    const std::string kPresetId = "{EFEFEFEF-EFEF-EFEF-EFEF-EFEFEFEFEFEF}";
    // The "unknown rule kind" case changes the middle number from 0 to 9 and keeps its neighbours.
    const std::string hourlyRule = FieldWriter().Int32(6).Int32(0).Double(sample::kCreated).Take();
    // For the overlong text, both length and characters are replaced by a bare length of
    // 0x7FFFFFFF, so the bytes after it would be taken as the text.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"format 0", Patched(sample, FieldWriter().Int32(21).Take(), FieldWriter().Int32(0).Take())},
        {"format 22", Patched(sample, FieldWriter().Int32(21).Take(), FieldWriter().Int32(22).Take())},
        {"negative format", Patched(sample, FieldWriter().Int32(21).Take(), FieldWriter().Int32(-7).Take())},
        {"two billion tasks",
         Patched(sample, taskCount, FieldWriter().Int32(2'000'000'000).Text(sample::kReportId).Take())},
        {"negative task count", Patched(sample, taskCount, FieldWriter().Int32(-1).Text(sample::kReportId).Take())},
        {"text longer than the file",
         Patched(sample, FieldWriter().Text("Write report").Take(), FieldWriter().Int32(0x7FFFFFFF).Take())},
        {"unknown rule kind",
         Patched(sample, hourlyRule, FieldWriter().Int32(6).Int32(9).Double(sample::kCreated).Take())},
        {"unknown filter class", Patched(sample, "TTMFilterItemField_String", "TTMFilterItemField_Strinx")},
        {"billions of presets", Patched(sample, FieldWriter().Int32(1).Text(kPresetId).Take(),
                                        FieldWriter().Int32(1'500'000'000).Text(kPresetId).Take())},
    };
    for (const auto& c : cases) {
        // Reset for each case, so that a peak left by an earlier one or by building the samples
        // does not count. The limit below is 1 MiB.
        ResetLargestAllocation();
        const auto start = std::chrono::steady_clock::now();
        ExpectRefused(c.bytes, c.what);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
        // Nothing near the size a damaged count or length claims was ever asked for.
        EXPECT_LT(LargestAllocation(), std::size_t{1} << 20) << c.what;
    }
}

TEST(DatabaseDamage, RepeatedLegacyCategoryNumberIsRefused) {
    FieldWriter w;
    // Number 7 is given to both "Work" and "Home".
    w.Int32(2).Int32(0).Int32(2).Int32(7).Text("Work").Int32(2).Int32(7).Text("Home").Int32(4).Int32(0);
    ExpectRefused(w.Take(), "repeated category number");
}

TEST(DatabaseDamage, FileOfAHigherKindLeavesTheModelAsItWas) {
    FacadeHarness h;
    ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(21))));
    ASSERT_TRUE(h.kernel.Load(false));
    // Taken while the first file is still open, so the later comparison also shows that CloseFile
    // keeps the model.
    const std::string before = SummarizeModel(h.kernel);
    h.kernel.CloseFile();

    SampleOptions team;
    team.applicationKind = 2;
    const std::string bytes = WriteSampleDatabase(21, team);
    const std::string path = h.folder.WriteFile("team.tqdb", bytes);
    ASSERT_TRUE(h.kernel.OpenFile(path));
    EXPECT_FALSE(h.kernel.Load(true));
    // Both messages are expected, in this order.
    EXPECT_EQ(h.prompter.Texts(), (std::vector<std::string>{kForeignKindMessage, kReadErrorMessage}));
    EXPECT_FALSE(h.kernel.IsOpen());
    EXPECT_EQ(SummarizeModel(h.kernel), before);
    EXPECT_EQ(TempDir::ReadFile(path), bytes);
}

TEST(DatabaseDamage, HigherKindProgramReadsLowerKindFiles) {
    ManualClock clock;
    ScriptedPrompter prompter;
    TempDir folder;
    // Built directly and not through the harness, because the program kind is chosen here: a team
    // program must load a kind 1 file without any prompt.
    TTMFacade team(clock, prompter, {}, akTeam);
    SampleOptions organizer;
    organizer.applicationKind = 1;
    ASSERT_TRUE(team.OpenFile(folder.WriteFile("db.tqdb", WriteSampleDatabase(21, organizer))));
    EXPECT_TRUE(team.Load(false));
    EXPECT_EQ(team.Tasks().GetCount(), 2);
    EXPECT_TRUE(prompter.Texts().empty());
}

} // namespace
} // namespace listora::test
