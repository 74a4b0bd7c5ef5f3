/*
 * Checks how task blocks are read and written, in the current format and in the older ones.
 * Records are laid out by hand, put into a block behind their count and loaded into a target
 * model, whose fields or saved bytes are then compared. Reading back to the same bytes is the
 * strictest check, and several tests end with it. Other tests cover the sharing of note bytes, the
 * use of the clock, pasting, damaged input and the old flat records, which have a reader of their
 * own.
 */
#include "model/task_record.h"

#include "core/itm_category.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "model/task_note.h"
#include "model/task_test_support.h"
#include "io/archive_error.h"
#include "io/file_bytes.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"
#include "support/truncations.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::ArchiveError;
using listora::DateTime;
using listora::EncodeDate;
using listora::EncodeTime;
using listora::MemoryStream;
using listora::test::ForEveryTruncation;
using listora::test::TaskModel;

using listora::test::kHour;

// Every field of a task record, written by hand in the layout of a given format, so the reader is
// checked against the layout rather than against the writer.
struct StoredTask {
    std::string id = "{11111111-2222-4333-8444-555555555555}";
    std::string name = "Stored";
    std::string note = "line one\r\nline two\r\n";
    std::uint8_t priority = tpHigh;
    bool isDueDate = true;
    // Differs from the daily start and from dueDateValue below, so a test can tell which of the
    // three a due date came from.
    DateTime due = EncodeDate(2027, 1, 5) + EncodeTime(14, 30);
    bool done = false;
    std::string categoryId;
    bool isReminder = true;
    // Day and time of the reminder are two separate fields in the layout.
    DateTime reminderDate = EncodeDate(2027, 1, 4);
    DateTime reminderTime = EncodeTime(8, 15);
    std::string reminderFile = "bell.wav";
    std::string reminderEMail = "ann@example.org";
    bool reminderMsgBox = false;
    std::int32_t complete = 40;
    std::uint8_t status = tsOpen;
    DateTime created = EncodeDate(2026, 1, 2) + EncodeTime(9, 0);
    DateTime opened = EncodeDate(2026, 1, 3) + EncodeTime(10, 0);
    DateTime completed = EncodeDate(2026, 1, 4) + EncodeTime(11, 0);
    DateTime modified = EncodeDate(2026, 1, 5) + EncodeTime(12, 0);
    std::string url = "http://example.org";
    // Format 12 on.
    DateTime dailyStart = EncodeDate(2027, 2, 1) + EncodeTime(7, 0);
    std::int32_t recurrenceKind = rkDaily;
    std::int32_t lastRecurrenceKind = rkWeekly;
    // Format 13 on.
    std::int32_t reminderKind = rmBefore;
    // Two hours before the reference time of 7:00 gives the 5:00 stored in nextReminder.
    std::int32_t remindRelativeValue = 2;
    std::int32_t remindRelativeKind = ruHours;
    DateTime reminderDueRef = EncodeDate(2027, 2, 1) + EncodeTime(7, 0);
    DateTime nextReminder = EncodeDate(2027, 2, 1) + EncodeTime(5, 0);
    // Format 14 on.
    DateTime dueDateValue = EncodeDate(2027, 3, 3);
    // Format 17 on.
    std::string noteRTF = "{\\rtf1 note}\r\n";
    // Format 18 on.
    DateTime estimatedTime = 1.5;
    DateTime actualTime = 0.25;
};

class TaskRecordTest : public ::testing::Test {
protected:
    // A rule list as this program stores it: the daily rule starts at the record's daily start, the
    // once rule at its due date.
    void WriteRuleList(TTMArch& archive, const StoredTask& record) {
        // The rule list is the one part not written by hand: a temporary task's own rules write
        // it.
        TTMTask* scratch = source.AddTask("scratch");
        scratch->GetRecurrenceRules()->FindByKind(rkDaily)->SetStart(record.dailyStart);
        scratch->GetRecurrenceRules()->FindByKind(rkOnce)->SetStart(record.due);
        scratch->GetRecurrenceRules()->SaveToArchive(archive);
        // Takes the temporary task out again, so the source model ends with the tasks it had.
        source.tasks.DeleteTaskAt(source.tasks.IndexOf(scratch));
    }

