/*
 * Checks the exchange of tasks as iCalendar text in both directions. Recurrence rules are compared
 * as lists of moments: python-dateutil expands the RRULE, and the rule steps through its own
 * occurrences. Other tests export the model and read it into an empty or the same database, read
 * files of other programs, or alter one line of an exported object and expect that change to win.
 * Tasks are matched by UID, so reading an object again updates its task. The expected times hold
 * in UTC, which the fixture sets before the first test.
 */
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/itm_assignment_manager.h"
#include "exchange/icalendar/calendar_file.h"
#include "exchange/icalendar/calendar_object.h"
#include "scheduling/recurrence_rule_annually.h"
#include "scheduling/recurrence_rule_daily.h"
#include "scheduling/recurrence_rule_hourly.h"
#include "scheduling/recurrence_rule_monthly.h"
#include "scheduling/recurrence_rule_weekly.h"
#include "storage/xml_document.h"
#include "support/facade_harness.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// The tests read times in UTC, whatever zone the machine is in.
class ICalendar : public ::testing::Test {
protected:
    // tzset makes the C library read the variable anew. Without a fixed zone, moments written
    // without one would depend on the machine and the expected times could shift.
    static void SetUpTestSuite() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    FacadeHarness harness;
    ITMTaskManager& tasks = *harness.kernel.GetTaskManager();
};

constexpr double kStart = 45355.0 + 9.0 / 24.0; // Monday 2024-03-04 09:00

// The first property of the VTODO with the name, unfolded.
std::string Line(const std::string& object, const std::string& name) {
    // Starts at the task, so that a property of the same name in an earlier part, such as a time
    // zone's DTSTART, is not found. The object must contain a VTODO, or substr throws.
    std::string text = object.substr(object.find("BEGIN:VTODO"));
    // A line break followed by a blank marks a folded line. Removing the three characters joins
    // the parts, and the search goes on from the same place.
    for (std::size_t at = text.find("\r\n "); at != std::string::npos; at = text.find("\r\n ", at))
        text.erase(at, 3);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The character after the name must end it, so DUE does not match a longer name that
        // begins alike. If the line is no longer than the name, the index reads the terminating
        // null character, which fits neither.
        if (line.rfind(name, 0) == 0 && (line[name.size()] == ':' || line[name.size()] == ';'))
            return line;
    }
    return {};
}

// What a standard expander (python-dateutil) makes of DTSTART and RRULE: up to count occurrences.
std::vector<std::string> DateutilOccurrences(const std::string& dtstart, const std::string& rrule, int count) {
    TempDir folder;
    const std::string input = folder.WriteFile("rule.txt", dtstart + "\n" + rrule + "\n");
    // The script takes the first count moments with islice, so a rule without an end does not run
    // forever. It prints them in the form that ToIsoText gives, since the lists are compared as
    // text.
    const std::string script = "import sys, itertools\n"
                               "from dateutil.rrule import rrulestr\n"
                               "text = open(sys.argv[1]).read()\n"
                               "for d in itertools.islice(rrulestr(text), int(sys.argv[2])):\n"
                               "    print(d.strftime('%Y-%m-%dT%H:%M:%S'))\n";
    const std::string scriptPath = folder.WriteFile("expand.py", script);
    const std::string command = "/usr/bin/python3 " + scriptPath + " " + input + " " + std::to_string(count);
    std::vector<std::string> lines;
    // If the pipe cannot be opened, the list stays empty. That cannot pass for a match, because
    // OwnOccurrences gives at least the due date for a positive count.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    // A printed moment has 19 characters and a line end, so one call of fgets takes one whole
    // line.
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string text(buffer);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        lines.push_back(text);
    }
    pclose(pipe);
    return lines;
}

