/*
 * Checks the binary layout of stored filters from both directions: expected bytes spelled out by
 * hand are compared with what saving writes, and hand-made or cut bytes are fed to loading. Save
 * runs a callback on a writing archive and returns the bytes; Load runs one on a reading archive
 * set to a format version, 21 unless told otherwise. The fixture keeps one model that writes and
 * one that reads, so what the reader holds afterwards came through the bytes. Damaged input has to
 * end in ArchiveError, and for absurd counts the allocation probe also checks that no large block
 * was requested first.
 */
#include "support/allocation_probe.h"
#include "filter/legacy_filter.h"
#include "filter_test_support.h"
#include "io/archive_error.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"
#include "support/truncations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using namespace std::string_literals;

const std::string kFilterId = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";
const std::string kFieldId = "{00112233-4455-6677-8899-AABBCCDDEEFF}";
constexpr std::int32_t kCurrentVersion = 21;

// Writes primitives by hand, to build records the writer would never produce.
class Bytes {
public:
    Bytes& Int32(std::int32_t value) {
        m_arch.WriteInt32(value);
        return *this;
    }
    Bytes& Byte(std::uint8_t value) {
        m_arch.WriteByte(value);
        return *this;
    }
    Bytes& Double(double value) {
        m_arch.WriteDouble(value);
        return *this;
    }
    Bytes& Text(const std::string& text) {
        m_arch.WriteString(text);
        return *this;
    }
    // The base block of a condition.
    Bytes& Base(const std::string& name, bool enabled = true, bool fixed = false) {
        // Four fields in order: id, key, Enabled and Fixed, the last two as one byte each. A text
        // is a 4-byte length followed by its bytes, so Base("FDone") comes to 4 + 38 + 4 + 5 + 1 +
        // 1 = 53 bytes. Every condition built this way carries the same id.
        return Text(kFieldId).Text(name).Byte(enabled ? 1 : 0).Byte(fixed ? 1 : 0);
    }
    std::string Take() { return m_stream.TakeBytes(); }

private:
    // Must stay above m_arch: members are initialised in declaration order, and the archive is
    // constructed on this stream.
    MemoryStream m_stream;
    TTMArch m_arch{m_stream, ArchiveMode::Write};
};

std::string Save(const std::function<void(TTMArch&)>& write) {
    MemoryStream stream;
    TTMArch arch(stream, ArchiveMode::Write);
    write(arch);
    return stream.TakeBytes();
}

// Reads bytes through a reading archive of the given format version; true when all were consumed.
bool Load(const std::string& bytes, const std::function<void(TTMArch&)>& read, std::int32_t version = kCurrentVersion) {
    MemoryStream stream(bytes.data(), bytes.size());
    TTMArch arch(stream, ArchiveMode::Read);
    // Has to precede the callback, since loading picks the layout by version: array conditions
    // have an extra option field from format 20 on.
    arch.SetVersion(version);
    read(arch);
    // False means the reader stopped early and left bytes over, a layout mismatch that raises no
    // error by itself. When the callback throws, this line is not reached.
    return stream.AtEnd();
}

// m_model is the writing side and m_reader the reading side. m_filter is constructed with the
// address of m_model's manager, so it has to be declared after m_model; it is then also destroyed
// first.
class FilterRecordTest : public testing::Test {
protected:
    FilterModel m_model;
    FilterModel m_reader;
    // Outside the manager's list, so it is no preset.
    TTMFilterItem m_filter{&m_model.manager};

