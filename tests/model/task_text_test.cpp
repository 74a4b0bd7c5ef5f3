/*
 * Checks how durations, notes and task fields turn into text and, for notes, back again. The first
 * tests call the free functions directly. The fixture then sets up one task in a model whose clock
 * is set to a known moment, so texts that depend on the present have one right answer. The later
 * tests set values and flags on that task and read its texts.
 */
#include "model/duration_text.h"
#include "model/task.h"
#include "model/task_note.h"
#include "model/task_test_support.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace listora::test {
namespace {

using listora::DateTime;
using listora::DurationForm;
using listora::DurationText;
using listora::EncodeDate;
using listora::EncodeTime;
using listora::test::TaskModel;

using listora::test::kHour;
using listora::test::kMinute;

struct DurationCase {
    DateTime value;
    const char* form0;
    const char* form1;
    const char* form2;
};

// The default form leaves out a zero day count but keeps the blank after it, hence " 10m", and
// leaves out zero hours beside days, hence "1d 0m". It cuts seconds off, so 59 min 59 s stays 59m.
// The hours form folds the days in: 2 days 3 hours gives 2 * 24 + 3 = 51h. The days form rounds to
// the nearest hour, so 30 minutes is 1h and 23h 45m carries over into 1d 0h. A negative value is
// the same text behind a minus.
TEST(DurationTextTest, ThreeFormsOfEveryDuration) {
    const DurationCase cases[] = {
        {1.5, "1d 12h 0m", "36h 0m", "1d 12h"},
        {10 * kMinute, " 10m", "0h 10m", "0d 0h"},
        {kHour, " 1h 0m", "1h 0m", "0d 1h"},
        {23 * kHour + 45 * kMinute, " 23h 45m", "23h 45m", "1d 0h"},
        {0.0, " 0m", "0h 0m", "0d 0h"},
        {1.0, "1d 0m", "24h 0m", "1d 0h"},
        {2 + 3 * kHour + 7 * kMinute, "2d 3h 7m", "51h 7m", "2d 3h"},
        {59 * kMinute + 59.0 / 86400.0, " 59m", "0h 59m", "0d 1h"},
        {29 * kMinute, " 29m", "0h 29m", "0d 0h"},
        {30 * kMinute, " 30m", "0h 30m", "0d 1h"},
        {-1.5, "-1d 12h 0m", "-36h 0m", "-1d 12h"},
        {-10 * kMinute, "- 10m", "-0h 10m", "-0d 0h"},
        {400.0 + 5 * kHour, "400d 5h 0m", "9605h 0m", "400d 5h"},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DurationText(c.value, DurationForm::Default), c.form0);
        EXPECT_EQ(DurationText(c.value, DurationForm::InHours), c.form1);
        EXPECT_EQ(DurationText(c.value, DurationForm::InDays), c.form2);
    }
}

// 1e-10 of a day is about 9 microseconds, the kind of small error that arithmetic on dates in
// doubles can leave. Plain truncation would give 23h 59m.
TEST(DurationTextTest, AValueJustBelowAWholeDayReadsAsThatDay) {
    EXPECT_EQ(DurationText(1.0 - 1e-10, DurationForm::Default), "1d 0m");
    EXPECT_EQ(DurationText(1.0 - 1e-10, DurationForm::InHours), "24h 0m");
}

// NaN and infinity can't be split into days and hours, and -1e300 is far beyond an integer count,
// so the text is empty instead of a meaningless number.
TEST(DurationTextTest, DamagedValuesReadAsEmpty) {
    EXPECT_EQ(DurationText(std::numeric_limits<double>::quiet_NaN(), DurationForm::Default), "");
    EXPECT_EQ(DurationText(std::numeric_limits<double>::infinity(), DurationForm::InHours), "");
    EXPECT_EQ(DurationText(-1e300, DurationForm::InDays), "");
}