// The due date counts as the first occurrence, and the rule is then asked for the one after the
// last found. So the task's due date must already lie on its rule.
std::vector<std::string> OwnOccurrences(const ITMTask& task, int count) {
    const ITMRecurrenceRule* rule = task.GetRecurrenceRules()->FindByKind(task.GetRecurrenceKind());
    std::vector<std::string> series;
    double at = task.GetDueDate();
    for (int i = 0; i < count; ++i) {
        series.push_back(ToIsoText(at));
        const double next = rule->NextOccurrence(at);
        // A next moment that is not more than a second later means that the series has ended, as
        // with a count or an end date. The second leaves room for rounding in the day fractions.
        if (next <= at + 1.0 / kSecondsPerDay)
            break;
        at = next;
    }
    return series;
}

struct RuleCase {
    const char* name;
    TRecurrenceKind kind;
    std::function<void(ITMRecurrenceRule&)> setUp;
    double start = kStart;
};

// Lets a case write its setter for the concrete rule type although the table holds one common
// type. Rule must be named, as it cannot be deduced from a lambda. If the kind and the type of a
// case do not belong together, the cast throws std::bad_cast.
template <class Rule> std::function<void(ITMRecurrenceRule&)> As(std::function<void(Rule&)> setUp) {
    return [setUp](ITMRecurrenceRule& rule) { setUp(dynamic_cast<Rule&>(rule)); };
}

TEST_F(ICalendar, TheExportedRRuleExpandsToTheRulesOwnOccurrences) {
    using Weekly = TTMRecurrenceRuleWeekly;
    using Monthly = TTMRecurrenceRuleMonthly;
    const std::vector<RuleCase> cases = {
        {"every 2 hours, 5 times", rkHourly, As<TTMRecurrenceRuleHourly>([](auto& r) {
             r.SetHours(2);
             r.SetRangeKind(reAfterCount);
             r.SetOccurrenceCount(5);
         })},
        {"every 1 h 30 min", rkHourly, As<TTMRecurrenceRuleHourly>([](auto& r) {
             r.SetHours(1);
             r.SetMinutes(30);
         })},
        {"every 3 days until a date", rkDaily, As<TTMRecurrenceRuleDaily>([](auto& r) {
             r.SetDays(3);
             r.SetRangeKind(reOnDate);
             // The end lies 40 days and 14 hours after the start, at 23:00 on 13 April. Steps of
             // three days reach day 39, 12 April, as the last, which makes 14 occurrences.
             r.SetEndDate(kStart + 40.0 + 14.0 / 24.0);
         })},
        {"weekly Monday and Friday", rkWeekly, As<Weekly>([](auto& r) { r.SetWeekDays(0x02 | 0x20); })},
        {"every 2 weeks on Monday", rkWeekly, As<Weekly>([](auto& r) {
             r.SetEveryWeeks(2);
             r.SetWeekDays(0x02);
         })},
        {"every 3 weeks Tuesday, Saturday", rkWeekly, As<Weekly>([](auto& r) {
             // kStart is a Monday and is not among these days. dateutil leaves out a start that
             // does not fit the rule, so the lists can agree only if the task's due date lies on a
             // selected day.
             r.SetEveryWeeks(3);
             r.SetWeekDays(0x04 | 0x40);
         })},
        {"even weeks on Wednesday", rkWeekly, As<Weekly>([](auto& r) {
             r.SetWeekMode(wmEvenWeeks);
             r.SetWeekDays(0x08);
         })},
        {"odd weeks on Monday over a 53-week year", rkWeekly, As<Weekly>([](auto& r) {
             // By ISO numbering 2020 ends with week 53, and week 1 of 2021 follows. Both are odd,
             // so the Mondays 28 December and 4 January are one week apart, and a plain interval
             // of two weeks would fall out of step.
             r.SetWeekMode(wmOddWeeks);
             r.SetWeekDays(0x02);
         }),
         44137.0 + 9.0 / 24.0}, // 2020-11-02
        {"day 31 of every month", rkMonthly, As<Monthly>([](auto& r) { r.SetDayOfMonth(31); })},
        {"day 30 of some months, 6 times", rkMonthly, As<Monthly>([](auto& r) {
             r.SetDayOfMonth(30);
             r.SetMonths(0x2 | 0x4 | 0x8 | 0x40);
             r.SetRangeKind(reAfterCount);
             r.SetOccurrenceCount(6);
         })},
        {"day 15", rkMonthly, As<Monthly>([](auto& r) { r.SetDayOfMonth(15); })},
        {"every year from 29 February", rkAnnually, As<TTMRecurrenceRuleAnnually>([](auto&) {}),
         45351.0 + 10.0 / 24.0}, // 2024-02-29
        {"every 2 years", rkAnnually, As<TTMRecurrenceRuleAnnually>([](auto& r) { r.SetEveryYears(2); })},
    };
    for (const RuleCase& c : cases) {
        ITMTask* task = tasks.CreateTask();
        task->SetName(c.name);
        task->SetIsDueDate(true);
        ITMRecurrenceRule* rule = task->GetRecurrenceRules()->FindByKind(c.kind);
        // The start goes in first, then the case's settings, and the kind is chosen once its rule
        // is complete. No due date is set here, so it has to come from these steps, and
        // OwnOccurrences starts from it.
        rule->SetStart(c.start);
        c.setUp(*rule);
        task->SetRecurrenceKind(c.kind);
        const std::string object = TaskCalendarObject(harness.kernel, *task);
        const std::string rrule = Line(object, "RRULE");
        ASSERT_FALSE(rrule.empty()) << c.name << "\n" << object;
        EXPECT_EQ(DateutilOccurrences(Line(object, "DTSTART"), rrule, 60), OwnOccurrences(*task, 60))
            << c.name << ": " << rrule;
    }
}

