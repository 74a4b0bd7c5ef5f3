/*
 * Checks the shortcut for default recurrence rules: writing and recognising their stored bytes
 * without making rule objects. The real rule list serves as the reference, so the shortcut's
 * output has to equal what that list writes, and a match has to give back the dates that went in.
 * A second fixture loads the same bytes by the quick and by the slow way and compares the two
 * models. Dates are mostly compared by their bits, because NaN and negative zero defeat an
 * ordinary comparison.
 */
#include "model/task_record_rules.h"

#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "model/task_record.h"
#include "model/task_test_support.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"
#include "support/failing_stream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::DateTime;
using listora::DefaultRuleBytes;
using listora::EncodeDate;
using listora::EncodeTime;
using listora::MemoryStream;
using listora::test::FailingStream;
using listora::test::TaskModel;

// NaN is unequal even to itself, so an ordinary EXPECT_EQ on it would fail for two identical
// dates.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DatePair {
    // The two dates a default rule list is built from; the template writes and recovers just
    // these.
    DateTime created;
    DateTime onceStart;
};

// Covers equal dates, different dates, negative values, zeros that differ only in sign, and very
// large and very small numbers.
const DatePair kPairs[] = {
    {EncodeDate(2026, 3, 4) + EncodeTime(9, 30), EncodeDate(2026, 3, 4) + EncodeTime(9, 30)},
    {EncodeDate(2026, 3, 4) + EncodeTime(9, 30), EncodeDate(2027, 1, 1)},
    {0.0, -2.5},
    {-0.0, 0.0},
    {1e300, -1e-300},
};

// Gives the callback an archive over an empty memory stream and returns what was written.
std::string Written(const std::function<void(TTMArch&)>& write) {
    MemoryStream stream;
    TTMArch archive(stream, listora::ArchiveMode::Write);
    write(archive);
    return stream.TakeBytes();
}

class DefaultRuleBytesTest : public ::testing::Test {
protected:
    // The long way: makes the real rule objects and lets them save themselves.
    std::string ListBytes(DateTime created, DateTime onceStart) const {
        const auto rules = listora::MakeDefaultRuleList(*kernel.context.ruleFactory, created, onceStart);
        return Written([&](TTMArch& archive) { rules->SaveToArchive(archive); });
    }

    // The short way: the same two dates put straight into the prepared bytes.
    std::string TemplateBytes(DateTime created, DateTime onceStart) const {
        return Written([&](TTMArch& archive) { defaults.Write(archive, created, onceStart); });
    }

    // Declared before defaults, whose initializer takes the rule factory from it.
    listora::test::TestKernel kernel;
    DefaultRuleBytes defaults{*kernel.context.ruleFactory};
};

TEST_F(DefaultRuleBytesTest, WritesAndRecognisesWhatTheRuleListWrites) {
    ASSERT_TRUE(defaults.Usable());
    for (const DatePair& pair : kPairs) {
        const std::string bytes = ListBytes(pair.created, pair.onceStart);
        EXPECT_EQ(TemplateBytes(pair.created, pair.onceStart), bytes) << pair.created << " " << pair.onceStart;
        // Match gets a pointer without a length, so a caller must have at least Size() bytes
        // there.
        ASSERT_EQ(bytes.size(), defaults.Size());
        // No pair contains 1.0, so a date that Match failed to set would show in the comparisons
        // below.
        DateTime created = 1.0;
        DateTime onceStart = 1.0;
        ASSERT_TRUE(defaults.Match(bytes.data(), created, onceStart));
        // By value -0.0 equals 0.0; the bits tell them apart, and the sign has to survive.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(created), std::bit_cast<std::uint64_t>(pair.created));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(onceStart), std::bit_cast<std::uint64_t>(pair.onceStart));
    }
}

TEST_F(DefaultRuleBytesTest, RecognisesNothingButTheExactBytesOfSomeDefaults) {
    const std::string bytes = ListBytes(EncodeDate(2026, 5, 6) + EncodeTime(7, 8), EncodeDate(2026, 6, 1));
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        // Flips one bit in each byte in turn. If the result is still accepted, writing a list from
        // the two dates returned must give exactly the changed bytes, or a real change would be
        // lost in reading.
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        DateTime created = 0.0;
        DateTime onceStart = 0.0;
        if (defaults.Match(changed.data(), created, onceStart)) {
            // Only the once rule's start stands alone; any other change breaks the pattern.
            EXPECT_EQ(ListBytes(created, onceStart), changed) << "byte " << at;
        }
    }
    // A list with NaN in either date is not recognised, which leaves it to the rule objects.
    const std::string notANumber = ListBytes(kNaN, 1.0);
    DateTime created = 0.0;
    DateTime onceStart = 0.0;
    EXPECT_FALSE(defaults.Match(notANumber.data(), created, onceStart));
    EXPECT_FALSE(defaults.Match(ListBytes(1.0, kNaN).data(), created, onceStart));
}