TEST(DurationTextTest, RoundEASettingChoosesTheForm) {
    EXPECT_EQ(listora::DurationFormOf(0), DurationForm::Default);
    EXPECT_EQ(listora::DurationFormOf(1), DurationForm::InHours);
    EXPECT_EQ(listora::DurationFormOf(2), DurationForm::InDays);
    EXPECT_EQ(listora::DurationFormOf(7), DurationForm::Default);
}

// Writing ends each line with CR LF, an empty one too. Reading takes CR LF as one break but LF CR
// as two, so "a\n\rb" has an empty line in the middle. A break at the very end closes the last
// line and opens no new one.
TEST(TaskNoteTest, TextAndLinesConvertBothWays) {
    EXPECT_EQ(listora::NoteText({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(listora::NoteText({}), "");
    EXPECT_EQ(listora::NoteLines("a\r\n\r\nb\r\n"), (listora::TextLines{"a", "", "b"}));
    EXPECT_EQ(listora::NoteLines("a\nb\rc"), (listora::TextLines{"a", "b", "c"}));
    EXPECT_EQ(listora::NoteLines("a\n\rb"), (listora::TextLines{"a", "", "b"}));
    EXPECT_EQ(listora::NoteLines(""), listora::TextLines{});
    EXPECT_EQ(listora::NoteLines("\r\n"), listora::TextLines{""});
    // The length is passed because the literal alone would end at the NUL, which must survive
    // inside a line.
    EXPECT_EQ(listora::NoteLines(std::string("x\0y", 3)), listora::TextLines{std::string("x\0y", 3)});
    EXPECT_TRUE(listora::SameNoteText({"a\r\nb"}, {"a", "b"}));
    EXPECT_FALSE(listora::SameNoteText({"a"}, {"a", ""}));
}

// Texts in and out of the stored form, with breaks of every kind in every place.
const char* const kNoteTexts[] = {
    "",        "a",       "a\r\n",    "a\n",     "a\r",       "\r\n\r\n",     "a\r\r\n",
    "a\n\r\n", "\n",      "\r",       "a\r\nb",  "\r\na\r\n", "a\r\n\nb\r\n", "x\r\ny\r\n\r\n",
    "\n\r",    "a\r\n\r", "\r\r\n\n", "line\r\n"};

TEST(TaskNoteTest, CanonicalTextIsTheTextOfTheLines) {
    for (const char* text : kNoteTexts) {
        EXPECT_EQ(listora::CanonicalNoteText(text), listora::NoteText(listora::NoteLines(text))) << text;
    }
    const std::string withNul("x\0y\r\n", 5);
    EXPECT_EQ(listora::CanonicalNoteText(withNul), withNul);
}

// Holds a model with one task in it. The clock is set before the task is added, and Now() reads
// that same clock, so tests can use it in expected values.
class TaskTextTest : public ::testing::Test {
protected:
    TaskTextTest() {
        // Wednesday 16 December 2026, 09:30.
        model.kernel.clock.Set(EncodeDate(2026, 12, 16) + EncodeTime(9, 30));
        task = model.AddTask("Text");
    }

    DateTime Now() const { return model.kernel.clock.Now(); }

    TaskModel model;
    TTMTask* task = nullptr;
};

// Calendar dates count, not hours: 23:00 on the same day is 0, and Now() + 1.5 is 21:30 tomorrow,
// which gives 1. 10 December at 23:59 gives -6 although fewer than six full days have passed.
TEST_F(TaskTextTest, DaysLeftCountsWholeDaysFromToday) {
    struct {
        DateTime due;
        int daysLeft;
    } const cases[] = {
        {EncodeDate(2026, 12, 16) + EncodeTime(23, 0), 0},
        {EncodeDate(2026, 12, 15) + EncodeTime(10, 0), -1},
        {Now() + 1.5, 1},
        {EncodeDate(2026, 12, 16), 0},
        {EncodeDate(2026, 12, 10) + EncodeTime(23, 59), -6},
    };
    task->SetIsDueDate(true);
    for (const auto& c : cases) {
        task->SetDueDate(c.due);
        EXPECT_EQ(task->GetDaysLeft(), c.daysLeft) << listora::ToIsoText(c.due);
        EXPECT_EQ(task->GetDaysLeftText(), std::to_string(c.daysLeft));
    }
    task->SetIsDueDate(false);
    EXPECT_EQ(task->GetDaysLeftText(), "");
}

// GetTimeLeft works from the stored date whatever the flag says, while its text needs the flag.
// The tolerance allows for rounding when doubles are added and subtracted.
TEST_F(TaskTextTest, TimeLeftIsTheDistanceToTheDueDate) {
    task->SetDueDate(Now() + 1 + 2 * kHour + 5 * kMinute);
    EXPECT_NEAR(task->GetTimeLeft(), 1 + 2 * kHour + 5 * kMinute, 1e-9);
    EXPECT_EQ(task->GetTimeLeftText(), "") << "no due date, no text";
    task->SetIsDueDate(true);
    EXPECT_EQ(task->GetTimeLeftText(), "1d 2h 5m");
    task->SetDueDate(Now() - 3 * kHour);
    EXPECT_EQ(task->GetTimeLeftText(), "- 3h 0m");
}

TEST_F(TaskTextTest, DueDateTextLeavesOutMidnight) {
    task->SetDueDate(EncodeDate(2027, 1, 5) + EncodeTime(14, 30));
    EXPECT_EQ(task->GetDueDateText(), "");
    task->SetIsDueDate(true);
    EXPECT_EQ(task->GetDueDateText(), "1/5/2027 2:30:00 PM");
    task->SetDueDate(EncodeDate(2027, 1, 5));
    EXPECT_EQ(task->GetDueDateText(), "1/5/2027");
}

// Unlike the due date, these stamps keep a midnight time and show it as 00:00.
TEST_F(TaskTextTest, DateStampTextsUseTwentyFourHourTime) {
    task->SetDateCreated(EncodeDate(2026, 3, 4) + EncodeTime(15, 7));
    task->SetDateModified(EncodeDate(2026, 3, 5) + EncodeTime(0, 0));
    task->SetDateOpened(EncodeDate(2026, 3, 6) + EncodeTime(9, 5));
    task->SetDateCompleted(EncodeDate(2026, 3, 7) + EncodeTime(23, 59));
    EXPECT_EQ(task->GetDateCreatedText(), "3/4/2026 15:07");
    EXPECT_EQ(task->GetDateModifiedText(), "3/5/2026 00:00");
    EXPECT_EQ(task->GetDateOpenedText(), "") << "a task still Created was never opened";
    EXPECT_EQ(task->GetDateCompletedText(), "") << "a task not done has no completion text";

    // Each date is set again after the status or done change, so the expected text doesn't depend
    // on what that change may stamp itself.
    task->SetStatus(tsWaiting);
    task->SetDateOpened(EncodeDate(2026, 3, 6) + EncodeTime(9, 5));
    EXPECT_EQ(task->GetDateOpenedText(), "3/6/2026 09:05");
    task->SetDone(true);
    task->SetDateCompleted(EncodeDate(2026, 3, 7) + EncodeTime(23, 59));
    EXPECT_EQ(task->GetDateCompletedText(), "3/7/2026 23:59");
}

TEST_F(TaskTextTest, SimpleTexts) {
    task->SetComplete(42);
    EXPECT_EQ(task->GetCompleteText(), "42 %");
    task->SetPriority(tpUrgent);
    EXPECT_EQ(task->GetPriorityText(), "Urgent");
    task->SetStatus(tsPutOnHold);
    EXPECT_EQ(task->GetStatusText(), "Put On Hold");
    // 0x83 is 3 with the top bit set, so its low seven bits give the name of priority 3. The 9
    // below has no name, and its text is empty.
    task->SetPriority(static_cast<TTaskPriority>(0x83));
    EXPECT_EQ(task->GetPriorityText(), "High") << "looked up with the low seven bits";
    task->SetPriority(static_cast<TTaskPriority>(9));
    EXPECT_EQ(task->GetPriorityText(), "");
}

TEST_F(TaskTextTest, EstimatedAndActualTimeFollowTheRoundEASetting) {
    task->SetEstimatedTime(1.5);
    task->SetActualTime(23 * kHour + 45 * kMinute);
    const std::string expected[3][2] = {{"1d 12h 0m", " 23h 45m"}, {"36h 0m", "23h 45m"}, {"1d 12h", "1d 0h"}};
    for (int form = 0; form < 3; ++form) {
        // The setting is read when a text is asked for, so a change takes effect without touching
        // the task.
        model.kernel.context.roundEA = form;
        EXPECT_EQ(task->GetEstimatedTimeText(), expected[form][0]) << form;
        EXPECT_EQ(task->GetActualTimeText(), expected[form][1]) << form;
    }
}

TEST_F(TaskTextTest, ReminderTextShowsTheArmedMoment) {
    EXPECT_EQ(task->GetReminderText(), "");
    task->SetIsReminder(true);
    // The day comes from one value and the time from the other. The 0.9 of a day here and the date
    // in 2000 below must both be dropped by RecomputeReminder, which has to run after the two are
    // set.
    task->SetReminderDate(EncodeDate(2026, 12, 18) + 0.9);
    task->SetReminderTime(EncodeDate(2000, 1, 1) + EncodeTime(7, 15));
    task->RecomputeReminder();
    EXPECT_EQ(task->GetReminderMoment(), EncodeDate(2026, 12, 18) + EncodeTime(7, 15));
    EXPECT_EQ(task->GetReminderText(), "12/18/2026 7:15:00 AM");
}

} // namespace

namespace {

TEST_F(TaskTextTest, NoteSetAsTextReadsAsItsLines) {
    for (const char* text : kNoteTexts) {
        task->SetNoteText(text);
        task->SetNoteRTFText(text);
        EXPECT_EQ(task->GetNote(), listora::NoteLines(text)) << text;
        EXPECT_EQ(task->GetNoteRTF(), listora::NoteLines(text)) << text;
        EXPECT_EQ(task->GetNoteText(), listora::NoteText(listora::NoteLines(text))) << text;
    }
}

TEST_F(TaskTextTest, NoteLinesWithTheirOwnBreaksAreKeptAsGiven) {
    const listora::TextLines lines{"one\r\ntwo", "three"};
    // A line given with a break of its own isn't split; the break just becomes part of the joined
    // text.
    task->SetNote(lines);
    task->SetNoteRTF(lines);
    EXPECT_EQ(task->GetNote(), lines);
    EXPECT_EQ(task->GetNoteRTF(), lines);
    EXPECT_EQ(task->GetNoteText(), "one\r\ntwo\r\nthree\r\n");

    // The same text in other lines is no change: the lines stay as they were, and nothing is stamped.
    model.kernel.clock.Advance(1.0);
    // The clock has moved on a day since the note was set, so an unwanted stamp would show as a
    // different date.
    const DateTime modified = task->GetDateModified();
    task->SetNote({"one", "two", "three"});
    EXPECT_EQ(task->GetNote(), lines);
    EXPECT_EQ(task->GetDateModified(), modified);
    task->SetNoteText("one\ntwo\nthree");
    EXPECT_EQ(task->GetNote(), lines);
    EXPECT_EQ(task->GetDateModified(), modified);
    task->SetNoteText("one\ntwo");
    EXPECT_EQ(task->GetNote(), (listora::TextLines{"one", "two"}));
    EXPECT_EQ(task->GetDateModified(), Now());
    // The note bit follows the text: it is there with any lines and goes when the note is emptied.
    EXPECT_EQ(task->GetIndicators() & listora::kIndicatorNote, listora::kIndicatorNote);
    task->SetNoteText("");
    EXPECT_EQ(task->GetIndicators() & listora::kIndicatorNote, 0);
}

} // namespace
} // namespace listora::test