    // One condition of each kind with every field away from its default.
    void FillEveryKind() {
        // The order of the Add calls matters to the tests: they reach the date condition as field
        // 0 and the array condition as field 3.
        m_filter.SetName("Everything");
        auto& date = m_model.Add<TTMFilterItemField_Date>(m_filter, "FDueDate");
        date.SetDateMode(dmRange);
        date.SetRangeFrom(45000.25);
        date.SetRangeTo(45010.75);
        date.SetCompareDate(45005.0);
        date.SetPeriod(fpNextMonth);
        date.SetOperator(foGreaterOrEqual);
        date.SetIncludeEmpty(true);
        auto& text = m_model.Add<TTMFilterItemField_String>(m_filter, "FTaskName");
        // The bytes E9 and FF do not form UTF-8 here, so a conversion on the way in or out would
        // show up as a difference.
        text.SetText("Caf\xE9 \xFF");
        text.SetEnabled(false);
        auto& number = m_model.Add<TTMFilterItemField_Integer>(m_filter, "FDone");
        number.SetValue(-7);
        number.SetUseValue(true);
        auto& values = m_model.Add<TTMFilterItemField_Array>(m_filter, "FCategory");
        // Added as b then a, but stored sorted by key, so the record ends with the entry b and its
        // caption Bee. The empty caption of a checks that a zero-length text survives.
        values.Add("b", "Bee");
        values.Add("a", "");
        values.SetExcludeEmpty(1);
        values.SetFixed(true);
    }
};

TEST_F(FilterRecordTest, ASmallFilterIsWrittenFieldByField) {
    m_filter.SetId(kFilterId);
    m_filter.SetName("F");
    auto& done = m_model.Add<TTMFilterItemField_Integer>(m_filter, "FDone");
    done.SetId(kFieldId);
    done.SetValue(2);
    done.SetUseValue(true);

    // The s suffix keeps the zero bytes that a plain literal would end at. Lengths and integers
    // are 4 bytes, lowest byte first: 26 hex is 38, the length of a braced id, and 1A hex is 26,
    // the length of TTMFilterItemField_Integer. Both ids are set explicitly above so that the
    // whole record can be written out as constants.
    const std::string expected = "\x26\0\0\0"s + kFilterId +                    // Id
                                 "\x01\0\0\0"s + "F" +                          // Name
                                 "\x01\0\0\0"s +                                // one condition
                                 "\x1A\0\0\0"s + "TTMFilterItemField_Integer" + //
                                 "\x26\0\0\0"s + kFieldId +                     // condition Id
                                 "\x05\0\0\0"s + "FDone" +                      // its key
                                 "\x01"s + "\x00"s +                            // Enabled, Fixed
                                 "\x02\0\0\0"s +                                // Value
                                 "\x01"s;                                       // UseValue
    EXPECT_EQ(Save([&](TTMArch& a) { m_filter.SaveToArchive(a); }), expected);
}

TEST_F(FilterRecordTest, KindBlocksHoldTheirFieldsInStoredOrder) {
    auto& date = m_model.Add<TTMFilterItemField_Date>(m_filter, "D");
    date.SetDateMode(dmCompare);
    date.SetRangeFrom(1.5);
    date.SetRangeTo(2.5);
    date.SetCompareDate(3.0);
    date.SetPeriod(7);
    date.SetOperator(4);
    date.SetIncludeEmpty(true);
    auto& values = m_model.Add<TTMFilterItemField_Array>(m_filter, "A");
    values.Add("z", "Z");
    values.Add("m", "M");
    values.SetExcludeEmpty(1);
    auto& text = m_model.Add<TTMFilterItemField_String>(m_filter, "S");
    text.SetText("hi");

    // The date block takes 36 bytes after the base: the mode as a 4-byte 2 for dmCompare, three
    // 8-byte dates, then period and operator at 4 bytes each. IncludeEmpty was set to true above
    // and has no place in the record.
    EXPECT_EQ(Save([&](TTMArch& a) { date.SaveToArchive(a); }), Bytes()
                                                                    .Text(date.GetId())
                                                                    .Text("D")
                                                                    .Byte(1)
                                                                    .Byte(0)
                                                                    .Int32(2)
                                                                    .Double(1.5)
                                                                    .Double(2.5)
                                                                    .Double(3.0)
                                                                    .Int32(7)
                                                                    .Int32(4)
                                                                    .Take());
    // The empty-value option comes before the entry count, so the 1 is ExcludeEmpty and the 2 is
    // the number of entries. Entries are key and caption pairs in key order, m before z, although
    // z was added first.
    EXPECT_EQ(Save([&](TTMArch& a) { values.SaveToArchive(a); }), Bytes()
                                                                      .Text(values.GetId())
                                                                      .Text("A")
                                                                      .Byte(1)
                                                                      .Byte(0)
                                                                      .Int32(1)
                                                                      .Int32(2)
                                                                      .Text("m")
                                                                      .Text("M")
                                                                      .Text("z")
                                                                      .Text("Z")
                                                                      .Take());
    EXPECT_EQ(Save([&](TTMArch& a) { text.SaveToArchive(a); }),
              Bytes().Text(text.GetId()).Text("S").Byte(1).Byte(0).Text("hi").Take());
}

