/*
 * Checks reading task lists from CSV, from single values up to whole files. TCSVImport takes the
 * column names from the header and makes a task for each record, filling it field by field in
 * column order; an id already in the model turns the rest of the record to that existing task. It
 * reads as far as it can and returns whether the input was whole. ImportCsvFile and
 * ImportCsvFileChecked are stricter and change nothing if the file is unfit. Further tests cover
 * the update batch, the listener calls and the round trip with the export.
 */
#include "core/text_toolkit.h"
#include "csv_test_support.h"

#include "core/task_event_listener.h"
#include "exchange/csv_commands.h"
#include "exchange/csv_text.h"
#include "exchange/csv_values.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace listora::test {
namespace {

// Quotes every field and ends the record with a carriage return.
std::string Record(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The last field gets no comma, so {"a", "b"} gives "a","b" and the carriage return, just
        // as the export writes it.
        out += QuoteCSVField(fields[i], i + 1 == fields.size());
    }
    return out + "\r";
}

class CsvImportTest : public ::testing::Test {
protected:
    CsvModel model;
};

// The columns may be any selection in any order. The second record shows what empty or unreadable
// values leave behind.
TEST_F(CsvImportTest, EachRecordMakesATaskWithItsFields) {
    const std::string csv = Record({"name", "priority", "due_date", "done", "complete", "status", "estimated_time",
                                    "link_file", "note", "reminder_msgbox", "date_created"}) +
                            Record({"Write", "High", "2026-12-20 14:30:00", "False", "40", "Waiting", "0.5", "http://a",
                                    "one\r\ntwo\r\n", "False", "2026-01-02 03:04:05"}) +
                            Record({"Read", "Lowest", "", "True", "", "Ok", "", "", "", "True", "bad"});
    ASSERT_TRUE(model.Import(csv));
    ASSERT_EQ(model.Names(), (std::vector<std::string>{"Write", "Read"}));
    const ITMTask* write = model.Task(0);
    EXPECT_EQ(write->GetPriority(), tpHigh);
    EXPECT_TRUE(write->GetIsDueDate());
    EXPECT_EQ(write->GetDueDate(), At(2026, 12, 20, 14, 30));
    EXPECT_FALSE(write->GetDone());
    EXPECT_EQ(write->GetComplete(), 40);
    EXPECT_EQ(write->GetStatus(), tsWaiting);
    EXPECT_EQ(write->GetEstimatedTime(), 0.5);
    EXPECT_EQ(write->GetURL(), "http://a");
    EXPECT_EQ(write->GetNote(), (TextLines{"one", "two"}));
    EXPECT_FALSE(write->GetReminderMsgBox());
    EXPECT_EQ(write->GetDateCreated(), At(2026, 1, 2, 3, 4, 5));

    const ITMTask* read = model.Task(1);
    EXPECT_EQ(read->GetPriority(), tpLowest);
    EXPECT_FALSE(read->GetIsDueDate());
    // An empty due date switches the due date off and leaves the date at the clock's time, where a
    // new task has it.
    EXPECT_EQ(read->GetDueDate(), model.kernel.clock.Now());
    EXPECT_TRUE(read->GetDone());
    EXPECT_EQ(read->GetComplete(), 0);
    EXPECT_EQ(read->GetStatus(), tsOk);
    EXPECT_EQ(read->GetEstimatedTime(), 0.0);
    // "bad" is no date, so the creation date stays at the moment of the import and the record is
    // still accepted.
    EXPECT_EQ(read->GetDateCreated(), model.kernel.clock.Now());
}

