/*
 * Fixes the exact bytes of the CSV export: a header, then one record per task with each field in
 * quotes and a bare carriage return at the end. TCSVExport writes to a stream, ExportTasksToFile
 * puts the same format into a file, and QuoteCSVField, AppendCSVField and EscapeCSVText do the
 * quoting. The model runs on a manual clock, so dates and days left can be written out as
 * literals. Changing any of these bytes changes what other programs and the import have to read.
 */
#include "csv_test_support.h"

#include "exchange/csv_text.h"
#include "support/failing_stream.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace listora::test {
namespace {

// Set by hand because a new task gets a fresh id, which no expected text could name.
constexpr const char* kFirstId = "{0A1B2C3D-0000-4000-8000-000000000001}";
constexpr const char* kSecondId = "{0A1B2C3D-0000-4000-8000-000000000002}";

// One task with every column filled, one with the defaults of a new task.
class CsvExportTest : public ::testing::Test {
protected:
    CsvExportTest() {
        ITMCategory* work = model.AddCategory("Work");
        full = model.AddTask("Say \"hi\", then go");
        full->SetId(kFirstId);
        full->SetPriority(tpHigh);
        full->SetIsDueDate(true);
        full->SetDueDate(At(2026, 12, 20, 14, 30));
        full->SetEstimatedTime(1.5);
        full->SetActualTime(0.25);
        full->SetCategory(work);
        full->SetIsReminder(true);
        // The day and the time are held apart in the task and joined in one column, here
        // "2026-12-19 18:00:00".
        full->SetReminderDate(At(2026, 12, 19));
        full->SetReminderTime(EncodeTime(18, 0));
        full->SetReminderFile("bell.wav");
        full->SetStatus(tsOpen);
        full->SetComplete(40);
        full->SetReminderMsgBox(false);
        full->SetURL("http://example.org/a?b=1");
        full->SetNote({"line one", "line \"two\""});
        full->SetNoteRTF({"{\\rtf1 x}"});
        full->SetDateCreated(At(2026, 12, 1, 8, 0, 5));
        full->SetDateOpened(At(2026, 12, 2, 9, 15, 30));
        full->SetDateModified(At(2026, 12, 3, 23, 59, 59));
        // Zero is the first day of the date count, so it is written as 1899-12-30 00:00:00 and not
        // as an empty field.
        full->SetDateCompleted(0.0);

        plain = model.AddTask("Plain");
        plain->SetId(kSecondId);
    }