TEST_F(FilterRecordTest, AFilterReadsBackWholeExceptIncludeEmpty) {
    FillEveryKind();
    const std::string bytes = Save([&](TTMArch& a) { m_filter.SaveToArchive(a); });
    TTMFilterItem& copy = m_reader.Work();

    EXPECT_TRUE(Load(bytes, [&](TTMArch& a) { copy.LoadFromArchive(a); }));

    EXPECT_EQ(copy.GetId(), m_filter.GetId());
    EXPECT_EQ(copy.GetName(), "Everything");
    // Reading starts from a work filter with one condition, so appending to it would give 5.
    // ASSERT stops the test here because the checks below index up to field 3.
    ASSERT_EQ(copy.FieldCount(), 4) << "the reader's own fixed condition is replaced too";
    for (std::int32_t i = 0; i < copy.FieldCount(); ++i) {
        const ITMFilterItemField& read = *copy.GetField(i);
        const ITMFilterItemField& written = *m_filter.GetField(i);
        SCOPED_TRACE(written.GetName());
        EXPECT_EQ(read.GetClassName(), written.GetClassName());
        EXPECT_EQ(read.GetId(), written.GetId());
        EXPECT_EQ(read.GetName(), written.GetName());
        EXPECT_EQ(read.GetEnabled(), written.GetEnabled());
        EXPECT_EQ(read.GetFixed(), written.GetFixed());
        EXPECT_EQ(read.GetOwnerItem(), &copy);
    }
    // The date condition comes back with IncludeEmpty false while the original has it true.
    // Setting it makes the two equal, which shows it was the sole difference IsEqual sees.
    EXPECT_FALSE(copy.IsEqual(&m_filter)) << "IncludeEmpty is not stored";
    dynamic_cast<TTMFilterItemField_Date&>(*copy.GetField(0)).SetIncludeEmpty(true);
    EXPECT_TRUE(copy.IsEqual(&m_filter));
    // The fixed array condition does not take part in IsEqual, so compare it directly.
    EXPECT_TRUE(copy.GetField(3)->IsEqual(*m_filter.GetField(3)));
    EXPECT_EQ(Save([&](TTMArch& a) { copy.SaveToArchive(a); }), bytes);
}

TEST_F(FilterRecordTest, ClassNamesAreReadInAnyLetterCaseAndWrittenInTheirOwn) {
    const std::string bytes =
        Bytes().Text(kFilterId).Text("").Int32(1).Text("ttmFILTERitemfield_string").Base("FTaskName").Text("x").Take();
    TTMFilterItem& filter = m_reader.Work();
    EXPECT_TRUE(Load(bytes, [&](TTMArch& a) { filter.LoadFromArchive(a); }));
    ASSERT_EQ(filter.FieldCount(), 1);
    EXPECT_EQ(filter.GetField(0)->GetClassName(), "TTMFilterItemField_String");
    EXPECT_NE(Save([&](TTMArch& a) { filter.SaveToArchive(a); }).find("TTMFilterItemField_String"), std::string::npos);
}

TEST_F(FilterRecordTest, ArrayConditionsBeforeFormat20HaveNoEmptyValueOption) {
    const std::string old = Bytes()
                                .Text(kFilterId)
                                .Text("old")
                                .Int32(1)
                                .Text("TTMFilterItemField_Array")
                                .Base("FStatus")
                                .Int32(2)
                                .Text("1")
                                .Text("Open")
                                .Text("5")
                                .Text("Ok")
                                .Take();
    // Version -1 takes the same path as 19: both are read without the option. The work filter is
    // reused for the second round, as each load replaces its conditions.
    for (const std::int32_t version : {19, -1}) {
        TTMFilterItem& filter = m_reader.Work();
        EXPECT_TRUE(Load(
            old, [&](TTMArch& a) { filter.LoadFromArchive(a); }, version));
        auto& status = dynamic_cast<TTMFilterItemField_Array&>(*filter.GetField(0));
        EXPECT_EQ(status.GetExcludeEmpty(), 0);
        EXPECT_EQ(status.GetValues(), (TTMFilterItemField_Array::ValueMap{{"1", "Open"}, {"5", "Ok"}}));
    }
    // The same bytes read as format 20 take the count for the option and then run out.
    EXPECT_THROW(Load(
                     old, [&](TTMArch& a) { m_reader.Work().LoadFromArchive(a); }, 20),
                 ArchiveError);
}