// The comparison minds upper and lower case, and what it does not know falls back to the default:
// "urgent" gives Normal, as does "5", which is not taken as a number, and "OK" gives Created
// because only "Ok" is known.
TEST_F(CsvImportTest, PriorityAndStatusTextsMatchExactly) {
    const std::pair<std::string, TTaskPriority> priorities[] = {
        {"Lowest", tpLowest}, {"Low", tpLow},       {"Normal", tpNormal}, {"High", tpHigh}, {"Highest", tpHighest},
        {"Urgent", tpUrgent}, {"normal", tpNormal}, {"urgent", tpNormal}, {"", tpNormal},   {"5", tpNormal},
    };
    const std::pair<std::string, TTaskStatus> statuses[] = {
        {"Created", tsCreated},     {"Open", tsOpen}, {"Waiting", tsWaiting}, {"Put On Hold", tsPutOnHold},
        {"Cancelled", tsCancelled}, {"Ok", tsOk},     {"ok", tsCreated},      {"OK", tsCreated},
    };
    std::string csv = Record({"priority"});
    for (const auto& [text, priority] : priorities) {
        csv += Record({text});
    }
    ASSERT_TRUE(model.Import(csv));
    for (std::size_t i = 0; i < std::size(priorities); ++i) {
        EXPECT_EQ(model.Task(static_cast<std::int32_t>(i))->GetPriority(), priorities[i].second) << priorities[i].first;
    }
    // Task(i) counts from the first task of the model, which already holds the priority tasks, so
    // the statuses need a model of their own.
    CsvModel statusModel;
    csv = Record({"status"});
    for (const auto& [text, status] : statuses) {
        csv += Record({text});
    }
    ASSERT_TRUE(statusModel.Import(csv));
    for (std::size_t i = 0; i < std::size(statuses); ++i) {
        EXPECT_EQ(statusModel.Task(static_cast<std::int32_t>(i))->GetStatus(), statuses[i].second) << statuses[i].first;
    }
}

// The second "Home" finds the category that the first one made, and an empty text means no
// category. "Root" becomes an ordinary category and never stands for the root itself.
TEST_F(CsvImportTest, CategoriesAreFoundOrCreatedOnce) {
    ITMCategory* work = model.AddCategory("Work");
    const std::string csv = Record({"name", "category"}) + Record({"a", "Home"}) + Record({"b", "Home"}) +
                            Record({"c", "Work"}) + Record({"d", ""}) + Record({"e", "Root"});
    ASSERT_TRUE(model.Import(csv));
    EXPECT_EQ(model.CategoryNames(), (std::vector<std::string>{"Work", "Home", "Root"}));
    EXPECT_EQ(model.Task(0)->GetCategory(), model.Task(1)->GetCategory());
    EXPECT_EQ(model.Task(0)->GetCategory()->GetName(), "Home");
    EXPECT_EQ(model.Task(2)->GetCategory(), work);
    EXPECT_EQ(model.Task(3)->GetCategory(), nullptr);
    EXPECT_FALSE(model.Task(4)->GetCategory()->IsRoot());
}

TEST_F(CsvImportTest, AnIdOfAnExistingTaskUpdatesThatTask) {
    ITMTask* existing = model.AddTask("Before");
    existing->SetPriority(tpLow);
    const std::string id = existing->GetId();
    const std::string lowerId = LowerCaseAscii(id);
    // The second record finds the task by its id in lower case, but the task keeps its own
    // spelling. Its empty priority is applied as well: the task goes from Low to Urgent and then
    // to Normal.
    ASSERT_TRUE(model.Import(Record({"name", "id", "priority"}) + Record({"After", id, "Urgent"}) +
                             Record({"Again", lowerId, ""})));
    ASSERT_EQ(model.tasks.GetCount(), 1);
    EXPECT_EQ(model.Task(0), existing);
    EXPECT_EQ(existing->GetId(), id);
    // The name came before the id: it went to the record's own new task, which was dropped.
    EXPECT_EQ(existing->GetName(), "Before");
    EXPECT_EQ(existing->GetPriority(), tpNormal);
}

// An unknown id in proper form is taken over, so that a later import finds the task again. Text
// that is no id is replaced by a generated one.
TEST_F(CsvImportTest, AnUnknownIdIsKeptAndAMissingIdGivesFreshOnes) {
    const std::string id = "{0A1B2C3D-0000-4000-8000-0000000000AA}";
    ASSERT_TRUE(model.Import(Record({"id", "name"}) + Record({id, "known"}) + Record({"not an id", "odd"})));
    EXPECT_EQ(model.Task(0)->GetId(), id);
    EXPECT_NE(model.Task(1)->GetId(), "not an id");
    // A braced id has 32 hex digits, 4 hyphens and 2 braces, 38 characters in all.
    EXPECT_EQ(model.Task(1)->GetId().size(), 38u);

    CsvModel other;
    ASSERT_TRUE(other.Import(Record({"name"}) + Record({"a"}) + Record({"b"})));
    ASSERT_EQ(other.tasks.GetCount(), 2);
    EXPECT_NE(other.Task(0)->GetId(), other.Task(1)->GetId());
}