    // The order of these calls is the layout. Later formats only append: format 16 stops after
    // dueDateValue, 17 adds the rich-text note and 18 the two work times. A field put elsewhere
    // would shift all that follows it.
    void Write(TTMArch& a, const StoredTask& t, int format) {
        a.WriteString(t.id);
        a.WriteString(t.name);
        a.WriteString(t.note);
        a.WriteByte(t.priority);
        a.WriteBool(t.isDueDate);
        a.WriteDouble(t.due);
        a.WriteBool(t.done);
        a.WriteString(t.categoryId);
        a.WriteBool(t.isReminder);
        a.WriteDouble(t.reminderDate);
        a.WriteDouble(t.reminderTime);
        a.WriteString(t.reminderFile);
        a.WriteString(t.reminderEMail);
        a.WriteBool(t.reminderMsgBox);
        a.WriteInt32(t.complete);
        a.WriteByte(t.status);
        a.WriteDouble(t.created);
        a.WriteDouble(t.opened);
        a.WriteDouble(t.completed);
        a.WriteDouble(t.modified);
        a.WriteString(t.url);
        if (format >= 12) {
            WriteRuleList(a, t);
            a.WriteInt32(t.recurrenceKind);
            a.WriteInt32(t.lastRecurrenceKind);
        }
        if (format >= 13) {
            a.WriteInt32(t.reminderKind);
            a.WriteInt32(t.remindRelativeValue);
            a.WriteInt32(t.remindRelativeKind);
            a.WriteDouble(t.reminderDueRef);
            a.WriteDouble(t.nextReminder);
        }
        if (format >= 14) {
            a.WriteDouble(t.dueDateValue);
        }
        if (format >= 17) {
            a.WriteString(t.noteRTF);
        }
        if (format >= 18) {
            a.WriteDouble(t.estimatedTime);
            a.WriteDouble(t.actualTime);
        }
    }

    // A task block of the given records in the given format.
    std::string Block(const std::vector<StoredTask>& records, int format) {
        MemoryStream stream;
        TTMArch archive(stream, listora::ArchiveMode::Write);
        // A block begins with the number of its records as 32 bits; the records follow without
        // separators.
        archive.WriteInt32(static_cast<std::int32_t>(records.size()));
        for (const StoredTask& record : records) {
            Write(archive, record, format);
        }
        return stream.TakeBytes();
    }

    void Load(TaskModel& into, const std::string& bytes, int format) {
        MemoryStream stream(bytes.data(), bytes.size());
        TTMArch archive(stream, listora::ArchiveMode::Read);
        // The bytes don't say which format they are in, so the archive must be told before
        // loading.
        archive.SetVersion(format);
        into.tasks.LoadFromArchive(archive);
    }

    std::string Save(const TaskModel& from) {
        MemoryStream stream;
        TTMArch archive(stream, listora::ArchiveMode::Write);
        from.tasks.SaveToArchive(archive);
        return stream.TakeBytes();
    }

    // Gives the concrete type, which has calls the interface pointer doesn't offer, such as the
    // stored form of the notes.
    TTMTask* Task(TaskModel& m, int index) { return static_cast<TTMTask*>(m.tasks.GetTask(index)); }

    TaskModel source;
    TaskModel target;
};

class TaskRecordFormatTest : public TaskRecordTest, public ::testing::WithParamInterface<int> {};

TEST_P(TaskRecordFormatTest, ReadsEveryFieldTheFormatHolds) {
    const int format = GetParam();
    // The category must exist in the target before loading, since the record holds only its id.
    ITMCategory* work = target.AddCategory("Work");
    StoredTask stored;
    stored.categoryId = work->GetId();
    // Taken before loading: for formats below 13 the reminder reference isn't stored and is
    // expected to be this instant.
    const DateTime now = target.kernel.clock.Now();
    Load(target, Block({stored}, format), format);

    ASSERT_EQ(target.tasks.GetCount(), 1);
    TTMTask* task = Task(target, 0);
    EXPECT_EQ(task->GetId(), stored.id);
    EXPECT_EQ(target.tasks.FindById(stored.id), task);
    EXPECT_EQ(task->GetName(), "Stored");
    // The break after the last line ends that line and doesn't start an empty third one.
    EXPECT_EQ(task->GetNote(), (listora::TextLines{"line one", "line two"}));
    EXPECT_EQ(task->GetPriority(), tpHigh);
    EXPECT_TRUE(task->GetIsDueDate());
    EXPECT_FALSE(task->GetDone());
    EXPECT_EQ(task->GetCategory(), work);
    EXPECT_TRUE(task->GetIsReminder());
    EXPECT_EQ(task->GetReminderDate(), stored.reminderDate);
    EXPECT_EQ(task->GetReminderTime(), stored.reminderTime);
    EXPECT_EQ(task->GetReminderFile(), "bell.wav");
    EXPECT_EQ(task->GetReminderEMail(), "ann@example.org");
    EXPECT_FALSE(task->GetReminderMsgBox());
    EXPECT_EQ(task->GetComplete(), 40);
    EXPECT_EQ(task->GetStatus(), tsOpen);
    EXPECT_EQ(task->GetDateCreated(), stored.created);
    EXPECT_EQ(task->GetDateOpened(), stored.opened);
    EXPECT_EQ(task->GetDateCompleted(), stored.completed);
    EXPECT_EQ(task->GetDateModified(), stored.modified);
    EXPECT_EQ(task->GetURL(), "http://example.org");

    if (format >= 12) {
        EXPECT_EQ(task->GetRecurrenceKind(), rkDaily);
        EXPECT_EQ(task->GetLastRecurrenceKind(), rkWeekly);
        // From format 12 on the active daily rule decides the due date, 1 February 2027 at 7:00.
        // Below 12 there are no rules, so the stored due date of 5 January is used with the once
        // kind.
        EXPECT_EQ(task->GetDueDate(), stored.dailyStart);
    } else {
        EXPECT_EQ(task->GetRecurrenceKind(), rkOnce);
        EXPECT_EQ(task->GetLastRecurrenceKind(), rkOnce);
        EXPECT_EQ(task->GetDueDate(), stored.due);
    }
    if (format >= 13) {
        EXPECT_EQ(task->GetReminderKind(), rmBefore);
        EXPECT_EQ(task->GetRemindRelativeValue(), 2);
        EXPECT_EQ(task->GetRemindRelativeKind(), ruHours);
        EXPECT_EQ(task->GetReminderDueRef(), stored.reminderDueRef);
        EXPECT_EQ(task->GetNextReminder(), stored.nextReminder);
    } else {
        // What a format doesn't hold gets the defaults: a reminder at a set time, with one minute
        // as the relative value.
        EXPECT_EQ(task->GetReminderKind(), rmAt);
        EXPECT_EQ(task->GetRemindRelativeValue(), 1);
        EXPECT_EQ(task->GetRemindRelativeKind(), ruMinutes);
        EXPECT_EQ(task->GetReminderDueRef(), now);
        EXPECT_EQ(task->GetNextReminder(), 0.0);
    }
    // Formats 12 and 13 have rules but no separate due date value, so they too fall back on the
    // record's due date.
    EXPECT_EQ(task->GetDueDateValue(), format >= 14 ? stored.dueDateValue : stored.due);
    // Before format 17 the rich-text note reads as the plain one.
    EXPECT_EQ(task->GetNoteRTF(), format >= 17 ? listora::TextLines{"{\\rtf1 note}"} : task->GetNote());
    EXPECT_EQ(task->GetEstimatedTime(), format >= 18 ? 1.5 : 0.0);
    EXPECT_EQ(task->GetActualTime(), format >= 18 ? 0.25 : 0.0);
}

