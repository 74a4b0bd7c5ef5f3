/*
 * Pins down the stored form of recurrence rules byte by byte, because a plain write-and-read check
 * would not notice a change made to both sides. Expected records are built by hand, compared with
 * what the rules write, and the written bytes are read back into new rules. The list tests do the
 * same for the count, the kind numbers and the records, then feed in damaged data. The last ones
 * go through files, where a version number comes first.
 */
#include "rule_test_support.h"
#include "scheduling/recurrence_rule_annually.h"
#include "scheduling/recurrence_rule_daily.h"
#include "scheduling/recurrence_rule_hourly.h"
#include "scheduling/recurrence_rule_list.h"
#include "scheduling/recurrence_rule_monthly.h"
#include "scheduling/recurrence_rule_weekly.h"
#include "io/archive_error.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"
#include "support/temp_dir.h"
#include "support/test_kernel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace listora::test {
namespace {

// Expected bytes, spelled out by hand: little-endian whatever the host.
struct Bytes {
    std::string data;

    Bytes& Int32(std::int32_t value) {
        // Lowest byte first. The cast to unsigned makes the shift plain for negative values: -3
        // gives FD FF FF FF.
        for (int i = 0; i < 4; ++i)
            data += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& Double(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i)
            data += static_cast<char>((bits >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& Flags(std::initializer_list<int> flags) {
        for (int flag : flags)
            data += static_cast<char>(flag);
        return *this;
    }
    Bytes& Common(double start, std::int32_t range, std::int32_t count, double end) {
        return Double(start).Int32(range).Int32(count).Double(end);
    }
};

// The bytes are taken while the archive still exists, so SaveToArchive must have passed everything
// on to the stream by the time it returns.
std::string Saved(const ITMRecurrenceRule& rule) {
    MemoryStream stream;
    TTMArch archive(stream, ArchiveMode::Write);
    rule.SaveToArchive(archive);
    return stream.TakeBytes();
}

std::string Saved(const ITMRecurrenceRuleList& list) {
    MemoryStream stream;
    TTMArch archive(stream, ArchiveMode::Write);
    list.SaveToArchive(archive);
    return stream.TakeBytes();
}

void Load(ITMRecurrenceRuleList& list, const std::string& bytes) {
    MemoryStream stream(bytes.data(), bytes.size());
    TTMArch archive(stream, ArchiveMode::Read);
    list.LoadFromArchive(archive);
}

class RecurrenceArchiveTest : public testing::Test {
protected:
    // The count of -3 goes with a range that ends on a date, which shows that the count is stored
    // as it is, whatever the range kind.
    template <typename Rule> std::unique_ptr<Rule> Make(TRecurrenceKind kind) {
        auto rule = MakeKind<Rule>(m_kernel.context, kind);
        rule->SetStart(m_start);
        rule->SetRangeKind(reOnDate);
        rule->SetOccurrenceCount(-3);
        rule->SetEndDate(m_end);
        return rule;
    }

    void ExpectRoundTrip(const ITMRecurrenceRule& rule) {
        // The copy starts as a new rule of the same kind. AtEnd matters because records in a list
        // follow each other without a length: a byte left over would shift the next record.
        const auto copy = m_kernel.context.ruleFactory->CreateRule(rule.GetKind());
        const std::string bytes = Saved(rule);
        MemoryStream stream(bytes.data(), bytes.size());
        TTMArch archive(stream, ArchiveMode::Read);
        copy->LoadFromArchive(archive);
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_TRUE(copy->IsEqual(rule));
    }

    TestKernel m_kernel;
    const DateTime m_start = At(2024, 3, 4, 9, 15);
    const DateTime m_end = At(2025, 1, 2, 23, 59);
};

// In the sets, bit n is item n and bit 0 is unused, so the first flag stands for bit 1: weekdays 2
// and 7 become 0 1 0 0 0 0 1. A weekly record thus takes 24 common bytes + 4 + 4 + 12 + 7 + 5 =
// 56.
TEST_F(RecurrenceArchiveTest, EachKindWritesItsRecordFieldByField) {
    auto hourly = Make<TTMRecurrenceRuleHourly>(rkHourly);
    hourly->SetHours(5);
    hourly->SetMinutes(-7);
    auto daily = Make<TTMRecurrenceRuleDaily>(rkDaily);
    daily->SetDays(12);
    auto weekly = Make<TTMRecurrenceRuleWeekly>(rkWeekly);
    weekly->SetWeekMode(wmWeeksOfMonth);
    weekly->SetEveryWeeks(9);
    weekly->SetMonths(1 << 1 | 1 << 12);
    weekly->SetWeekDays(1 << 2 | 1 << 7);
    weekly->SetWeeksOfMonth(1 << 1 | 1 << 5);
    auto monthly = Make<TTMRecurrenceRuleMonthly>(rkMonthly);
    monthly->SetDayOfMonth(30);
    monthly->SetMonths(1 << 2 | 1 << 11);
    auto annually = Make<TTMRecurrenceRuleAnnually>(rkAnnually);
    annually->SetEveryYears(3);
    auto once = Make<ITMRecurrenceRule>(rkOnce);

    // Returns a copy, not the reference that Common gives, so each case appends to its own bytes
    // and nothing refers to the dead temporary.
    auto common = [this] { return Bytes().Common(m_start, reOnDate, -3, m_end); };
    const std::pair<const ITMRecurrenceRule*, std::string> cases[] = {
        {hourly.get(), common().Int32(5).Int32(-7).data},
        {daily.get(), common().Int32(12).data},
        {weekly.get(), common()
                           .Int32(wmWeeksOfMonth)
                           .Int32(9)
                           .Flags({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})
                           .Flags({0, 1, 0, 0, 0, 0, 1})
                           .Flags({1, 0, 0, 0, 1})
                           .data},
        {monthly.get(), common().Int32(30).Flags({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}).data},
        {annually.get(), common().Int32(3).data},
        {once.get(), common().data},
    };
    const std::size_t sizes[] = {32, 28, 56, 40, 28, 24};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string bytes = Saved(*cases[i].first);
        EXPECT_EQ(bytes.size(), sizes[i]) << "kind " << i;
        EXPECT_EQ(bytes, cases[i].second) << "kind " << i;
        ExpectRoundTrip(*cases[i].first);
    }
}

TEST_F(RecurrenceArchiveTest, SetsAreRebuiltFromTheirFlagsAlone) {
    auto weekly = Make<TTMRecurrenceRuleWeekly>(rkWeekly);
    // Bits that stand for nothing are not stored.
    weekly->SetMonths(0xFFFF);
    weekly->SetWeekDays(0xFF);
    weekly->SetWeeksOfMonth(0xFF);
    std::string bytes = Saved(*weekly);
    // Any non-zero flag byte reads as set.
    bytes[32] = 2;
    // After 24 common bytes, the mode and the week step, the month flags start at 32 and the
    // weekday flags at 32 + 12 = 44. Clearing byte 33 takes out month 2, so the full set 0x1FFE
    // reads back as 0x1FFA.
    bytes[33] = 0;
    bytes[44] = static_cast<char>(0xFF);
    auto read = Make<TTMRecurrenceRuleWeekly>(rkWeekly);
    MemoryStream stream(bytes.data(), bytes.size());
    TTMArch archive(stream, ArchiveMode::Read);
    read->LoadFromArchive(archive);
    EXPECT_EQ(read->GetMonths(), 0x1FFA);
    EXPECT_EQ(read->GetWeekDays(), 0xFE);
    EXPECT_EQ(read->GetWeeksOfMonth(), 0x3E);
}

class RecurrenceRuleListArchiveTest : public RecurrenceArchiveTest {
protected:
    // A list starts out empty; ResetDefaults gives it one rule of each kind, in the order of the
    // kind numbers 0 to 5. Tests rely on two such lists being equal.
    std::unique_ptr<TTMRecurrenceRuleList> DefaultList() {
        auto list = std::make_unique<TTMRecurrenceRuleList>(m_kernel.ruleFactory);
        list->ResetDefaults();
        return list;
    }
};

// The count takes 4 bytes, the six kind numbers 24 and the records 208, which makes 236.
TEST_F(RecurrenceRuleListArchiveTest, DefaultListTakes236BytesWithEachKindInFront) {
    const auto list = DefaultList();
    const std::string bytes = Saved(*list);
    ASSERT_EQ(bytes.size(), 236u);
    EXPECT_EQ(bytes.substr(0, 4), Bytes().Int32(6).data);
    const std::size_t recordSizes[] = {32, 28, 56, 40, 28, 24};
    std::size_t offset = 4;
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(bytes.substr(offset, 4), Bytes().Int32(kind).data) << kind;
        EXPECT_EQ(bytes.substr(offset + 4, recordSizes[kind]), Saved(*list->GetRule(kind))) << kind;
        offset += 4 + recordSizes[kind];
    }

    TTMRecurrenceRuleList read(m_kernel.ruleFactory);
    Load(read, bytes);
    EXPECT_TRUE(read.IsEqual(*list));
}

TEST_F(RecurrenceRuleListArchiveTest, OnlyTheFirstSixRulesReadAreKept) {
    const auto list = DefaultList();
    auto extra = m_kernel.ruleFactory.CreateRule(rkHourly);
    // The start in 2001 makes this second hourly rule differ from the default one, so the
    // comparison below would show it taking that one's place.
    extra->SetStart(At(2001, 1, 1));
    list->Add(std::move(extra));
    list->Add(m_kernel.ruleFactory.CreateRule(rkOnce));
    TTMRecurrenceRuleList read(m_kernel.ruleFactory);
    Load(read, Saved(*list));
    ASSERT_EQ(read.Count(), 6);
    EXPECT_TRUE(read.IsEqual(*DefaultList()));
}

TEST_F(RecurrenceRuleListArchiveTest, DamagedListsFailWithTheArchiveErrorAndLeaveTheListAsItWas) {
    const std::string whole = Saved(*DefaultList());
    std::string unknownKind = whole;
    // The second kind number follows the count, the first kind number and the 32-byte hourly
    // record, so it sits at 40. The value 6 is one past the last kind.
    unknownKind.replace(4 + 4 + 32, 4, Bytes().Int32(6).data);
    std::string negativeKind = whole;
    negativeKind.replace(4, 4, Bytes().Int32(-1).data);
    std::string hugeCount = whole;
    hugeCount.replace(0, 4, Bytes().Int32(0x7FFFFFFF).data);
    // Counts of 9 and 7 promise more rules than the bytes hold, so reading must run out of data
    // and fail, even though rules past the sixth wouldn't be kept. The cut at 200 falls inside the
    // annual record, which spans 180 to 208, and the cut at 2 inside the count.
    const std::string cases[] = {
        unknownKind,
        negativeKind,
        hugeCount,
        Bytes().Int32(-1).data,
        Bytes().Int32(9).data + whole.substr(4),
        Bytes().Int32(7).data + whole.substr(4),
        whole.substr(0, 200),
        whole.substr(0, 2),
    };
    for (const std::string& bytes : cases) {
        const auto list = DefaultList();
        // Makes the list unlike the defaults, so neither a half-done load nor a reset could pass
        // for an untouched list.
        list->GetRule(0)->SetStart(At(1999, 9, 9));
        const std::string before = Saved(*list);
        EXPECT_THROW(Load(*list, bytes), ArchiveError) << bytes.size();
        EXPECT_EQ(Saved(*list), before);
    }
}

TEST_F(RecurrenceRuleListArchiveTest, EmptyListRoundTrips) {
    TTMRecurrenceRuleList list(m_kernel.ruleFactory);
    // The target starts with six rules, so a stored count of 0 has to remove them.
    const auto read = DefaultList();
    Load(*read, Saved(list));
    EXPECT_EQ(read->Count(), 0);
}

TEST_F(RecurrenceRuleListArchiveTest, FileHoldsVersionOneAndTheList) {
    TempDir folder;
    const std::string path = folder.File("Recurrence.dsk");
    const auto list = DefaultList();
    dynamic_cast<TTMRecurrenceRuleWeekly&>(*list->FindByKind(rkWeekly)).SetEveryWeeks(3);
    list->SaveToFile(path);
    const std::string bytes = TempDir::ReadFile(path);
    ASSERT_EQ(bytes.size(), 240u);
    EXPECT_EQ(bytes.substr(0, 4), Bytes().Int32(1).data);
    EXPECT_EQ(bytes.substr(4), Saved(*list));

    const auto read = DefaultList();
    read->LoadFromFile(path);
    EXPECT_TRUE(read->IsEqual(*list));
    // Saving again replaces the file whole.
    DefaultList()->SaveToFile(path);
    EXPECT_EQ(TempDir::ReadFile(path).size(), 240u);
}

// A missing file is no error: the call returns normally. The changed start would be lost if the
// list were reset instead.
TEST_F(RecurrenceRuleListArchiveTest, MissingFileLeavesTheListAsItIs) {
    TempDir folder;
    const auto list = DefaultList();
    list->GetRule(2)->SetStart(At(2011, 1, 1));
    const std::string before = Saved(*list);
    list->LoadFromFile(folder.File("Recurrence.dsk"));
    EXPECT_EQ(Saved(*list), before);
}

TEST_F(RecurrenceRuleListArchiveTest, DamagedFileFailsWithTheArchiveError) {
    TempDir folder;
    const std::string path = folder.WriteFile("Recurrence.dsk", Bytes().Int32(1).Int32(6).Int32(7).data);
    const auto list = DefaultList();
    EXPECT_THROW(list->LoadFromFile(path), ArchiveError);
    EXPECT_EQ(list->Count(), 6);
}

TEST_F(RecurrenceRuleListArchiveTest, APipeInTheFilesPlaceFailsAtOnceAndLeavesTheList) {
    TempDir folder;
    const std::string path = folder.File("Recurrence.dsk");
    // Opening a pipe for reading normally waits until someone opens it for writing, so a plain
    // open would hang the test. Mode 0600 lets the owner open it, so the failure comes from the
    // kind of file, not from its permissions.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const auto list = DefaultList();
    const std::string before = Saved(*list);
    EXPECT_THROW(list->LoadFromFile(path), std::runtime_error);
    EXPECT_EQ(Saved(*list), before);
}

TEST_F(RecurrenceRuleListArchiveTest, SavingIntoAMissingFolderFailsAndCreatesNothing) {
    TempDir folder;
    const std::string path = folder.File("no such folder/Recurrence.dsk");
    EXPECT_THROW(DefaultList()->SaveToFile(path), std::system_error);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace listora::test