TEST_F(ICalendar, AnotherProgramsRRuleBecomesARuleWithTheSameOccurrences) {
    // BYMONTHDAY=-1 is the last day of a month. Days 28, 29 and 30 with BYSETPOS=-1 mean the last
    // of them that the month has: 30 April, but 28 February in 2025. Without BYDAY or BYMONTHDAY
    // the day comes from DTSTART, a Monday and the 4th.
    const std::vector<const char*> rules = {
        "RRULE:FREQ=HOURLY;INTERVAL=3;COUNT=7",
        "RRULE:FREQ=DAILY;INTERVAL=2;UNTIL=20240320T235959",
        "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,SU",
        "RRULE:FREQ=WEEKLY",
        "RRULE:FREQ=MONTHLY;BYMONTHDAY=31;COUNT=12",
        "RRULE:FREQ=MONTHLY",
        "RRULE:FREQ=MONTHLY;BYMONTHDAY=30;BYMONTH=1,2,3,4",
        "RRULE:FREQ=MONTHLY;BYMONTHDAY=-1",
        "RRULE:FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYSETPOS=-1",
        "RRULE:FREQ=YEARLY;INTERVAL=3",
    };
    const std::string dtstart = "DTSTART:20240304T090000";
    for (const char* rrule : rules) {
        SCOPED_TRACE(rrule);
        // The rule text is part of the UID, so the objects belong to different tasks and no case
        // updates the one before.
        const std::string object = std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:rule-") + rrule +
                                   "\r\nSUMMARY:Foreign\r\n" + dtstart + "\r\nDUE:20240304T090000\r\n" + rrule +
                                   "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
        const CalendarObjectResult result = ApplyCalendarObject(harness.kernel, object);
        ASSERT_EQ(result.error, "");
        // For BYMONTHDAY=31 dateutil begins on 31 March, not on 4 March. The due date starts the
        // other list, so the import must move it to the first moment that fits.
        EXPECT_EQ(OwnOccurrences(*result.task, 40), DateutilOccurrences(dtstart, rrule, 40));
    }
}