// Reading through a stream that lends no window takes the long way through the rule objects; reading
// from memory recognises default lists from their bytes. Both must leave the same tasks.
class RuleListReadingTest : public ::testing::Test {
protected:
    // Sets the format on the archive before loading, as the task block itself doesn't carry it.
    void Read(TaskModel& into, listora::Stream& stream) {
        TTMArch archive(stream, listora::ArchiveMode::Read);
        archive.SetVersion(listora::kTaskRecordFormat);
        into.tasks.LoadFromArchive(archive);
    }

    std::string Save(const TaskModel& from) {
        return Written([&](TTMArch& archive) { from.tasks.SaveToArchive(archive); });
    }

    TaskModel source;
    TaskModel quick;
    TaskModel slow;
};

TEST_F(RuleListReadingTest, RecognisedDefaultsReadAsTheRuleObjectsWould) {
    source.AddTask("Untouched");
    // The clock moves between additions, so the tasks' default rules have different creation
    // dates.
    source.kernel.clock.Advance(0.25);
    source.AddTask("Dated")->SetDueDate(EncodeDate(2027, 1, 1) + EncodeTime(9, 0));
    source.AddTask("Weekly changed")->GetRecurrenceRules()->FindByKind(rkWeekly)->SetOccurrenceCount(4);
    TTMTask* moved = source.AddTask("Every start moved");
    for (int i = 0; i < moved->GetRecurrenceRules()->Count(); ++i) {
        moved->GetRecurrenceRules()->GetRule(i)->SetStart(EncodeDate(2028, 2, 2));
    }
    TTMTask* odd = source.AddTask("Rules that are not numbers");
    for (int i = 0; i < odd->GetRecurrenceRules()->Count(); ++i) {
        odd->GetRecurrenceRules()->GetRule(i)->SetStart(kNaN);
        odd->GetRecurrenceRules()->GetRule(i)->SetEndDate(kNaN);
    }
    TTMTask* signedZero = source.AddTask("Negative zero start");
    // Compares equal to 0.0, so recognition by value instead of by bytes could lose the sign.
    signedZero->GetRecurrenceRules()->FindByKind(rkHourly)->SetStart(-0.0);
    TTMTask* recurring = source.AddTask("Recurring");
    recurring->SetRecurrenceKind(rkDaily);
    recurring->SetIsDueDate(true);
    const std::string bytes = Save(source);

    // Both readers run at a later time than the source, so a date taken from the clock instead of
    // the bytes would differ from the saved one.
    quick.kernel.clock.Advance(5.0);
    slow.kernel.clock.Advance(5.0);
    MemoryStream memory(bytes.data(), bytes.size());
    Read(quick, memory);
    // Without a limit this stream doesn't fail; it is used here only because it lends no window.
    FailingStream windowless(FailingStream::kNoLimit, bytes);
    Read(slow, windowless);

    ASSERT_EQ(quick.tasks.GetCount(), source.tasks.GetCount());
    ASSERT_EQ(slow.tasks.GetCount(), source.tasks.GetCount());
    for (int i = 0; i < source.tasks.GetCount(); ++i) {
        const ITMTask* a = quick.tasks.GetTask(i);
        const ITMTask* b = slow.tasks.GetTask(i);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a->GetDueDate()), std::bit_cast<std::uint64_t>(b->GetDueDate()))
            << a->GetName();
        EXPECT_EQ(a->GetDateModified(), b->GetDateModified()) << a->GetName();
    }
    // Both models are saved here before the rules are fetched below, and again at the end, when
    // fetching them must have changed nothing.
    EXPECT_EQ(Save(quick), Save(slow));
    EXPECT_EQ(Save(quick), bytes);
    // Every task's rules, once made, are the same objects either way.
    for (int i = 0; i < source.tasks.GetCount(); ++i) {
        const ITMRecurrenceRuleList* a = quick.tasks.GetTask(i)->GetRecurrenceRules();
        const ITMRecurrenceRuleList* b = slow.tasks.GetTask(i)->GetRecurrenceRules();
        ASSERT_EQ(a->Count(), b->Count());
        for (int r = 0; r < a->Count(); ++r) {
            EXPECT_EQ(a->GetRule(r)->GetKind(), b->GetRule(r)->GetKind());
            EXPECT_EQ(std::bit_cast<std::uint64_t>(a->GetRule(r)->GetStart()),
                      std::bit_cast<std::uint64_t>(b->GetRule(r)->GetStart()));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(a->GetRule(r)->GetEndDate()),
                      std::bit_cast<std::uint64_t>(b->GetRule(r)->GetEndDate()));
        }
    }
    EXPECT_EQ(Save(quick), Save(slow));
}

} // namespace
} // namespace listora::test