// Has the formats on both sides of each change, such as 11 and 12 or 17 and 18. 19 and 21 are
// written with the same fields as 18.
INSTANTIATE_TEST_SUITE_P(Formats, TaskRecordFormatTest, ::testing::Values(7, 8, 11, 12, 13, 14, 16, 17, 18, 19, 21),
                         [](const ::testing::TestParamInfo<int>& caseInfo) {
                             return "Format" + std::to_string(caseInfo.param);
                         });

TEST_F(TaskRecordTest, CurrentRecordsReadAndWriteBackByteForByte) {
    // The due date is written as the task's due date: its active rule's next occurrence.
    StoredTask daily;
    // With the default due date, 5 January, the bytes saved would differ from those read, as the
    // daily rule starts on 1 February.
    daily.due = daily.dailyStart;
    StoredTask once;
    once.id = "{AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE}";
    once.name = "Second";
    once.note = "";
    once.noteRTF = "";
    // With the once rule active, which starts at the record's due date, the due date written back
    // is the one read.
    once.recurrenceKind = rkOnce;
    once.lastRecurrenceKind = rkOnce;
    once.reminderKind = rmAt;
    once.due = EncodeDate(2026, 12, 24) + EncodeTime(18, 0);
    const std::string bytes = Block({daily, once}, 21);

    Load(target, bytes, 21);
    ASSERT_EQ(target.tasks.GetCount(), 2);
    EXPECT_EQ(Save(target), bytes);
}

// Notes stay as the file stores them until they are asked for: a note in another form than this
// program writes (a lone line feed, no break at the end) reads as its lines and its text in the program's
// form, and an unchanged task writes it back as it was.
TEST_F(TaskRecordTest, NotesAreKeptAsStored) {
    StoredTask stored;
    // The due date is written as the task's due date: its active rule's next occurrence.
    stored.due = stored.dailyStart;
    stored.note = "first\nsecond";
    stored.noteRTF = "{\\rtf1 note}";
    const std::string bytes = Block({stored}, 21);

    Load(target, bytes, 21);
    TTMTask* task = Task(target, 0);
    // Before the note is asked for, the lone line feed is still there and no break was added at
    // the end.
    EXPECT_EQ(task->GetStoredNote(), "first\nsecond");
    EXPECT_EQ(task->GetStoredNoteRTF(), "{\\rtf1 note}");
    EXPECT_EQ(Save(target), bytes);

    // Asking gives the program's form: each line, the last included, ends in a carriage return and
    // a line feed.
    EXPECT_EQ(task->GetNoteText(), "first\r\nsecond\r\n");
    EXPECT_EQ(task->GetNote(), (listora::TextLines{"first", "second"}));
    EXPECT_EQ(task->GetNoteRTFText(), "{\\rtf1 note}\r\n");
    EXPECT_EQ(task->GetIndicators() & listora::kIndicatorNote, listora::kIndicatorNote);
    // The same text given again is no change; another one is stored in the program's form.
    task->SetNote({"first", "second"});
    // The lines given equal the lines held, so the stored bytes stay as the file had them. If they
    // were rewritten here, setting the same text would change the saved file.
    EXPECT_EQ(task->GetStoredNote(), "first\nsecond");
    task->SetNote({"first", "third"});
    EXPECT_EQ(task->GetStoredNote(), "first\r\nthird\r\n");
}