    CsvModel model;
    ITMTask* full = nullptr;
    ITMTask* plain = nullptr;
};

TEST_F(CsvExportTest, WritesTheHeaderAndOneRecordPerTaskByteForByte) {
    // The 4 after the percentage 40 is the number of whole days left, from the clock's 2026-12-16
    // 09:30 to the due date 2026-12-20 14:30. The plain task has no due date, so both columns are
    // empty there. Its four dates are the clock's time, at which it was made.
    const std::string expected =
        kCsvHeader +
        "\"{0A1B2C3D-0000-4000-8000-000000000001}\",\"Say \"\"hi\"\", then go\",\"High\",\"2026-12-20 14:30:00\","
        "\"1.5\",\"0.25\",\"False\",\"Work\",\"2026-12-19 18:00:00\",\"bell.wav\",\"40\",\"4\",\"Open\",\"False\","
        "\"http://example.org/a?b=1\",\"line one\r\nline \"\"two\"\"\r\n\",\"{\\rtf1 x}\r\n\",\"2026-12-01 08:00:05\","
        "\"2026-12-02 09:15:30\",\"2026-12-03 23:59:59\",\"1899-12-30 00:00:00\"\r"
        "\"{0A1B2C3D-0000-4000-8000-000000000002}\",\"Plain\",\"Normal\",\"\",\"0\",\"0\",\"False\",\"\",\"\",\"\","
        "\"0\",\"\",\"Created\",\"True\",\"\",\"\",\"\",\"2026-12-16 09:30:00\",\"2026-12-16 09:30:00\","
        "\"2026-12-16 09:30:00\",\"2026-12-16 09:30:00\"\r";
    EXPECT_EQ(model.Export(), expected);
}

// Notes as a database holds them, whatever their line breaks, and texts beyond ASCII: the bytes are
// written as they are, the notes with every line ended by CR LF.
TEST(CsvExportNotes, StoredNotesAndEightBitTextAreWrittenByteForByte) {
    const struct {
        const char* name;
        std::string stored;
        std::string written;
    } cases[] = {
        {"lines ended by CR LF", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"no break at the end", "one\r\ntwo", "one\r\ntwo\r\n"},
        {"line feeds only", "one\ntwo\n", "one\r\ntwo\r\n"},
        {"carriage returns only", "one\rtwo", "one\r\ntwo\r\n"},
        {"an empty line between", "one\r\n\r\ntwo\r\n", "one\r\n\r\ntwo\r\n"},
        {"RTF with quotes and braces", "{\\rtf1\\ansi {\\b \"Bold\"}\\par}\r\n",
         "{\\rtf1\\ansi {\\b \"Bold\"}\\par}\r\n"},
        {"UTF-8 accents", "Caf\xC3\xA9 cr\xC3\xA8me\r\n", "Caf\xC3\xA9 cr\xC3\xA8me\r\n"},
        {"Windows-1252 bytes kept as they are", "Caf\xE9 \x80 5\n", "Caf\xE9 \x80 5\r\n"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        CsvModel model;
        // The name mixes a lone byte E9 with valid UTF-8, so converting it either way would change
        // some of its bytes.
        ITMTask* task = model.AddTask("N\xE9gociation \xC3\x89t\xC3\xA9");
        task->SetId(kFirstId);
        // The stored form of the notes is set on the concrete class. A cast to a reference throws
        // if the task is of another type, where a pointer would be null.
        auto& stored = dynamic_cast<TTMTask&>(*task);
        stored.SetStoredNote(c.stored, false);
        stored.SetStoredNoteRTF(c.stored, false);

        const std::string csv = model.Export();

        // Note and RTF note get the same text and are neighbouring columns, so the field is looked
        // for twice in a row.
        const std::string field = "\"" + EscapeCSVText(c.written) + "\"";
        EXPECT_NE(csv.find("\"N\xE9gociation \xC3\x89t\xC3\xA9\""), std::string::npos) << c.name;
        EXPECT_NE(csv.find("," + field + "," + field + ","), std::string::npos) << c.name << "\n" << csv;
    }
}

TEST_F(CsvExportTest, GivenListIsWrittenInListOrder) {
    MemoryStream stream;
    TCSVExport exporter(&model.tasks, &stream, model.kernel.context);
    ASSERT_TRUE(exporter.Execute(std::vector<ITMTask*>{plain}));
    const std::string bytes = stream.TakeBytes();
    EXPECT_EQ(bytes.find(kFirstId), std::string::npos);
    // The carriage return found here is the last byte of the header, hence the size less 1: the
    // record follows it directly.
    EXPECT_EQ(bytes.find(std::string("\r\"") + kSecondId), kCsvHeader.size() - 1);
}

// Two conditions are tried one at a time: first the reminder is on but of another kind, then the
// kind is right but the reminder is off.
TEST_F(CsvExportTest, ReminderColumnsStayEmptyUnlessAFixedTimeReminderIsOn) {
    full->SetReminderKind(rmBefore);
    std::string bytes = model.Export();
    EXPECT_EQ(bytes.find("2026-12-19 18:00:00"), std::string::npos);
    EXPECT_EQ(bytes.find("bell.wav"), std::string::npos);
    full->SetReminderKind(rmAt);
    full->SetIsReminder(false);
    bytes = model.Export();
    EXPECT_EQ(bytes.find("bell.wav"), std::string::npos);
}

TEST_F(CsvExportTest, NumbersUseTheUsersDecimalSeparator) {
    model.kernel.context.locale.decimalSeparator = ',';
    const std::string bytes = model.Export();
    // A decimal comma does not split the column, since the field is in quotes.
    EXPECT_NE(bytes.find("\"1,5\",\"0,25\""), std::string::npos);
}

TEST(CsvExportEmpty, NoTasksGivesOnlyTheHeader) {
    CsvModel model;
    EXPECT_EQ(model.Export(), kCsvHeader);
}

TEST(CsvExportEmpty, WithoutManagerOrStreamNothingIsWritten) {
    CsvModel model;
    MemoryStream stream;
    EXPECT_FALSE(TCSVExport(nullptr, &stream, model.kernel.context).Execute());
    EXPECT_FALSE(TCSVExport(&model.tasks, nullptr, model.kernel.context).Execute());
    EXPECT_EQ(stream.Size(), 0u);
}

TEST_F(CsvExportTest, RecordsEndWithACarriageReturnOnly) {
    plain->SetName("no breaks");
    full->SetName("no breaks");
    // Note lines are written with CR LF, so the notes are emptied to leave only the ends of
    // records.
    full->SetNote({});
    full->SetNoteRTF({});
    const std::string bytes = model.Export();
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    // One for the header and one for each of the two tasks.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 3);
    EXPECT_EQ(bytes.back(), '\r');
    // The file starts with its first field and has no UTF-8 byte order mark.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(CsvExportTest, WriteErrorsReachTheCaller) {
    FailingStream stream(100);
    TCSVExport exporter(&model.tasks, &stream, model.kernel.context);
    // A stream that fails must throw through Execute. The result false is what a null manager or
    // stream gives.
    EXPECT_THROW(exporter.Execute(), StreamError);
}

TEST_F(CsvExportTest, ExportTasksToFileReplacesTheFileWhole) {
    TempDir dir;
    const std::string path = dir.WriteFile("tasks.csv", "old content that is longer than nothing");
    ASSERT_TRUE(ExportTasksToFile({plain, full}, path, model.kernel.context));
    const std::string bytes = TempDir::ReadFile(path);
    EXPECT_EQ(bytes.substr(0, kCsvHeader.size()), kCsvHeader);
    // The list names the plain task first, the reverse of the order in the model, and the list
    // decides.
    EXPECT_LT(bytes.find(kSecondId), bytes.find(kFirstId));
    // Only the target is left in the folder, with no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(CsvExportTest, ExportTasksToFileRefusesNothingToDoAndReportsErrors) {
    TempDir dir;
    EXPECT_FALSE(ExportTasksToFile({}, dir.File("a.csv"), model.kernel.context));
    EXPECT_FALSE(ExportTasksToFile({full}, "", model.kernel.context));
    // A folder that does not exist gives false here and not an exception.
    EXPECT_FALSE(ExportTasksToFile({full}, dir.File("missing/a.csv"), model.kernel.context));
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.csv")));
}

struct QuoteCase {
    std::string text;
    // Whether the field ends its record: if not, a comma follows the closing quote.
    bool last;
    std::string quoted;
};

// Quotes inside a field are doubled, so a"b""c becomes "a""b""""c" once enclosed, while commas and
// line breaks stay as they are. The strings with a zero byte are given a length, as they would
// otherwise end at that byte.
TEST(CsvText, QuotesAndEscapes) {
    const QuoteCase cases[] = {
        {"", false, "\"\","},
        {"", true, "\"\""},
        {"a", true, "\"a\""},
        {"\"", false, "\"\"\"\","},
        {"a\"b\"\"c", true, "\"a\"\"b\"\"\"\"c\""},
        {"x,y\r\nz", false, "\"x,y\r\nz\","},
        {std::string("\0\xFF", 2), true, std::string("\"\0\xFF\"", 4)},
    };
    for (const QuoteCase& c : cases) {
        EXPECT_EQ(QuoteCSVField(c.text, c.last), c.quoted) << c.text;
        // The start mark shows that AppendCSVField adds to the text and does not replace it.
        std::string appended = "<";
        AppendCSVField(appended, c.text, c.last);
        EXPECT_EQ(appended, "<" + c.quoted);
    }
    EXPECT_EQ(EscapeCSVText("say \"hi\""), "say \"\"hi\"\"");
    EXPECT_EQ(EscapeCSVText("plain"), "plain");
}

} // namespace
} // namespace listora::test