TEST_F(CsvImportTest, ARepeatedIdColumnNamingTheSameTaskKeepsIt) {
    ITMTask* existing = model.AddTask("x");
    const std::string id = existing->GetId();
    // The first id column drops the record's new task and turns to the existing one. The second
    // finds that same task and must not drop it as though it were still the new one.
    ASSERT_TRUE(model.Import(Record({"id", "id", "name"}) + Record({id, id, "renamed"})));
    ASSERT_EQ(model.tasks.GetCount(), 1);
    EXPECT_EQ(existing->GetName(), "renamed");
}

TEST_F(CsvImportTest, AReminderAtSixGivesThatDayAndTimeAndIsArmed) {
    ASSERT_TRUE(model.Import(Record({"name", "reminder_datetime", "date_modified"}) +
                             Record({"r", "2026-12-24 18:00:00", "2026-12-01 10:00:00"}) + Record({"s", "", ""})));
    const ITMTask* task = model.Task(0);
    EXPECT_TRUE(task->GetIsReminder());
    EXPECT_EQ(task->GetReminderDate(), At(2026, 12, 24));
    EXPECT_EQ(task->GetReminderTime(), EncodeTime(18, 0));
    // The import also has to work out the next reminder from the day and the time, or the reminder
    // would be stored but never come due.
    EXPECT_EQ(task->GetNextReminder(), At(2026, 12, 24, 18, 0));
    EXPECT_EQ(task->GetDateModified(), At(2026, 12, 1, 10, 0));
    EXPECT_FALSE(model.Task(1)->GetIsReminder());
}

TEST_F(CsvImportTest, NumbersFollowTheUsersDecimalSeparator) {
    model.kernel.context.locale.decimalSeparator = ',';
    ASSERT_TRUE(model.Import(Record({"estimated_time", "actual_time"}) + Record({"1,5", "2.5"})));
    EXPECT_EQ(model.Task(0)->GetEstimatedTime(), 1.5);
    // With a comma as the separator "2.5" does not parse, and the time stays 0 instead of becoming
    // 2.5 or 25.
    EXPECT_EQ(model.Task(0)->GetActualTime(), 0.0);
}

// TCSVImport moves values to the nearest limit: -1e308 to 0, 1e300 to the longest duration, 250 to
// 100 and -3 to 0. ImportCsvFileChecked refuses a file with such values.
TEST_F(CsvImportTest, ValuesNoTaskCanHoldAreBroughtIntoRange) {
    ASSERT_TRUE(model.Import(Record({"estimated_time", "actual_time", "complete"}) +
                             Record({"-1e308", "1e300", "250"}) + Record({"0.5", "2", "-3"})));
    EXPECT_EQ(model.Task(0)->GetEstimatedTime(), 0.0);
    EXPECT_EQ(model.Task(0)->GetActualTime(), kLongestTaskDuration);
    EXPECT_EQ(model.Task(0)->GetComplete(), 100);
    EXPECT_EQ(model.Task(1)->GetEstimatedTime(), 0.5);
    EXPECT_EQ(model.Task(1)->GetActualTime(), 2.0);
    EXPECT_EQ(model.Task(1)->GetComplete(), 0);
}