TEST_F(FilterRecordTest, StoredBytesReadAsTrueWhenNotZero) {
    // The last byte is UseValue, stored here as 2. A reader comparing it with 1 would turn the
    // condition off without raising an error.
    const std::string bytes = Bytes()
                                  .Text(kFilterId)
                                  .Text("")
                                  .Int32(1)
                                  .Text("TTMFilterItemField_Integer")
                                  .Base("FDone")
                                  .Int32(1)
                                  .Byte(2)
                                  .Take();
    TTMFilterItem& filter = m_reader.Work();
    ASSERT_TRUE(Load(bytes, [&](TTMArch& a) { filter.LoadFromArchive(a); }));
    EXPECT_TRUE(dynamic_cast<TTMFilterItemField_Integer&>(*filter.GetField(0)).GetUseValue());
}

TEST_F(FilterRecordTest, EveryTruncationOfAFilterFailsWithTheArchiveError) {
    FillEveryKind();
    const std::string bytes = Save([&](TTMArch& a) { m_filter.SaveToArchive(a); });
    ForEveryTruncation(bytes, [&](const std::string& cut) {
        EXPECT_THROW(Load(cut, [&](TTMArch& a) { m_reader.Work().LoadFromArchive(a); }), ArchiveError);
    });
}

TEST_F(FilterRecordTest, EveryTruncationOfTheFilterBlockFailsWithTheArchiveError) {
    FillEveryKind();
    // Copies the conditions into the work filter, and each SaveAsPreset then stores that filter
    // under a name, so the cuts fall in the work filter, the preset count and the presets alike.
    m_model.Work().Assign(m_filter, false);
    m_model.manager.SaveAsPreset("one");
    m_model.manager.SaveAsPreset("two");
    const std::string bytes = Save([&](TTMArch& a) { m_model.manager.SaveToArchive(a); });
    ForEveryTruncation(bytes, [&](const std::string& cut) {
        EXPECT_THROW(Load(cut, [&](TTMArch& a) { m_reader.manager.LoadFromArchive(a); }), ArchiveError);
    });
}

struct DamagedCase {
    const char* what;
    std::string bytes;
};