// Read from bytes that outlive the stream (a database file taken whole), the notes are views of those
// bytes, which the list keeps for as long as it holds the tasks; copies of the tasks hold copies.
TEST_F(TaskRecordTest, NotesOfLastingBytesAreViewsTheListKeeps) {
    StoredTask stored;
    StoredTask plainOnly;
    plainOnly.id = "{AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE}";
    plainOnly.noteRTF = "";
    std::shared_ptr<const listora::FileBytes> bytes = listora::FileBytes::Copy(Block({stored, plainOnly}, 21));
    // Watches the bytes without keeping them alive, so it tells whether somebody else still does.
    const std::weak_ptr<const listora::FileBytes> watch = bytes;
    const std::string_view all = bytes->View();
    // True only if the whole text lies within the shared bytes; an empty text never counts.
    const auto inside = [all](std::string_view text) {
        return !text.empty() && text.data() >= all.data() && text.data() + text.size() <= all.data() + all.size();
    };
    {
        // The test's only owning pointer is moved into the stream. When this scope ends, stream
        // and archive are gone, so bytes still alive are held by the list.
        MemoryStream stream(std::move(bytes));
        TTMArch archive(stream, listora::ArchiveMode::Read);
        archive.SetVersion(21);
        target.tasks.LoadFromArchive(archive);
    }
    ASSERT_FALSE(watch.expired()) << "the list keeps the bytes";
    TTMTask* task = Task(target, 0);
    EXPECT_TRUE(inside(task->GetStoredNote()));
    EXPECT_TRUE(inside(task->GetStoredNoteRTF()));
    EXPECT_EQ(task->GetNote(), (listora::TextLines{"line one", "line two"}));
    EXPECT_EQ(task->GetNoteRTFText(), stored.noteRTF);
    // An empty rich-text note reads as the plain one: the same bytes.
    TTMTask* second = Task(target, 1);
    // Compares the addresses, not the texts: no second copy of the note is made.
    EXPECT_EQ(second->GetStoredNoteRTF().data(), second->GetStoredNote().data());

    auto* copy = static_cast<TTMTask*>(target.tasks.DuplicateTask(task));
    // The copy has text of its own, so it doesn't depend on the shared bytes staying alive.
    EXPECT_FALSE(inside(copy->GetStoredNote()));
    EXPECT_EQ(copy->GetStoredNote(), task->GetStoredNote());

    target.tasks.ClearTasks();
    EXPECT_TRUE(watch.expired()) << "given up with the tasks";
}

// A block is read at one instant: the clock is asked once, however many tasks it holds and however many
// of their fields change, and each task keeps the dates its record stores.
TEST_F(TaskRecordTest, ABlockIsReadWithOneLookAtTheClock) {
    class CountingClock final : public listora::Clock {
    public:
        DateTime Now() const override {
            // Now is const, so the counter is mutable to be raised in it.
            ++calls;
            return EncodeDate(2027, 6, 1);
        }
        mutable int calls = 0;
    };
    std::vector<StoredTask> records(30);
    for (std::size_t i = 0; i < records.size(); ++i) {
        char id[40];
        // Numbers the records from 1 to 30, so each has an id of its own.
        std::snprintf(id, sizeof id, "{%08X-0000-4000-8000-000000000000}", static_cast<unsigned>(i + 1));
        records[i].id = id;
        // Spreads the creation dates a day apart, so a task that got another record's date would
        // show.
        records[i].created += static_cast<double>(i);
        records[i].done = i % 2 == 0;
        records[i].recurrenceKind = rkOnce;
        // Rules as a new task has them, which are read without making a rule (making one dates it now).
        records[i].dailyStart = source.kernel.clock.Now();
    }
    const std::string bytes = Block(records, 21);
    // Without the recognised defaults the reader would make rule objects, and each of those asks
    // the clock; the count below would then say nothing about the block.
    ASSERT_NE(target.tasks.GetTasks().DefaultRules(), nullptr);
    CountingClock clock;
    target.kernel.context.clock = &clock;
    Load(target, bytes, 21);
    // Puts the model's own clock back before the counting one, a local, goes out of scope.
    target.kernel.context.clock = &target.kernel.clock;

    EXPECT_EQ(clock.calls, 1);
    ASSERT_EQ(target.tasks.GetCount(), 30);
    for (std::int32_t i = 0; i < 30; ++i) {
        const auto& record = records[static_cast<std::size_t>(i)];
        EXPECT_EQ(Task(target, i)->GetDateCreated(), record.created) << i;
        EXPECT_EQ(Task(target, i)->GetDateModified(), record.modified) << i;
        EXPECT_EQ(Task(target, i)->GetDateCompleted(), record.completed) << i;
    }
    // Outside the reading, the tasks ask the clock again.
    Task(target, 0)->SetPriority(tpLow);
    // The edit replaces the modification date from the record with the present time, so the one
    // instant used for reading is no longer in force.
    EXPECT_EQ(Task(target, 0)->GetDateModified(), target.kernel.clock.Now());
}