TEST_F(ICalendar, RulesWithoutAnExactRRuleTravelOnlyInTheirOwnProperty) {
    ITMTask* task = tasks.CreateTask();
    task->SetIsDueDate(true);
    auto& weekly = dynamic_cast<TTMRecurrenceRuleWeekly&>(*task->GetRecurrenceRules()->FindByKind(rkWeekly));
    weekly.SetStart(kStart);
    weekly.SetWeekMode(wmWeeksOfMonth);
    weekly.SetWeekDays(0x02);
    weekly.SetWeeksOfMonth(0x20);
    task->SetRecurrenceKind(rkWeekly);
    const std::string object = TaskCalendarObject(harness.kernel, *task);
    // An inexact RRULE would make other programs show wrong dates, so it has to be absent, which
    // Line reports as an empty string.
    EXPECT_EQ(Line(object, "RRULE"), "");
    EXPECT_NE(Line(object, "X-LISTORA-RECURRENCE"), "");
}

// The whole model as the TQXML export writes it.
std::string TqXml(TTMFacade& kernel) {
    XmlDocument document;
    kernel.ExportXML(&document);
    return document.ToText();
}

// The model's summary without the filters, which are no tasks and do not travel.
std::string WithoutFilters(const std::string& summary) {
    std::istringstream in(summary);
    std::string kept;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("filters ", 0) != 0)
            kept += line + "\n";
    }
    return kept;
}

TEST_F(ICalendar, EveryFieldAndRuleKindReadsBackIntoAnEmptyDatabaseUnchanged) {
    ITMCategoryManager& categories = *harness.kernel.GetCategoryManager();
    ITMCategory* work = categories.GetRoot()->AddChild();
    work->SetName("Work");
    work->SetImageIndex(3);
    ITMCategory* calls = work->AddChild();
    calls->SetName("Calls \xE9"); // a Windows-1252 byte
    ITMResource* ann = harness.kernel.GetResourceManager()->CreateResource();
    ann->SetName("Ann");
    ann->SetEMail("ann@example.org");
    ann->SetDepartment("Sales");
    ann->SetPhone("555");
    const std::vector<TTaskStatus> statuses = {tsCreated, tsOpen, tsWaiting, tsPutOnHold, tsCancelled, tsOk};
    for (int i = 0; i < 36; ++i) {
        ITMTask* task = tasks.CreateTask();
        // The names mix UTF-8 and markup, and a category above holds a byte that is not UTF-8. The
        // bytes have to come back as they were.
        task->SetName("Task " + std::to_string(i) + (i % 5 == 0 ? " caf\xC3\xA9" : " <&>"));
        task->SetPriority(static_cast<TTaskPriority>(i % kPriorityCount));
        task->SetCategory(i % 3 == 0 ? nullptr : (i % 3 == 1 ? work : calls));
        task->SetIsDueDate(i % 4 != 3);
        task->SetDueDate(kStart + i * 1.37);
        task->SetNote(i % 2 == 0 ? TextLines{"line one", "", "l\xE4st"} : TextLines{});
        // A rich note may be missing, differ from the plain one or equal it, as in task 4, which
        // has both with the same lines.
        if (i % 3 == 0)
            task->SetNoteRTF({"{\\rtf1 x}"});
        else if (i % 7 == 4)
            task->SetNoteRTF(task->GetNote());
        task->SetURL(i % 2 == 0 ? "https://example.org/?a=1&b=2" : "");
        // A seventh of a day is not a whole number of seconds, so task 1 would lose precision if
        // the text rounded to seconds.
        task->SetEstimatedTime(i / 7.0);
        task->SetActualTime(i / 24.0);
        const TRecurrenceKind kind = static_cast<TRecurrenceKind>(i % kRecurrenceKindCount);
        task->GetRecurrenceRules()->FindByKind(kind)->SetStart(kStart + i);
        task->SetRecurrenceKind(kind);
        // Moves on only after a full round of recurrence kinds, so that a status is not tied to
        // one kind.
        task->SetStatus(statuses[static_cast<std::size_t>(i / kRecurrenceKindCount) % statuses.size()]);
        if (i % 4 == 1)
            task->SetComplete(i);
        task->SetIsReminder(i % 2 == 1);
        // Tasks 1, 5, 9 and so on are reminded i hours before the due date, while tasks 3, 7, 11
        // and so on have a set moment and their due date switched off above.
        task->SetReminderKind(i % 4 == 1 ? rmBefore : rmAt);
        task->SetRemindRelativeKind(ruHours);
        task->SetRemindRelativeValue(i);
        task->SetReminderEMail(i % 4 == 1 ? "ann@example.org; bob@example.org" : "");
        task->RecomputeReminder();
        if (i % 5 == 2)
            harness.kernel.GetAssignmentManager()->Assign(task, ann);
        // Set last, so that no stamp made by the setters above replaces it.
        task->SetDateModified(kStart + i / 3.0);
    }
    const std::string text = DatabaseCalendarText(harness.kernel);

    FacadeHarness target;
    // Drops what the new database starts with, so that the categories compared below come from the
    // text.
    target.kernel.GetCategoryManager()->ClearCategories();
    const CalendarImportCounts counts = ImportCalendarText(target.kernel, text);

    EXPECT_EQ(counts.added, static_cast<std::size_t>(tasks.GetCount()));
    EXPECT_EQ(TqXml(target.kernel), TqXml(harness.kernel));
    EXPECT_EQ(WithoutFilters(SummarizeModel(target.kernel)), WithoutFilters(SummarizeModel(harness.kernel)));
    // A second export must give the same bytes, so order and stamps have to survive as well as the
    // values.
    EXPECT_EQ(DatabaseCalendarText(target.kernel), text);
}