TEST_F(CsvImportTest, LineFeedsAndCrLfPairsEndRecordsToo) {
    // CR LF counts as one end, so no empty record appears between "a" and "b".
    ASSERT_TRUE(model.Import("\"name\"\n\"a\"\r\n\"b\"\n"));
    EXPECT_EQ(model.Names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CsvImportTest, UnknownAndDaysLeftColumnsAreSkipped) {
    // A skipped column still takes up its field in each record, otherwise the values after it
    // would slip into the wrong columns. The days left follow from the due date, so there is
    // nothing to store.
    ASSERT_TRUE(model.Import(Record({"daysLeft", "Name", "name", "extra"}) + Record({"12", "ignored", "kept", "x"})));
    EXPECT_EQ(model.Names(), (std::vector<std::string>{"kept"}));
}

TEST_F(CsvImportTest, RunsInOneUpdateBatchAndAnnouncesEveryTask) {
    // Notes each call with its index and adds " idle" if it arrives outside an update batch. The
    // expected log has no such mark, so the calls must come while the batch is open.
    class Listener final : public ITaskEventListener {
    public:
        explicit Listener(const ITMKernel& kernel) : m_kernel(kernel) {}
        std::vector<std::string> log;
        void TaskAdded(ITMTask* task, std::int32_t index) override { Write("Added " + task->GetName(), index); }
        void TaskDeleted(std::int32_t index) override { Write("Deleted", index); }
        void TaskDeleting(ITMTask*, std::int32_t index) override { Write("Deleting", index); }
        void TaskChanged(ITMTask* task, std::int32_t index) override { Write("Changed " + task->GetName(), index); }
        void TaskMoved(std::int32_t, std::int32_t) override {}
        void TasksCleared() override {}

    private:
        void Write(const std::string& text, std::int32_t index) {
            log.push_back(text + " " + std::to_string(index) + (m_kernel.IsIdle() ? " idle" : ""));
        }
        const ITMKernel& m_kernel;
    } listener(model.kernel);
    ITMTask* existing = model.AddTask("old");
    model.tasks.AddTaskListener(&listener);
    ASSERT_TRUE(model.Import(Record({"id", "name"}) + Record({"", "new"}) + Record({existing->GetId(), "upd"})));
    // The new task is announced with its name already set, after its fields are read. For the
    // second record a task is first made at index 2 and deleted again when the id turns out to be
    // that of "old" at index 0. That short-lived task is never announced as added, only as
    // deleted.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"Added new 1", "Deleting 2", "Deleted 2", "Changed upd 0"}));
    EXPECT_EQ(model.kernel.UpdateCount(), 0);
    // The listener is a local and is destroyed before the model of the fixture, so the manager
    // must let go of it first.
    model.tasks.RemoveTaskListener(&listener);
}

TEST_F(CsvImportTest, WithoutStreamOrManagerNothingIsImported) {
    MemoryStream stream(Record({"name"}) + Record({"a"}));
    EXPECT_FALSE(TCSVImport(nullptr, &model.tasks, model.kernel.context).Import());
    EXPECT_FALSE(TCSVImport(&stream, nullptr, model.kernel.context).Import());
    EXPECT_EQ(model.tasks.GetCount(), 0);
}

TEST(CsvRoundTrip, ExportImportExportGivesTheSameBytes) {
    CsvModel source;
    ITMCategory* home = source.AddCategory("Home \"sweet\"");
    ITMTask* a = source.AddTask("Quote \" and comma, and\r\nbreak");
    a->SetCategory(home);
    a->SetIsDueDate(true);
    a->SetDueDate(At(2027, 2, 3, 4, 5, 6));
    // A third has no finite decimal form, so the written digits must be enough to read a value
    // that is written the same way again.
    a->SetEstimatedTime(1.0 / 3.0);
    a->SetActualTime(1.0 / 1440.0);
    a->SetIsReminder(true);
    a->SetReminderDate(At(2027, 2, 1));
    a->SetReminderTime(EncodeTime(7, 45));
    a->SetReminderFile("/tmp/ding.wav");
    a->SetStatus(tsPutOnHold);
    a->SetComplete(33);
    a->SetNote({"n1", "", "n3"});
    // The length is given because the text holds a zero byte. The other bytes are not valid UTF-8
    // and must survive unchanged.
    ITMTask* b = source.AddTask(std::string("\xE4\xF6\xFC \xFF\xFE \0 \xC3\x28", 11));
    b->SetDone(true);
    b->SetPriority(tpUrgent);
    source.kernel.clock.Advance(0.5);
    ITMTask* c = source.AddTask("Cancelled one");
    c->SetStatus(tsCancelled);

    const std::string first = source.Export();
    CsvModel target;
    // The target's clock runs ahead, so a date taken from the clock and not from the file would
    // show up as a difference.
    target.kernel.clock.Advance(3.0);
    ASSERT_TRUE(target.Import(first));
    // The days left are worked out from the clock at export, so both models must stand at the same
    // time for equal bytes.
    target.kernel.clock.Set(source.kernel.clock.Now());
    EXPECT_EQ(target.Export(), first);
    EXPECT_EQ(target.Task(1)->GetName(), b->GetName());

    // Importing the file again into the model it came from changes nothing.
    ASSERT_TRUE(source.Import(first));
    // Each id is known here, so the three records update their own tasks and add none.
    EXPECT_EQ(source.tasks.GetCount(), 3);
    EXPECT_EQ(source.Export(), first);
}

// Holds the zero byte, the quote, the comma, CR and LF among the rest, the bytes that a CSV reader
// could trip over.
std::string EveryByte() {
    std::string bytes;
    // The counter is an int because a byte can't reach 256, and the loop would not end.
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    return bytes;
}

TEST(CsvMalformed, EachInputImportsWhatCanBeReadAndReportsWhetherItWasWhole) {
    struct Case {
        const char* what;
        std::string input;
        // The expected result of the import. True means only that nothing was cut short, not that
        // any task was made: unquoted fields give true and no tasks.
        bool whole;
        std::vector<std::string> names;
        // Checked on the first task only; the default lets rows that don't care about priority
        // leave it out.
        TTaskPriority firstPriority = tpNormal;
    };
    // In the first case the task "b" stays, because its name was read before the extra field
    // stopped the import, and "c" is never reached. In the second the quoted field never ends, so
    // the task made for that record is left with an empty name.
    const Case cases[] = {
        {"more fields than the header stop the import, earlier tasks stay",
         Record({"name"}) + Record({"a"}) + Record({"b", "extra"}) + Record({"c"}),
         false,
         {"a", "b"}},
        {"an unterminated quote is reported, earlier tasks stay",
         Record({"name"}) + Record({"a"}) + "\"b\r\"c\"\r\"d\"\r",
         false,
         {"a", ""}},
        {"the last field without a line end is kept",
         Record({"name", "priority"}) + "\"a\",\"High\"",
         true,
         {"a"},
         tpHigh},
        {"bytes that are not text are carried unchanged",
         Record({"name", "note"}) + Record({EveryByte(), "x"}),
         true,
         {EveryByte()}},
        {"an empty file", "", true, {}},
        {"unquoted fields", "name,priority\r\na,High\r\n", true, {}},
        {"only line ends", "\r\n\r\n", true, {}},
        {"a header without records", "\"name\"\r", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CsvModel model;
        EXPECT_EQ(model.Import(c.input), c.whole);
        EXPECT_EQ(model.Names(), c.names);
        if (!c.names.empty()) {
            EXPECT_EQ(model.Task(0)->GetPriority(), c.firstPriority);
        }
        // The batch must be closed even when the import stops early, or the kernel would stay in
        // its updating state.
        EXPECT_EQ(model.kernel.UpdateCount(), 0);
    }
}

TEST(CsvCommands, ImportReportsSuccessOnlyWhenTheWholeFileWasRead) {
    TempDir dir;
    CsvModel model;
    const std::string good = dir.WriteFile("good.csv", Record({"name"}) + Record({"a"}));
    // One field more than the header has. TCSVImport alone would keep the task "b" from such a
    // file; ImportCsvFile must not.
    const std::string bad = dir.WriteFile("bad.csv", Record({"name"}) + Record({"b", "c"}));
    EXPECT_TRUE(ImportCsvFile(model.kernel, good, model.kernel.context));
    EXPECT_EQ(model.kernel.prompter.Texts(), (std::vector<std::string>{"Operation is successfully accomplished"}));
    EXPECT_EQ(model.kernel.prompter.Messages().front().kind, PromptKind::Information);
    EXPECT_FALSE(ImportCsvFile(model.kernel, bad, model.kernel.context));
    EXPECT_FALSE(ImportCsvFile(model.kernel, dir.File("missing.csv"), model.kernel.context));
    // Still the one message of the good import: failures are told to the caller by the result, not
    // to the user by a prompt.
    EXPECT_EQ(model.kernel.prompter.Texts().size(), 1u);
    EXPECT_EQ(model.Names(), (std::vector<std::string>{"a"})) << "the file that could not be imported changed nothing";
    EXPECT_EQ(model.kernel.UpdateCount(), 0);
}

// A file the import could not finish is refused with its reason before a single task is made; a fit one
// is imported whole and its records are counted as they are read.
TEST(CsvCommands, ACheckedImportRefusesAnUnfitFileWithItsReasonAndChangesNothing) {
    struct Case {
        const char* what;
        std::string input;
        const char* reason; // empty: imported
        std::vector<std::string> names;
    };
    // Records are counted from 1 after the header, so in the header, "a", "b" the faulty "b" is
    // record 2. A number out of range is refused and quoted as it stands in the file, while the
    // limits themselves, 0, 100 and 1491308, are accepted. Text that is no number, such as "soon",
    // does not make a file unfit. The picture bytes are given a length because they contain zeros.
    const Case cases[] = {
        {"more fields than the header",
         Record({"name"}) + Record({"a"}) + Record({"b", "extra"}),
         "Record 2 has more fields than the header",
         {}},
        {"ends inside a quoted field", Record({"name"}) + Record({"a"}) + "\"b\r", "ends inside a quoted field", {}},
        {"empty", "", "The file is empty.", {}},
        {"not a task list", "just some text\nand more\n", "not a task list", {}},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a task list", {}},
        {"fit, with an unknown column",
         Record({"name", "colour"}) + Record({"a", "red"}) + Record({"b", "blue"}),
         "",
         {"a", "b"}},
        {"a negative estimated time",
         Record({"name", "estimated_time"}) + Record({"a", "1"}) + Record({"b", "-1e308"}),
         "Record 2 has an estimated time out of range (-1e308): it can be 0 to 1491308 days.",
         {}},
        {"an actual time longer than any",
         Record({"name", "actual_time"}) + Record({"a", "2e6"}) + Record({"b", "0"}),
         "Record 1 has an actual time out of range (2e6)",
         {}},
        {"a percentage over 100",
         Record({"name", "complete"}) + Record({"a", "100"}) + Record({"b", "250"}),
         "Record 2 has a percentage complete out of range (250): it can be 0 to 100.",
         {}},
        {"numbers in range, and one that does not parse",
         Record({"name", "estimated_time", "complete"}) + Record({"a", "1491308", "0"}) + Record({"b", "soon", "x"}),
         "",
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        CsvModel model;
        const std::string path = dir.WriteFile("in.csv", c.input);
        std::vector<std::size_t> seen;
        // Stays empty unless the import throws, and so tells the two outcomes apart below.
        std::string reason;
        try {
            const std::size_t records = ImportCsvFileChecked(model.kernel, path, model.kernel.context,
                                                             [&seen](std::size_t record, std::size_t total) {
                                                                 // The total is known at the first call, before the
                                                                 // records are read in. Each file accepted here has
                                                                 // two.
                                                                 EXPECT_EQ(total, 2U);
                                                                 seen.push_back(record);
                                                             });
            EXPECT_EQ(records, c.names.size());
        } catch (const std::exception& error) {
            reason = error.what();
        }
        if (*c.reason == '\0') {
            EXPECT_EQ(reason, "");
            // One call for each record, in order, with the numbers that the error messages use as
            // well.
            EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
        } else {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
            // No call at all for a refused file: the check is over before the first record is
            // imported.
            EXPECT_TRUE(seen.empty());
        }
        EXPECT_EQ(model.Names(), c.names);
        EXPECT_EQ(model.kernel.UpdateCount(), 0);
    }
}

// Unlike the import, a successful export shows no message. A target folder that does not exist
// gives false, again without a prompt.
TEST(CsvCommands, ExportWritesEveryTaskAndSaysNothing) {
    TempDir dir;
    CsvModel model;
    model.AddTask("one");
    ASSERT_TRUE(ExportCsvFile(model.kernel, dir.File("out.csv"), model.kernel.context));
    EXPECT_EQ(TempDir::ReadFile(dir.File("out.csv")), model.Export());
    EXPECT_FALSE(ExportCsvFile(model.kernel, dir.File("no/such/out.csv"), model.kernel.context));
    EXPECT_TRUE(model.kernel.prompter.Texts().empty());
}

} // namespace
} // namespace listora::test