TEST_F(TaskRecordTest, RichTaskSurvivesARoundTrip) {
    ITMCategory* home = source.AddCategory("Home");
    TTMTask* task = source.AddTask("Round trip");
    // The empty line in the middle must come back as a line of its own.
    task->SetNote({"plain", "", "note"});
    task->SetNoteRTF({"{\\rtf1", "}"});
    task->SetPriority(tpUrgent);
    task->SetIsDueDate(true);
    task->SetCategory(home);
    task->SetReminderFile("c:\\bell.wav");
    task->SetReminderEMail("a@b.c; d@e.f");
    task->SetReminderMsgBox(false);
    task->SetURL("file:///tmp/x");
    task->SetEstimatedTime(0.75);
    task->SetActualTime(2.125);
    task->SetLastRecurrenceKind(rkMonthly);
    ITMRecurrenceRule* weekly = task->GetRecurrenceRules()->FindByKind(rkWeekly);
    weekly->SetStart(EncodeDate(2027, 4, 5) + EncodeTime(9, 0));
    weekly->SetRangeKind(reAfterCount);
    weekly->SetOccurrenceCount(7);
    task->SetRecurrenceKind(rkWeekly);
    // The weekly rule is active, so this date is kept as the separate value checked below, while
    // the due date itself is compared with the source task's.
    task->SetDueDate(EncodeDate(2027, 9, 9));
    task->SetIsReminder(true);
    task->SetReminderKind(rmBefore);
    task->SetRemindRelativeKind(ruDays);
    task->SetRemindRelativeValue(3);
    task->RecomputeReminder();
    task->SetStatus(tsWaiting);
    task->SetComplete(55);
    // A second task makes an error in the length of the first record show, as its reading would
    // start at the wrong byte.
    source.AddTask("Plain");

    ITMCategory* sameHome = target.AddCategory("Home");
    // Categories are matched by id, so the target's own gets the id of the source's; the name
    // plays no part.
    sameHome->SetId(home->GetId());
    const std::string bytes = Save(source);
    Load(target, bytes, 21);
    ASSERT_EQ(target.tasks.GetCount(), 2);
    TTMTask* read = Task(target, 0);
    EXPECT_EQ(read->GetId(), task->GetId());
    EXPECT_EQ(read->GetName(), "Round trip");
    EXPECT_EQ(read->GetNote(), task->GetNote());
    EXPECT_EQ(read->GetNoteRTF(), task->GetNoteRTF());
    EXPECT_EQ(read->GetPriority(), tpUrgent);
    EXPECT_EQ(read->GetCategory(), sameHome);
    EXPECT_EQ(read->GetReminderFile(), task->GetReminderFile());
    EXPECT_EQ(read->GetReminderEMail(), task->GetReminderEMail());
    EXPECT_FALSE(read->GetReminderMsgBox());
    EXPECT_EQ(read->GetURL(), task->GetURL());
    EXPECT_EQ(read->GetEstimatedTime(), 0.75);
    EXPECT_EQ(read->GetActualTime(), 2.125);
    EXPECT_EQ(read->GetRecurrenceKind(), rkWeekly);
    EXPECT_EQ(read->GetLastRecurrenceKind(), rkMonthly);
    EXPECT_TRUE(read->GetRecurrenceRules()->IsEqual(*task->GetRecurrenceRules()));
    EXPECT_EQ(read->GetDueDate(), task->GetDueDate());
    EXPECT_EQ(read->GetDueDateValue(), EncodeDate(2027, 9, 9));
    EXPECT_EQ(read->GetNextReminder(), task->GetNextReminder());
    EXPECT_EQ(read->GetReminderDueRef(), task->GetReminderDueRef());
    EXPECT_EQ(read->GetReminderKind(), rmBefore);
    EXPECT_EQ(read->GetRemindRelativeKind(), ruDays);
    EXPECT_EQ(read->GetRemindRelativeValue(), 3);
    EXPECT_EQ(read->GetStatus(), tsWaiting);
    EXPECT_EQ(read->GetComplete(), 55);
    EXPECT_EQ(read->GetDateCreated(), task->GetDateCreated());
    EXPECT_EQ(read->GetDateModified(), task->GetDateModified());
    // Catches fields that have no check of their own above.
    EXPECT_EQ(Save(target), bytes);
}