TEST_F(FilterRecordTest, ImpossibleCountsAreRefusedBeforeAnythingIsAllocated) {
    const auto filterWithCount = [](std::int32_t count) {
        return Bytes().Text(kFilterId).Text("").Int32(count).Take() + std::string(64, '\0');
    };
    const auto arrayWithCount = [](std::int32_t count) {
        // The option is 0 and the count follows it. An entry is two texts of at least 4 bytes
        // each, so 64 bytes hold at most 8 entries; 9 would need 72.
        return Bytes()
                   .Text(kFilterId)
                   .Text("")
                   .Int32(1)
                   .Text("TTMFilterItemField_Array")
                   .Base("FStatus")
                   .Int32(0)
                   .Int32(count)
                   .Take() +
               std::string(64, '\0');
    };
    const std::vector<DamagedCase> cases = {
        {"conditions: int32 maximum", filterWithCount(std::numeric_limits<std::int32_t>::max())},
        {"conditions: a billion", filterWithCount(1'000'000'000)},
        {"conditions: negative", filterWithCount(-1)},
        {"conditions: two more than 64 bytes hold", filterWithCount(2)},
        {"array entries: int32 maximum", arrayWithCount(std::numeric_limits<std::int32_t>::max())},
        {"array entries: negative", arrayWithCount(std::numeric_limits<std::int32_t>::min())},
        {"array entries: nine more than 64 bytes hold", arrayWithCount(9)},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset directly before the read, so that allocations made for building the cases do not
        // count.
        ResetLargestAllocation();
        EXPECT_THROW(Load(c.bytes, [&](TTMArch& a) { m_reader.Work().LoadFromArchive(a); }), ArchiveError);
        // The limit is on the largest single request. Reserving room for a billion conditions up
        // front would exceed 4096 by far, even if the read failed afterwards.
        EXPECT_LT(LargestAllocation(), 4096u);
    }

    const std::string presets = Bytes().Text("").Text("").Take() +
                                Save([&](TTMArch& a) { m_model.Work().SaveToArchive(a); }) +
                                Bytes().Int32(1'500'000'000).Take();
    ResetLargestAllocation();
    EXPECT_THROW(Load(presets, [&](TTMArch& a) { m_reader.manager.LoadFromArchive(a); }), ArchiveError);
    EXPECT_LT(LargestAllocation(), 4096u);
}

TEST_F(FilterRecordTest, AnUnknownConditionClassFailsTheRead) {
    // Near misses matter most here: a name cut by one letter or with a trailing space must not
    // match TTMFilterItemField_Date, so the lookup ignores case but not length.
    for (const std::string& className : {"TTMFilterItemField_Boolean"s, ""s, "TTMFilterItemField_Dat"s,
                                         "TTMFilterItemField_Date "s, std::string(200, 'X')}) {
        SCOPED_TRACE(className.substr(0, 40));
        // The text after the base block is longer than the 36 bytes a date block needs, so
        // accepting a near miss as a date would not end in the same error by running out of input.
        const std::string bytes = Bytes()
                                      .Text(kFilterId)
                                      .Text("")
                                      .Int32(1)
                                      .Text(className)
                                      .Base("FTaskName")
                                      .Text("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")
                                      .Take();
        EXPECT_THROW(Load(bytes, [&](TTMArch& a) { m_reader.Work().LoadFromArchive(a); }), ArchiveError);
    }
}

TEST_F(FilterRecordTest, TheFilterBlockWithoutPresetsIsTwoTextsTheWorkFilterAndZero) {
    m_model.manager.SetId(kFilterId);
    m_model.manager.SetName("Filters");
    const std::string block = Save([&](TTMArch& a) { m_model.manager.SaveToArchive(a); });
    const std::string expected = Bytes().Text(kFilterId).Text("Filters").Take() +
                                 Save([&](TTMArch& a) { m_model.Work().SaveToArchive(a); }) + Bytes().Int32(0).Take();
    EXPECT_EQ(block, expected);
}

TEST_F(FilterRecordTest, TheFilterBlockReadsBackPresetsAndWorkFilterPostingOnlyWhatClearingPosts) {
    FillEveryKind();
    m_model.Work().Assign(m_filter, true);
    m_model.manager.SaveAsPreset("one");
    m_model.Add<TTMFilterItemField_Array>("FPriority").Add("5", "Urgent");
    m_model.manager.SaveAsPreset("two");
    m_model.manager.SetId(kFilterId);
    const std::string bytes = Save([&](TTMArch& a) { m_model.manager.SaveToArchive(a); });

    m_reader.manager.SaveAsPreset("stale");
    // A copy of the id is needed, because loading deletes this preset.
    const std::string staleId = m_reader.manager.GetPreset(0)->GetId();
    FilterEventLog log(m_reader.kernel);
    // The outer update holds back delivery until EndUpdate, so the deletion and the change arrive
    // in one bracketed batch before End. The two loaded presets add no line of their own.
    m_reader.kernel.BeginUpdate();
    EXPECT_TRUE(Load(bytes, [&](TTMArch& a) { m_reader.manager.LoadFromArchive(a); }));
    m_reader.kernel.EndUpdate();

    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"Begin", "[", "FilterPresetDeleted " + staleId, "FilterChanged ", "]", "End"}));
    EXPECT_EQ(m_reader.manager.GetId(), kFilterId);
    ASSERT_EQ(m_reader.manager.PresetCount(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        const TTMFilterItem* read = m_reader.manager.GetPreset(i);
        const TTMFilterItem* written = m_model.manager.GetPreset(i);
        EXPECT_EQ(read->GetName(), written->GetName());
        EXPECT_EQ(read->GetId(), written->GetId());
        EXPECT_TRUE(read->IsEqual(written));
        EXPECT_EQ(read->GetManager(), &m_reader.manager);
    }
    EXPECT_EQ(m_reader.Work().FieldCount(), m_model.Work().FieldCount());
    EXPECT_EQ(Save([&](TTMArch& a) { m_reader.manager.SaveToArchive(a); }), bytes);
}

TEST_F(FilterRecordTest, AWorkFilterStoredWithoutTheCategoryConditionGetsItBackEmpty) {
    const std::string bytes = Bytes()
                                  .Text(kFilterId)
                                  .Text("")
                                  .Text(kFilterId)
                                  .Text("WorkItem")
                                  .Int32(1)
                                  .Text("TTMFilterItemField_String")
                                  .Base("FTaskName")
                                  .Text("x")
                                  .Int32(0)
                                  .Take();
    ASSERT_TRUE(Load(bytes, [&](TTMArch& a) { m_reader.manager.LoadFromArchive(a); }));
    ASSERT_EQ(m_reader.Work().FieldCount(), 2);
    const TTMFilterItemField* category = m_reader.Work().FindField("FCategory");
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->GetFixed());
    EXPECT_TRUE(category->IsEmpty());
}