std::string Fixture(const std::string& name) {
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty string, and the count checks of the callers then fail.
    std::ifstream in(std::string(LISTORA_SOURCE_DIR) + "/tests/exchange/icalendar_fixtures/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(ICalendar, APhoneAppsExportIsRead) {
    const CalendarImportCounts counts = ImportCalendarText(harness.kernel, Fixture("phone_tasks.ics"));
    ASSERT_EQ(counts.added, 2u);
    const ITMTask& bill = *tasks.GetTask(0);
    EXPECT_EQ(bill.GetName(), "Pay the electricity bill before the end of the month so that the supply is not cut");
    EXPECT_EQ(bill.GetNoteText(), "Account 12-345\r\nReference on the letter\r\n");
    EXPECT_EQ(bill.GetPriority(), tpUrgent);
    EXPECT_EQ(bill.GetStatus(), tsCreated);
    ASSERT_NE(bill.GetCategory(), nullptr);
    EXPECT_EQ(bill.GetCategory()->GetName(), "Home");
    EXPECT_TRUE(bill.GetIsDueDate());
    EXPECT_EQ(ToIsoText(bill.GetDueDate()), "2024-03-28T17:00:00"); // 18:00 in Berlin
    EXPECT_TRUE(bill.GetIsReminder());
    EXPECT_EQ(bill.GetReminderKind(), rmBefore);
    EXPECT_EQ(bill.GetRemindRelativeKind(), ruMinutes);
    EXPECT_EQ(bill.GetRemindRelativeValue(), 30);
    const ITMTask& plants = *tasks.GetTask(1);
    EXPECT_EQ(plants.GetStatus(), tsOk);
    EXPECT_EQ(plants.GetComplete(), 100);
    EXPECT_EQ(plants.GetPriority(), tpLowest);
    EXPECT_EQ(plants.GetRecurrenceKind(), rkWeekly);
    EXPECT_EQ(ToIsoText(plants.GetDueDate()), "2024-03-02T00:00:00");

    // The same file again updates the tasks it added.
    const CalendarImportCounts again = ImportCalendarText(harness.kernel, Fixture("phone_tasks.ics"));
    // The UIDs in the file lead back to the tasks of the first reading, so the number of tasks
    // stays at two.
    EXPECT_EQ(again.added, 0u);
    EXPECT_EQ(again.updated, 2u);
    EXPECT_EQ(tasks.GetCount(), 2);
}

TEST_F(ICalendar, ACalendarProgramsExportIsReadAndItsEventsLeftOut) {
    const CalendarImportCounts counts = ImportCalendarText(harness.kernel, Fixture("calendar_program.ics"));
    ASSERT_EQ(counts.added, 1u);
    ASSERT_EQ(tasks.GetCount(), 1);
    const ITMTask& report = *tasks.GetTask(0);
    EXPECT_EQ(report.GetName(), "Prepare the quarterly report");
    EXPECT_EQ(report.GetNoteText(),
              "Collect the figures from sales, finance and support.\r\nThen write the summary.\r\n");
    EXPECT_EQ(report.GetStatus(), tsOpen);
    EXPECT_EQ(report.GetComplete(), 40);
    EXPECT_EQ(report.GetPriority(), tpNormal);
    EXPECT_EQ(report.GetURL(), "https://intranet.example.org/reports?q=1");
    // New York is five hours behind UTC on this day, as its summer time began on 10 March 2024.
    EXPECT_EQ(ToIsoText(report.GetDueDate()), "2024-03-08T22:00:00"); // 17:00 in New York
    EXPECT_EQ(ToIsoText(report.GetDateCreated()), "2024-03-01T14:00:00");
    EXPECT_TRUE(report.GetIsReminder());
    EXPECT_EQ(report.GetReminderKind(), rmAt);
    EXPECT_EQ(ToIsoText(report.GetReminderMoment()), "2024-03-08T13:00:00");
    EXPECT_EQ(report.GetReminderEMail(), "boss@example.org");
}

TEST_F(ICalendar, AnObjectReadsBackIntoItsTaskAndTellsItsStamp) {
    ITMTask* task = tasks.CreateTask();
    task->SetName("Call Bob");
    task->SetDateModified(kStart);
    const std::string object = TaskCalendarObject(harness.kernel, *task);
    EXPECT_EQ(FindTaskByUid(harness.kernel, TaskUid(*task)), task);
    const CalendarObjectStamp stamp = ReadCalendarObjectStamp(object);
    EXPECT_EQ(stamp.uid, TaskUid(*task));
    EXPECT_DOUBLE_EQ(stamp.lastModified, kStart);

    task->SetName("changed");
    const CalendarObjectResult result = ApplyCalendarObject(harness.kernel, object);
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(result.added);
    EXPECT_EQ(result.task, task);
    EXPECT_EQ(task->GetName(), "Call Bob");
    // An object without a task is refused with a message, and text that is no calendar gives an
    // empty stamp.
    EXPECT_NE(ApplyCalendarObject(harness.kernel, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n").error, "");
    EXPECT_EQ(ReadCalendarObjectStamp("garbage").uid, "");
}

// Edits made while the clock stands still, so that only the change mark's own parts can tell them.
struct MarkedEdit {
    const char* name;
    // Gets the task with its category and resource, because renaming either of those changes the
    // object's text without an edit of the task itself.
    std::function<void(ITMTask&, ITMCategory&, ITMResource&)> edit;
};

TEST_F(ICalendar, EveryEditOfTheObjectMovesTheChangeMarkAndNoOtherDoes) {
    ITMCategory* work = harness.kernel.GetCategoryManager()->GetRoot()->AddChild();
    work->SetName("Work");
    ITMResource* ann = harness.kernel.GetResourceManager()->CreateResource();
    ann->SetName("Ann");
    ann->SetEMail("ann@example.org");
    const std::vector<MarkedEdit> edits = {
        {"name without a stamp", [](ITMTask& t, ITMCategory&, ITMResource&) { t.SetName("Call Bob again"); }},
        {"note",
         [](ITMTask& t, ITMCategory&, ITMResource&) {
             t.SetNote({"other", "lines"});
         }},
        {"rich note", [](ITMTask& t, ITMCategory&, ITMResource&) { t.SetNoteRTF({"{\\rtf1 y}"}); }},
        {"recurrence kind", [](ITMTask& t, ITMCategory&, ITMResource&) { t.SetRecurrenceKind(rkDaily); }},
        {"rule", [](ITMTask& t, ITMCategory&,
                    ITMResource&) { t.GetRecurrenceRules()->FindByKind(rkWeekly)->SetStart(kStart + 3); }},
        {"category renamed", [](ITMTask&, ITMCategory& c, ITMResource&) { c.SetName("Office"); }},
        {"category left", [](ITMTask& t, ITMCategory&, ITMResource&) { t.SetCategory(nullptr); }},
        {"resource renamed", [](ITMTask&, ITMCategory&, ITMResource& r) { r.SetName("Anna"); }},
        {"resource's address", [](ITMTask&, ITMCategory&, ITMResource& r) { r.SetEMail("anna@example.org"); }},
        {"stamped field",
         [this](ITMTask& t, ITMCategory&, ITMResource&) {
             harness.clock.Advance(1.0 / 1440.0);
             t.SetPriority(tpHigh);
         }},
    };
    for (const MarkedEdit& tested : edits) {
        ITMTask* task = tasks.CreateTask();
        task->SetName("Call Bob");
        task->SetNote({"a note"});
        task->SetNoteRTF({"{\\rtf1 x}"});
        task->SetIsDueDate(true);
        task->SetDueDate(kStart);
        task->SetCategory(work);
        harness.kernel.GetAssignmentManager()->Assign(task, ann);
        const std::string mark = TaskChangeMark(harness.kernel, *task);
        const std::string object = TaskCalendarObject(harness.kernel, *task);
        task->SetName(task->GetName());
        EXPECT_EQ(TaskChangeMark(harness.kernel, *task), mark) << tested.name << ": an equal value changes nothing";

        tested.edit(*task, *work, *ann);
        // Makes sure that the edit reaches the object at all, for otherwise the mark would have
        // nothing to show.
        ASSERT_NE(TaskCalendarObject(harness.kernel, *task), object) << tested.name;
        EXPECT_NE(TaskChangeMark(harness.kernel, *task), mark) << tested.name;
        // The category and the resource are shared by the cases, so their values are put back for
        // the next one.
        work->SetName("Work");
        ann->SetName("Ann");
        ann->SetEMail("ann@example.org");
    }
}

// The object's text unfolded, with the first line starting with from (up to its end) replaced by to; an
// empty to removes the line, a from of "BEGIN:VALARM" removes the whole alarm.
std::string Edited(const std::string& object, const std::string& from, const std::string& to) {
    std::string text = object;
    for (std::size_t at = text.find("\r\n "); at != std::string::npos; at = text.find("\r\n ", at))
        text.erase(at, 3);
    const std::size_t at = text.find("\r\n" + from);
    if (at == std::string::npos)
        return {};
    // END:VALARM has 10 characters, so in both cases lineEnd points to the line break after the
    // part to be replaced.
    const std::size_t lineEnd =
        from == "BEGIN:VALARM" ? text.find("END:VALARM\r\n", at) + 10 : text.find("\r\n", at + 2);
    text.replace(at + 2, lineEnd - at - 2, to);
    // Nothing is left between the two line breaks, so one of them goes, or a blank line would
    // remain.
    if (to.empty())
        text.erase(at, 2);
    return text;
}

struct ForeignEdit {
    const char* name;
    std::function<void(ITMTask&)> setUp;
    const char* from;
    const char* to;
    std::function<void(const ITMTask&)> check;
};

TEST_F(ICalendar, WhatAnotherProgramChangedWinsOverTheExactValuesItKept) {
    ITMCategory* home = harness.kernel.GetCategoryManager()->GetRoot()->AddChild();
    home->SetName("Home");
    // The edits touch standard properties and leave the rest of the object as it was, so the
    // reader meets the new value beside the exact one kept earlier and has to notice that they
    // disagree.
    const std::vector<ForeignEdit> edits = {
        {"completed a waiting task", [](ITMTask& t) { t.SetStatus(tsWaiting); }, "STATUS:", "STATUS:COMPLETED",
         [](const ITMTask& t) {
             // iCalendar has no status for waiting tasks, so the exact one must travel beside
             // STATUS. The edit to COMPLETED has to beat it.
             EXPECT_EQ(t.GetStatus(), tsOk);
             EXPECT_TRUE(t.GetDone());
         }},
        {"moved the due date", [](ITMTask&) {}, "DUE;", "DUE;TZID=UTC:20240320T150000",
         [](const ITMTask& t) { EXPECT_EQ(ToIsoText(t.GetDueDate()), "2024-03-20T15:00:00"); }},
        {"rewrote the description",
         [](ITMTask& t) {
             // The rich note still holds the old text after the edit. Kept, it would contradict
             // the new description, so it must come back empty.
             t.SetNote({"old text"});
             t.SetNoteRTF({"{\\rtf1 old}"});
         },
         "DESCRIPTION:", "DESCRIPTION:new text",
         [](const ITMTask& t) {
             EXPECT_EQ(t.GetNoteText(), "new text\r\n");
             EXPECT_EQ(t.GetNoteRTFText(), "");
         }},
        {"renamed a task with a Windows-1252 name", [](ITMTask& t) { t.SetName("Caf\xE9"); }, "SUMMARY:", "SUMMARY:Tea",
         [](const ITMTask& t) { EXPECT_EQ(t.GetName(), "Tea"); }},
        {"filed it elsewhere", [](ITMTask&) {}, "CATEGORIES:", "CATEGORIES:Garden",
         [](const ITMTask& t) {
             ASSERT_NE(t.GetCategory(), nullptr);
             EXPECT_EQ(t.GetCategory()->GetName(), "Garden");
         }},
        {"removed the alarm", [](ITMTask&) {}, "BEGIN:VALARM", "",
         [](const ITMTask& t) { EXPECT_FALSE(t.GetIsReminder()); }},
        {"made it recur every other day", [](ITMTask&) {}, "DUE;", "RRULE:FREQ=DAILY;INTERVAL=2",
         [](const ITMTask& t) {
             // The edit also takes away the DUE line. With the due date still at 4 March 09:00,
             // two days on give 6 March.
             EXPECT_EQ(t.GetRecurrenceKind(), rkDaily);
             const ITMRecurrenceRule* rule = t.GetRecurrenceRules()->FindByKind(rkDaily);
             EXPECT_EQ(ToIsoText(rule->NextOccurrence(t.GetDueDate())), "2024-03-06T09:00:00");
         }},
        {"changed the modification moment", [](ITMTask&) {}, "LAST-MODIFIED:", "LAST-MODIFIED:20240401T100000Z",
         [](const ITMTask& t) { EXPECT_EQ(ToIsoText(t.GetDateModified()), "2024-04-01T10:00:00"); }},
    };
    for (const ForeignEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        ITMTask* task = tasks.CreateTask();
        task->SetName("Plain");
        task->SetCategory(home);
        task->SetIsDueDate(true);
        task->SetDueDate(kStart);
        task->SetIsReminder(true);
        task->SetReminderDate(kStart);
        task->SetReminderTime(8.0 / 24.0);
        task->RecomputeReminder();
        edit.setUp(*task);
        const std::string before = TaskCalendarObject(harness.kernel, *task);
        // The untouched object is read first: if that already changed the task, a difference found
        // later could not be put down to the edit.
        const CalendarObjectResult unchanged = ApplyCalendarObject(harness.kernel, before);
        ASSERT_EQ(unchanged.error, "");
        ASSERT_EQ(TaskCalendarObject(harness.kernel, *task), before) << "our own object reads back as it was";

        const std::string edited = Edited(before, edit.from, edit.to);
        ASSERT_NE(edited, "") << "no line " << edit.from;
        const CalendarObjectResult result = ApplyCalendarObject(harness.kernel, edited);
        ASSERT_EQ(result.error, "");
        ASSERT_EQ(result.task, task);
        edit.check(*task);
    }
}

} // namespace
} // namespace listora::test