TEST_F(TaskRecordTest, ATaskWhoseRulesWereNeverUsedSavesTheRulesItWasMadeWith) {
    TTMTask* task = source.AddTask("Lazy");
    task->SetDueDate(EncodeDate(2027, 1, 1) + EncodeTime(9, 0));
    // Time passes between making the task and making its rules. Rules dated at first use would be
    // three days off and the second save would differ.
    source.kernel.clock.Advance(3.0);
    const std::string before = Save(source);
    // Asking for the rules makes the six objects; the save that follows goes through them instead
    // of the defaults.
    ASSERT_EQ(task->GetRecurrenceRules()->Count(), 6);
    EXPECT_EQ(Save(source), before);
}

TEST_F(TaskRecordTest, NewTasksRulesReadBackExactly) {
    TTMTask* dated = source.AddTask("Dated");
    // The three tasks cover three cases: only the once rule's start moved, nothing changed, and
    // another rule changed, so that the list is no longer a default one.
    dated->SetDueDate(EncodeDate(2027, 1, 1) + EncodeTime(9, 0));
    source.kernel.clock.Advance(0.5);
    TTMTask* plain = source.AddTask("Plain");
    source.kernel.clock.Advance(0.5);
    TTMTask* changed = source.AddTask("Changed");
    changed->GetRecurrenceRules()->FindByKind(rkWeekly)->SetOccurrenceCount(4);
    const std::string bytes = Save(source);

    // The target's clock is ahead, so a rule dated at loading would not equal the original.
    target.kernel.clock.Advance(10.0);
    Load(target, bytes, 21);
    for (int i = 0; i < 3; ++i) {
        const ITMTask* original = source.tasks.GetTask(i);
        TTMTask* read = Task(target, i);
        EXPECT_EQ(read->GetDueDate(), original->GetDueDate()) << i;
        EXPECT_TRUE(read->GetRecurrenceRules()->IsEqual(*original->GetRecurrenceRules())) << i;
    }
    EXPECT_EQ(Save(target), bytes);
    EXPECT_EQ(Task(target, 0)->GetDueDate(), EncodeDate(2027, 1, 1) + EncodeTime(9, 0));
    EXPECT_EQ(plain->GetDueDate(), Task(target, 1)->GetDueDate());
}

TEST_F(TaskRecordTest, DoneTaskKeepsItsStoredCompletionDate) {
    StoredTask stored;
    stored.done = true;
    stored.status = tsOk;
    stored.complete = 100;
    stored.isReminder = false;
    stored.recurrenceKind = rkOnce;
    // Reading a finished task must not stamp it as finished now; with the clock 30 days on, the
    // stored date and the present can't be mixed up.
    target.kernel.clock.Advance(30.0);
    Load(target, Block({stored}, 21), 21);
    TTMTask* task = Task(target, 0);
    EXPECT_TRUE(task->GetDone());
    EXPECT_EQ(task->GetStatus(), tsOk);
    EXPECT_EQ(task->GetComplete(), 100);
    EXPECT_FALSE(task->GetIsReminder());
    EXPECT_EQ(task->GetDateCompleted(), stored.completed);
    EXPECT_EQ(task->GetDateOpened(), stored.opened);
}

TEST_F(TaskRecordTest, UnknownCategoryIdReadsWithoutCategory) {
    StoredTask stored;
    // The id fits the form but no category has it; the task is still read and no error is raised.
    stored.categoryId = "{99999999-9999-4999-8999-999999999999}";
    Load(target, Block({stored}, 21), 21);
    EXPECT_EQ(Task(target, 0)->GetCategory(), nullptr);
}

TEST_F(TaskRecordTest, KindsNoRuleExistsForReadAsDefaults) {
    StoredTask stored;
    // The four numbers lie outside their kinds, above and below. Each is replaced by a default and
    // the file is not refused, so the task still has an active rule.
    stored.recurrenceKind = 9;
    stored.lastRecurrenceKind = -1;
    stored.reminderKind = 7;
    stored.remindRelativeKind = 300;
    Load(target, Block({stored}, 21), 21);
    TTMTask* task = Task(target, 0);
    EXPECT_EQ(task->GetRecurrenceKind(), rkOnce);
    EXPECT_EQ(task->GetLastRecurrenceKind(), rkOnce);
    EXPECT_EQ(task->GetReminderKind(), rmAt);
    EXPECT_EQ(task->GetRemindRelativeKind(), ruMinutes);
    EXPECT_NE(task->GetActiveRule(), nullptr);
}

TEST_F(TaskRecordTest, LoadingReplacesTheTasksHeld) {
    target.AddTask("Old");
    target.Record();
    Load(target, Block({StoredTask{}}, 21), 21);
    EXPECT_EQ(target.Names(), std::vector<std::string>{"Stored"});
    // Listeners hear Cleared within one batch and no Added for the task read, so they have to read
    // the list anew at the end.
    EXPECT_EQ(target.recorder.log, (listora::test::Log{"Begin", "Cleared", "End"}));
}