TEST_F(FilterRecordTest, ClearingAfterADamagedBlockLeavesTheCategoryConditionInPlace) {
    FillEveryKind();
    const std::string bytes = Bytes().Text("").Text("").Take() + Save([&](TTMArch& a) { m_filter.SaveToArchive(a); });
    // The last stored entry is b with the caption Bee, so cutting three bytes removes just that
    // caption; the read fails inside the last condition, after the others have been read.
    const std::string cut = bytes.substr(0, bytes.size() - 3);
    EXPECT_THROW(Load(cut, [&](TTMArch& a) { m_reader.manager.LoadFromArchive(a); }), ArchiveError);
    m_reader.manager.ClearAll();
    ASSERT_EQ(m_reader.Work().FieldCount(), 1);
    EXPECT_EQ(m_reader.Work().GetField(0)->GetName(), "FCategory");
    EXPECT_TRUE(m_reader.Work().GetField(0)->GetFixed());
    EXPECT_TRUE(m_reader.Work().GetField(0)->IsEmpty());
}

TEST(LegacyFilter, ReadsItsRecordAndClearsToZero) {
    const std::string bytes = Bytes().Byte(3).Double(1.5).Byte(7).Int32(2).Text("a").Text("bc").Take();
    TTMFilter filter;
    EXPECT_TRUE(Load(
        bytes, [&](TTMArch& a) { filter.LoadFromArchive(a); }, 18));
    EXPECT_EQ(filter.GetFirstByte(), 3);
    EXPECT_EQ(filter.GetDate(), 1.5);
    EXPECT_EQ(filter.GetSecondByte(), 7);
    EXPECT_EQ(filter.GetTexts(), (std::vector<std::string>{"a", "bc"}));
    filter.Clear();
    EXPECT_EQ(filter.GetFirstByte(), 0);
    EXPECT_EQ(filter.GetDate(), 0.0);
    EXPECT_EQ(filter.GetSecondByte(), 0);
    EXPECT_TRUE(filter.GetTexts().empty());

    ForEveryTruncation(bytes, [&](const std::string& cut) {
        EXPECT_THROW(Load(
                         cut, [&](TTMArch& a) { filter.LoadFromArchive(a); }, 18),
                     ArchiveError);
    });
    // 32 bytes hold at most 8 texts, as each needs a 4-byte length, so the count of two billion
    // has to be refused before room is made for it.
    const std::string absurd = Bytes().Byte(0).Double(0).Byte(0).Int32(2'000'000'000).Take() + std::string(32, 'x');
    ResetLargestAllocation();
    EXPECT_THROW(Load(
                     absurd, [&](TTMArch& a) { filter.LoadFromArchive(a); }, 18),
                 ArchiveError);
    EXPECT_LT(LargestAllocation(), 4096u);
}

} // namespace
} // namespace listora::test