TEST_F(TaskRecordTest, PasteReadingGivesNewIdsAndTheTargetCategory) {
    ITMCategory* inbox = target.AddCategory("Inbox");
    StoredTask a;
    StoredTask b;
    b.id = "{AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE}";
    b.name = "Other";
    target.AddTask("Kept");
    const std::string bytes = Block({a, b}, 21);

    // Begins with one null entry: the refused call must leave it in place, and the second call
    // must replace it, ending with two entries and not three.
    std::vector<ITMTask*> read{nullptr};
    {
        MemoryStream stream(bytes.data(), bytes.size());
        TTMArch archive(stream, listora::ArchiveMode::Read);
        archive.SetVersion(21);
        target.tasks.ReadTasks(archive, "{12345678-1234-4234-8234-123456789012}", &read, true);
        EXPECT_EQ(stream.Position(), 0u) << "nothing is read for a category nobody has";
        EXPECT_EQ(read.size(), 1u);
        // Uses the same archive again, which works because the refused call consumed no bytes.
        target.tasks.ReadTasks(archive, inbox->GetId(), &read, true);
    }
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"Kept", "Stored", "Other"}));
    // The result lists the new tasks in the order of the block; they stand behind the one already
    // there.
    EXPECT_EQ(read[0], target.tasks.GetTask(1));
    EXPECT_EQ(read[1], target.tasks.GetTask(2));
    for (ITMTask* task : read) {
        // New ids keep pasted tasks apart from the originals, which may be in the same list.
        EXPECT_NE(task->GetId(), a.id);
        EXPECT_NE(task->GetId(), b.id);
        EXPECT_EQ(task->GetCategory(), inbox);
    }
}

TEST_F(TaskRecordTest, WriteTasksWritesTheGivenTasksAsABlock) {
    TTMTask* a = source.AddTask("a");
    source.AddTask("b");
    TTMTask* c = source.AddTask("c");
    MemoryStream stream;
    TTMArch archive(stream, listora::ArchiveMode::Write);
    // The block follows the order given, c before a, not the order in the list, and b is left out.
    source.tasks.WriteTasks(archive, {c, a});
    const std::string bytes = stream.TakeBytes();
    Load(target, bytes, 21);
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"c", "a"}));
}

TEST_F(TaskRecordTest, EveryTruncationIsADamagedFile) {
    StoredTask stored;
    // Two records make cuts fall in the first, between the two and in the second. A cut right
    // after the first is damage as well, because the count still says 2.
    const std::string bytes = Block({stored, stored}, 21);
    ForEveryTruncation(bytes, [&](const std::string& cut) {
        // Each cut gets a model of its own, so what a failed load leaves behind can't affect the
        // next.
        TaskModel fresh;
        EXPECT_THROW(Load(fresh, cut, 21), ArchiveError);
    });
}

TEST_F(TaskRecordTest, ImpossibleCountsAreRefusedBeforeAnythingIsMade) {
    for (std::int32_t count : {-1, 2, 1000, 0x7FFFFFFF}) {
        std::string bytes = Block({StoredTask{}}, 21);
        // Overwrites the count, lowest byte first: 1000 is hex 3E8 and becomes E8 03 00 00.
        bytes[0] = static_cast<char>(count & 0xFF);
        bytes[1] = static_cast<char>((count >> 8) & 0xFF);
        bytes[2] = static_cast<char>((count >> 16) & 0xFF);
        bytes[3] = static_cast<char>((count >> 24) & 0xFF);
        TaskModel fresh;
        EXPECT_THROW(Load(fresh, bytes, 21), ArchiveError) << count;
        // For 2 only the error is checked. The one record is larger than an empty one, so the
        // count may pass a check against the smallest size and the first task may be read before
        // the data runs out.
        if (count != 2) {
            EXPECT_EQ(fresh.tasks.GetCount(), 0) << count;
        }
    }
}

TEST_F(TaskRecordTest, RuleListOfAnUnknownKindIsADamagedFile) {
    std::string bytes = Block({StoredTask{}}, 21);
    MemoryStream rules;
    TTMArch rulesArchive(rules, listora::ArchiveMode::Write);
    WriteRuleList(rulesArchive, StoredTask{});
    const std::string list = rules.TakeBytes();
    // Finds the rule list by its content. The source's clock hasn't moved between the two
    // writings, so both lists have the same bytes.
    const std::size_t at = bytes.find(list);
    ASSERT_NE(at, std::string::npos);
    // Skips the four bytes of the rule count at the head of the list.
    bytes[at + 4] = 9; // the first rule's kind
    TaskModel fresh;
    EXPECT_THROW(Load(fresh, bytes, 21), ArchiveError);
}

TEST_F(TaskRecordTest, LegacyLayoutIsNotReadAsATaskBlock) {
    const std::string bytes = Block({StoredTask{}}, 21);
    // Formats up to 6 have the flat layout, which goes through ReadLegacyTasks; here the version
    // alone leads to the error.
    EXPECT_THROW(Load(target, bytes, 6), ArchiveError);
}

TEST_F(TaskRecordTest, MinimumRecordSizesMatchEmptyRecords) {
    // Seven empty strings of 4 bytes each, six single bytes, seven dates of 8 and one number of 4
    // make 28 + 6 + 56 + 4 = 94.
    EXPECT_EQ(listora::MinimumTaskRecordSize(7), 94u);
    // Added are the empty rule list's count with two kinds (12), the reminder fields (28), the due
    // date value (8), an empty rich-text note (4) and two times (16), 162 in all.
    EXPECT_EQ(listora::MinimumTaskRecordSize(21), 94u + 12u + 28u + 8u + 4u + 16u);
    EXPECT_EQ(listora::MinimumLegacyTaskRecordSize(1), 48u);
    // Format 6 has 9 bytes more than format 1: the percentage (4), an empty mail address (4) and
    // the message box mark (1).
    EXPECT_EQ(listora::MinimumLegacyTaskRecordSize(6), 57u);
}

// A record of an old flat file, in the layout of its format.
std::string LegacyBlock(int format, std::uint8_t oldPriority, std::int32_t complete, std::int32_t categoryNumber) {
    // Like the newer records these only grow at the end: the percentage comes with format 3, the
    // mail address with 5 and the message box mark with 6. Categories are numbers here, not ids.
    MemoryStream stream;
    TTMArch a(stream, listora::ArchiveMode::Write);
    a.WriteInt32(1);
    // The 1 above is the record count; this number opens the record and no test checks it
    // afterwards.
    a.WriteInt32(77);
    a.WriteString("Legacy");
    a.WriteString("old note\r\n");
    a.WriteByte(oldPriority);
    a.WriteBool(true);
    a.WriteDouble(EncodeDate(2003, 4, 5) + EncodeTime(16, 0));
    a.WriteBool(false);
    a.WriteInt32(categoryNumber);
    a.WriteBool(true);
    a.WriteDouble(EncodeDate(2003, 4, 5));
    a.WriteDouble(EncodeTime(15, 0));
    a.WriteString("ding.wav");
    if (format >= 3) {
        a.WriteInt32(complete);
    }
    if (format >= 5) {
        a.WriteString("old@example.org");
    }
    if (format >= 6) {
        a.WriteBool(false);
    }
    return stream.TakeBytes();
}

TEST_F(TaskRecordTest, LegacyRecordsOfEveryOldFormat) {
    struct {
        // Old priorities 0, 1 and 2 become low, normal and high, and an unknown 9 becomes normal.
        // The status follows from the percentage: 1, 50 and 99 read as open, while 0 and 100 read
        // as created.
        int format;
        std::uint8_t oldPriority;
        TTaskPriority priority;
        std::int32_t complete;
        TTaskStatus status;
    } const cases[] = {
        {1, 0, tpLow, 0, tsCreated},      {2, 2, tpHigh, 0, tsCreated}, {3, 1, tpNormal, 50, tsOpen},
        {4, 9, tpNormal, 100, tsCreated}, {5, 2, tpHigh, 99, tsOpen},   {6, 0, tpLow, 1, tsOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        TaskModel fresh;
        ITMCategory* numbered = fresh.AddCategory("Numbered");
        fresh.AddTask("Present");
        const std::string bytes = LegacyBlock(c.format, c.oldPriority, c.complete, 4);
        MemoryStream stream(bytes.data(), bytes.size());
        TTMArch archive(stream, listora::ArchiveMode::Read);
        archive.SetVersion(c.format);
        // The caller turns old category numbers into categories; here 4 is the only number known.
        fresh.tasks.ReadLegacyTasks(archive, [&](std::int32_t number) { return number == 4 ? numbered : nullptr; });
        // All bytes must be used up, which shows that the reader took just the fields this format
        // has.
        EXPECT_TRUE(stream.AtEnd());
        ASSERT_EQ(fresh.tasks.GetCount(), 2) << "legacy tasks are added to those present";
        TTMTask* task = static_cast<TTMTask*>(fresh.tasks.GetTask(1));
        EXPECT_EQ(task->GetName(), "Legacy");
        EXPECT_EQ(task->GetNote(), listora::TextLines{"old note"});
        EXPECT_EQ(task->GetPriority(), c.priority);
        EXPECT_TRUE(task->GetIsDueDate());
        EXPECT_EQ(task->GetDueDate(), EncodeDate(2003, 4, 5) + EncodeTime(16, 0));
        EXPECT_EQ(task->GetCategory(), numbered);
        EXPECT_TRUE(task->GetIsReminder());
        EXPECT_EQ(task->GetReminderFile(), "ding.wav");
        // Formats 1 and 2 don't store the percentage, so it reads as 0.
        EXPECT_EQ(task->GetComplete(), c.format >= 3 ? c.complete : 0);
        EXPECT_EQ(task->GetStatus(), c.status);
        EXPECT_EQ(task->GetReminderEMail(), c.format >= 5 ? "old@example.org" : "");
        // Before format 6 the mark isn't stored and reads as on; the format 6 record stores it as
        // off.
        EXPECT_EQ(task->GetReminderMsgBox(), c.format < 6);
    }
}

} // namespace
} // namespace listora::test
