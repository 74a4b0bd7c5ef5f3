/*
 * Tests the recurrence wizard by driving its real controls, found by accessible name, and then
 * reading the rules it hands back. The fixture keeps the caller's rule list and a wizard that
 * edits a working list of its own; HandBack carries the edits over only after an accepted finish.
 * A typical test opens the wizard on a kind, chooses an interval, steps through the pages, sets
 * controls and finishes from the summary. The clock is fixed and errors go to a recording
 * prompter, so dates and messages can be compared exactly. Two further tests check the tick list
 * by itself, with its mapping between items and bits.
 */
#include "ui/dialogs/recurrence_wizard.h"

#include "core/date_time.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "scheduling/recurrence_rule_hourly.h"
#include "scheduling/recurrence_rule_weekly.h"
#include "support/test_kernel.h"
#include "ui/dialogs/recurrence_check_list.h"
#include "ui/platform/display_text.h"
#include "widget_lookup.h"

#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Wednesday 10 March 2027, 09:30.
const DateTime kNow = EncodeDate(2027, 3, 10) + EncodeTime(9, 30);

QDate Day(int year, int month, int day) {
    return QDate(year, month, day);
}

// The caller's rule list, made as a task makes it, and a wizard opened on it.
class RecurrenceWizardTest : public ::testing::Test {
public:
    // The clock is set before anything is built from it, so the date limits checked later count
    // from 10 March 2027 whatever the day of the run.
    RecurrenceWizardTest() {
        kernel.clock.Set(kNow);
        rules = kernel.ruleFactory.CreateRuleList();
        rules->ResetDefaults();
    }

    // Replaces any wizard opened before, so control pointers found in the old one must not be used
    // again. The rule list stays, and a second wizard therefore starts from what the first one
    // handed back.
    TFrmRecurrenceRuleEdit& Open(TRecurrenceKind kind) {
        wizard =
            std::make_unique<TFrmRecurrenceRuleEdit>(kernel.clock, kernel.ruleFactory, kernel.prompter, *rules, kind);
        return *wizard;
    }

    // The accessible name is the lookup key, so renaming a control for screen readers also means
    // changing it here.
    template <typename T> T* Find(const char* accessibleName) {
        return Control<T>(*wizard, QString::fromLatin1(accessibleName));
    }

    void Choose(const char* interval) { Find<QRadioButton>(interval)->setChecked(true); }

    // "Next >" until the named page is current.
    void NextTo(RecurrencePage page) {
        // Steps forward only, and at most once per page, so a page that is not on the route ends
        // in a failed assertion instead of an endless loop. That assertion leaves just this
        // helper; the calling test runs on.
        for (int step = 0; step < kRecurrencePageCount && wizard->CurrentPage() != page; ++step) {
            wizard->Next();
        }
        ASSERT_EQ(wizard->CurrentPage(), page);
    }

    // Next on the summary page is what finishes. If the wizard refuses, it has already turned to
    // another page when this returns.
    void Finish() {
        NextTo(kPageSummary);
        wizard->Next();
    }

    // Gives the rule being edited inside the wizard, which can differ from the caller's list until
    // HandBack.
    ITMRecurrenceRule& Working(TRecurrenceKind kind) { return *wizard->WorkingList().FindByKind(kind); }

    // Members are destroyed in reverse order, so the wizard goes first, then the list it was
    // opened on, then the kernel whose clock, factory and prompter it was given.
    TestKernel kernel;
    std::unique_ptr<ITMRecurrenceRuleList> rules;
    std::unique_ptr<TFrmRecurrenceRuleEdit> wizard;
};

TEST_F(RecurrenceWizardTest, EachIntervalStepsThroughItsOwnPageOnly) {
    struct Case {
        TRecurrenceKind opened;
        const char* chosen;
        RecurrencePage own;
    };
    // A null choice keeps the interval the wizard opens with, which for rkOnce is Hourly. The
    // other rows switch away from the opening kind, for example from rkHourly to "Daily", and must
    // then show the page of the new choice.
    const std::vector<Case> cases{
        {rkOnce, nullptr, kPageHourly},       {rkHourly, "Daily", kPageDaily},   {rkOnce, "Weekly", kPageWeekly},
        {rkWeekly, nullptr, kPageWeekly},     {rkOnce, "Monthly", kPageMonthly}, {rkMonthly, "Annually", kPageAnnually},
        {rkAnnually, nullptr, kPageAnnually},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chosen != nullptr ? c.chosen : "as opened") + " from kind " +
                     std::to_string(c.opened));
        Open(c.opened);
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Rule of Recurrence Wizard"));
        EXPECT_FALSE(wizard->PreviousButton()->isEnabled());
        if (c.chosen != nullptr) {
            Choose(c.chosen);
        }
        std::vector<RecurrencePage> forward{wizard->CurrentPage()};
        // The caption marks the end of the route: it reads "&Finish" on the summary page, and
        // pressing Next there would finish instead of turning a page.
        while (wizard->NextButton()->text() != QStringLiteral("&Finish")) {
            wizard->Next();
            forward.push_back(wizard->CurrentPage());
        }
        // Each route has five pages, and only the third depends on the interval.
        const std::vector<RecurrencePage> expected{kPageInterval, kPageStart, c.own, kPageEnd, kPageSummary};
        EXPECT_EQ(forward, expected);
        std::vector<RecurrencePage> backward{wizard->CurrentPage()};
        while (wizard->PreviousButton()->isEnabled()) {
            wizard->Previous();
            backward.push_back(wizard->CurrentPage());
        }
        EXPECT_EQ(backward, std::vector<RecurrencePage>(expected.rbegin(), expected.rend()));
        // One more step back on the first page must change nothing.
        wizard->Previous();
        EXPECT_EQ(wizard->CurrentPage(), kPageInterval);
        EXPECT_EQ(wizard->NextButton()->text(), QStringLiteral("&Next >"));
    }
}

TEST_F(RecurrenceWizardTest, AOneOffTaskOpensOnHourlyAndChangingTheIntervalLaterChangesThePages) {
    Open(rkOnce);
    EXPECT_TRUE(Find<QRadioButton>("Hourly")->isChecked());
    NextTo(kPageEnd);
    // Three steps back lead from the end page over Hourly and the start page to the interval page.
    // After the new choice, two steps forward pass the start page and must land on Monthly, so the
    // route follows the current choice and not the one first walked.
    wizard->Previous();
    wizard->Previous();
    wizard->Previous();
    Choose("Monthly");
    wizard->Next();
    wizard->Next();
    EXPECT_EQ(wizard->CurrentPage(), kPageMonthly);
}

TEST(RecurrenceCheckListTest, ShowsASetByItsTicksAndStoresNoTicksAsEveryItem) {
    struct Case {
        RuleNames table;
        std::uint32_t shown;
        std::vector<int> ticked;
        QString text;
        std::uint32_t stored;
    };
    // Item i stands for bit i + 1, so Monday is 0x02, Sunday 0x80 and both together 0x82;
    // December, item 11, is 0x1000. Bit 0 belongs to no item, so 0x0001 for months counts as an
    // empty set. An empty set is shown with every item ticked and is stored as the full mask: 0xFE
    // for seven days, 0x1FFE for twelve months, 0x3E for five weeks.
    const std::vector<Case> cases{
        {RuleNames::WeekDays, 0x02, {0}, QStringLiteral("Monday"), 0x02},
        {RuleNames::WeekDays, 0x82, {0, 6}, QStringLiteral("Monday, Sunday"), 0x82},
        {RuleNames::WeekDays, 0x00, {0, 1, 2, 3, 4, 5, 6}, QStringLiteral("Every"), 0xFE},
        {RuleNames::Months, 0x1002, {0, 11}, QStringLiteral("January, December"), 0x1002},
        {RuleNames::Months, 0x0001, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}, 0x1FFE},
        {RuleNames::WeeksOfMonth, 0x22, {0, 4}, QStringLiteral("1st, Last"), 0x22},
        {RuleNames::WeeksOfMonth, 0x3E, {0, 1, 2, 3, 4}, QStringLiteral("Every"), 0x3E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TRecurrenceCheckList list(c.table, QStringLiteral("List"), QStringLiteral("Every"));
        list.SetBits(c.shown);
        std::vector<int> ticked;
        for (int item = 0; item < list.List()->count(); ++item) {
            if (list.IsTicked(item)) {
                ticked.push_back(item);
            }
        }
        EXPECT_EQ(ticked, c.ticked);
        // A row without a text, such as the 0x0001 one, leaves the wording unchecked.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(list.ChoiceText(), c.text);
        }
        EXPECT_EQ(list.Bits(), c.stored);
    }
}

TEST(RecurrenceCheckListTest, NothingTickedReadsAsTheListsEveryText) {
    struct Case {
        RuleNames table;
        const char* every;
        std::uint32_t full;
    };
    for (const Case& c :
         {Case{RuleNames::WeeksOfMonth, "Every Week", 0x3E}, Case{RuleNames::Months, "Every Month", 0x1FFE},
          Case{RuleNames::WeekDays, "Every day", 0xFE}}) {
        TRecurrenceCheckList list(c.table, QStringLiteral("List"), QString::fromLatin1(c.every));
        // Here the ticks are taken away one by one, as a user would do it, so the list really
        // stands empty when it is read. It must still give the "every" text and the full mask,
        // never zero.
        for (int item = 0; item < list.List()->count(); ++item) {
            list.SetTicked(item, false);
        }
        EXPECT_EQ(list.ChoiceText(), QString::fromLatin1(c.every));
        EXPECT_EQ(list.Bits(), c.full);
    }
}

TEST_F(RecurrenceWizardTest, WeeklyListsStoreIntoTheRuleAndAnEmptyDayListComesBackFullyTicked) {
    Open(rkWeekly);
    QListWidget* days = Find<QListWidget>("Days of Week");
    // Clears all the days on purpose; the rule must end up with 0xFE and not with an empty set.
    for (int item = 0; item < days->count(); ++item) {
        days->item(item)->setCheckState(Qt::Unchecked);
    }
    // The week mode decides which control counts: this choice enables the list of weeks and
    // disables the "Weeks" number box.
    Find<QRadioButton>("Week of the Month")->setChecked(true);
    QListWidget* weeks = Find<QListWidget>("Weeks of the Month");
    QListWidget* months = Find<QListWidget>("Months of Week of the Month");
    EXPECT_TRUE(weeks->isEnabled());
    EXPECT_FALSE(Find<QSpinBox>("Weeks")->isEnabled());
    for (int item = 0; item < weeks->count(); ++item) {
        weeks->item(item)->setCheckState(item == 1 ? Qt::Checked : Qt::Unchecked);
    }
    // Items 2 and 11 are March and December, stored as bits 3 and 12, which gives 0x1008. In the
    // same way week item 1 above becomes bit 2.
    for (int item = 0; item < months->count(); ++item) {
        months->item(item)->setCheckState(item == 2 || item == 11 ? Qt::Checked : Qt::Unchecked);
    }
    Finish();
    TRecurrenceKind kind = rkOnce;
    ASSERT_TRUE(wizard->HandBack(*rules, kind));
    EXPECT_EQ(kind, rkWeekly);
    // A cast to a reference throws if the rule is of another type, so the checks below cannot run
    // on the wrong rule.
    const auto& weekly = dynamic_cast<const TTMRecurrenceRuleWeekly&>(*rules->FindByKind(rkWeekly));
    EXPECT_EQ(weekly.GetWeekDays(), 0xFE);
    EXPECT_EQ(weekly.GetWeekMode(), wmWeeksOfMonth);
    EXPECT_EQ(weekly.GetWeeksOfMonth(), 1U << 2);
    EXPECT_EQ(weekly.GetMonths(), (1U << 3) | (1U << 12));

    // The new wizard reads the list just handed back. The day list has to be looked up again,
    // since the earlier pointer belonged to the wizard that Open destroyed.
    Open(rkWeekly);
    days = Find<QListWidget>("Days of Week");
    for (int item = 0; item < days->count(); ++item) {
        EXPECT_EQ(days->item(item)->checkState(), Qt::Checked) << item;
    }
    EXPECT_TRUE(Find<QRadioButton>("Week of the Month")->isChecked());
    EXPECT_EQ(Find<QListWidget>("Weeks of the Month")->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(Find<QListWidget>("Weeks of the Month")->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(RecurrenceWizardTest, FinishRefusesWhatCannotRecurAndTurnsToTheFaultyControl) {
    const std::string endBeforeStart = "You want to select 'Start Date' less than 'End On Date'.";
    // The interval is chosen on the first page; the rest once it is left, which loads the start and end.
    struct Case {
        const char* name;
        const char* interval;
        // Receives the fixture so that each case can set its controls through Find. This needs the
        // fixture's helpers to be public, because a test body cannot reach protected members
        // through a reference to the base fixture.
        std::function<void(RecurrenceWizardTest&)> choose;
        std::string message;
        RecurrencePage page;
        const char* control;
    };
    const std::vector<Case> cases{
        {"end before start", "Daily",
         [](RecurrenceWizardTest& t) {
             t.Find<QDateEdit>("Start date")->setDate(Day(2027, 3, 12));
             t.Find<QRadioButton>("End on")->setChecked(true);
             t.Find<QDateEdit>("End date")->setDate(Day(2027, 3, 11));
         },
         endBeforeStart, kPageEnd, "End date"},
        {"every 0 hours and 0 minutes", "Hourly",
         [](RecurrenceWizardTest& t) {
             t.Find<QSpinBox>("Hours")->setValue(0);
             t.Find<QSpinBox>("Minutes")->setValue(0);
         },
         "Invalid value. You want to input values 'Hours' or 'Minutes' more than '0'.", kPageHourly, "Hours"},
        {"Sundays from a Monday to the Saturday after", "Weekly",
         [](RecurrenceWizardTest& t) {
             // 8 March 2027 is a Monday and the 13th is the Saturday after it. Item 6 is Sunday,
             // and the first Sunday is the 14th, one day past the end, so the rule would have no
             // occurrence although its dates are in order.
             t.Find<QDateEdit>("Start date")->setDate(Day(2027, 3, 8));
             QListWidget* days = t.Find<QListWidget>("Days of Week");
             for (int item = 0; item < days->count(); ++item) {
                 days->item(item)->setCheckState(item == 6 ? Qt::Checked : Qt::Unchecked);
             }
             t.Find<QRadioButton>("End on")->setChecked(true);
             t.Find<QDateEdit>("End date")->setDate(Day(2027, 3, 13));
         },
         "Incorrect ending date. The task will not occur.", kPageEnd, "End date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(rkOnce);
        wizard->show();
        Choose(c.interval);
        wizard->Next();
        c.choose(*this);
        // The prompter is shared by all cases and keeps its messages, so the test counts from here
        // and expects exactly one more.
        const size_t before = kernel.prompter.Messages().size();
        // The summary page is still reached with the faulty values; the refusal comes from the
        // last Next, which then turns back to the page at fault.
        Finish();
        ASSERT_EQ(kernel.prompter.Messages().size(), before + 1);
        EXPECT_EQ(kernel.prompter.Messages().back().kind, PromptKind::Error);
        EXPECT_EQ(kernel.prompter.Messages().back().text, c.message);
        EXPECT_EQ(wizard->CurrentPage(), c.page);
        EXPECT_EQ(wizard->focusWidget(), Find<QWidget>(c.control));
        EXPECT_NE(wizard->result(), QDialog::Accepted);
        TRecurrenceKind kind = rkOnce;
        // A refused finish does not count as accepted, so there is nothing to hand back.
        EXPECT_FALSE(wizard->HandBack(*rules, kind));
        wizard->hide();
    }
}

TEST_F(RecurrenceWizardTest, EndingOnTheStartDayIsAcceptedAndKeepsTheWholeDay) {
    Open(rkOnce);
    Choose("Daily");
    wizard->Next();
    Find<QDateEdit>("Start date")->setDate(Day(2027, 3, 12));
    // A start at the last minute of the day is the hard case: an end stored as midnight of the
    // same day would lie before it.
    Find<QTimeEdit>("Start time")->setTime(QTime(23, 59));
    Find<QRadioButton>("End on")->setChecked(true);
    Find<QDateEdit>("End date")->setDate(Day(2027, 3, 12));
    Finish();
    EXPECT_TRUE(kernel.prompter.Messages().empty());
    TRecurrenceKind kind = rkOnce;
    ASSERT_TRUE(wizard->HandBack(*rules, kind));
    const ITMRecurrenceRule& daily = *rules->FindByKind(rkDaily);
    EXPECT_EQ(daily.GetRangeKind(), reOnDate);
    // The end box holds a day without a time, yet the stored end must reach 23:59, level with the
    // start.
    EXPECT_EQ(ToIsoText(daily.GetEndDate()), ToIsoText(EncodeDate(2027, 3, 12) + EncodeTime(23, 59)));
    EXPECT_EQ(ToIsoText(daily.GetStart()), ToIsoText(EncodeDate(2027, 3, 12) + EncodeTime(23, 59)));
}

TEST_F(RecurrenceWizardTest, NumberBoxesStopAtTheirLimitsAndTheLimitsReachTheRule) {
    Open(rkOnce);
    struct Limit {
        const char* box;
        int minimum;
        int maximum;
    };
    const std::vector<Limit> limits{
        {"Hours", 0, std::numeric_limits<std::int32_t>::max()},
        {"Minutes", 0, 100000000},
        {"Days", 1, 1000000},
        {"Weeks", 1, 1000000},
        {"Day of the month", 1, 31},
        {"Years", 1, 1000000},
        {"Occurrences", 1, 100000},
    };
    // Boxes on pages not yet visited can already be set from the first page. Each is tried below
    // its minimum, at its maximum and one step past it, for example 0 for the day of the month,
    // which becomes 1. The loop leaves every box at its maximum, and the hours and minutes checked
    // at the end come from here.
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.box);
        QSpinBox* box = Find<QSpinBox>(limit.box);
        box->setValue(limit.minimum - 1);
        EXPECT_EQ(box->value(), limit.minimum);
        box->setValue(limit.maximum);
        EXPECT_EQ(box->value(), limit.maximum);
        box->stepBy(1);
        EXPECT_EQ(box->value(), limit.maximum);
    }
    const QDateEdit* start = Find<QDateEdit>("Start date");
    // The limits are a count of days and not calendar years: 3650 days after 10 March 2027 is 7
    // March 2037, since three leap days fall in between.
    EXPECT_EQ(start->minimumDate(), Day(2027, 3, 10).addDays(-3650));
    EXPECT_EQ(start->maximumDate(), Day(2027, 3, 10).addDays(3650));

    wizard->Next();
    Find<QRadioButton>("End after")->setChecked(true);
    // Leaving the first page loads the end settings, so the 100000 left by the loop has been
    // replaced by 10 and must be entered again.
    EXPECT_EQ(Find<QSpinBox>("Occurrences")->value(), 10);
    Find<QSpinBox>("Occurrences")->setValue(100000);
    Finish();
    TRecurrenceKind kind = rkOnce;
    ASSERT_TRUE(wizard->HandBack(*rules, kind));
    const auto& hourly = dynamic_cast<const TTMRecurrenceRuleHourly&>(*rules->FindByKind(rkHourly));
    EXPECT_EQ(hourly.GetHours(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(hourly.GetMinutes(), 100000000);
    EXPECT_EQ(hourly.GetOccurrenceCount(), 100000);
}

TEST_F(RecurrenceWizardTest, TheSummaryShowsWhatTheRuleSaysOfItself) {
    Open(rkOnce);
    Choose("Monthly");
    NextTo(kPageMonthly);
    Find<QSpinBox>("Day of the month")->setValue(31);
    // Item 1 is February, which must then be missing from the description.
    Find<QListWidget>("Months")->item(1)->setCheckState(Qt::Unchecked);
    NextTo(kPageEnd);
    Find<QRadioButton>("End after")->setChecked(true);
    Find<QSpinBox>("Occurrences")->setValue(3);
    wizard->Next();
    // Read from the working rule before anything is finished: entering the summary page must
    // already have stored the controls in it.
    const std::string describe = Working(rkMonthly).Describe();
    EXPECT_NE(describe.find("at 31."), std::string::npos);
    EXPECT_NE(describe.find("after 3 repeats"), std::string::npos);
    EXPECT_EQ(describe.find("February"), std::string::npos);
    // The text box returns its lines separated by line feeds, so carriage returns in the
    // description are changed to match before comparing.
    EXPECT_EQ(Find<QPlainTextEdit>("Summary")->toPlainText(),
              ToDisplayText(describe).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

TEST_F(RecurrenceWizardTest, FinishHandsBackTheEditedListAndCancelLeavesTheCallersListAlone) {
    // A separate copy of the list, needed because a successful HandBack changes the caller's list
    // itself.
    const auto original = kernel.ruleFactory.CreateRuleList();
    original->AssignFrom(*rules);

    Open(rkOnce);
    Choose("Daily");
    NextTo(kPageDaily);
    Find<QSpinBox>("Days")->setValue(3);
    NextTo(kPageSummary);
    // Cancels after a real edit, so a wizard that wrote straight into the caller's list would be
    // caught. Both the list and the kind passed in must keep their values.
    wizard->reject();
    TRecurrenceKind kind = rkOnce;
    EXPECT_FALSE(wizard->HandBack(*rules, kind));
    EXPECT_EQ(kind, rkOnce);
    EXPECT_TRUE(rules->IsEqual(*original));

    Open(rkOnce);
    Choose("Daily");
    NextTo(kPageDaily);
    Find<QSpinBox>("Days")->setValue(3);
    Finish();
    EXPECT_TRUE(wizard->HandBack(*rules, kind));
    EXPECT_EQ(kind, rkDaily);
    EXPECT_FALSE(rules->IsEqual(*original));
    // The first 21 characters are exactly the interval part; what follows in the description is
    // not compared.
    EXPECT_EQ(rules->FindByKind(rkDaily)->Describe().substr(0, 21), "  Daily, every 3 day.");
    // Only the chosen interval's rule changed.
    for (TRecurrenceKind other : {rkHourly, rkWeekly, rkMonthly, rkAnnually, rkOnce}) {
        EXPECT_TRUE(rules->FindByKind(other)->IsEqual(*original->FindByKind(other))) << other;
    }
}

TEST_F(RecurrenceWizardTest, EnterStepsOnAndFinishesAndEscapeCancels) {
    Open(rkHourly);
    wizard->show();
    // Key presses go to the widget with the focus, so the window has to be on screen before the
    // first one is sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
    // Four presses lead from the interval page over start, Hourly and end to the summary; the
    // fifth finishes. The focus widget is asked for anew each time because it can change with the
    // page.
    for (int page = 0; page < 4; ++page) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(wizard->CurrentPage(), kPageSummary);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);

    Open(rkHourly);
    wizard->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Rejected is also the result a dialog has before it is closed, so the check that the window
    // is hidden is what proves that Escape worked.
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
}

TEST_F(RecurrenceWizardTest, EveryControlHasANameForScreenReaders) {
    Open(rkOnce);
    for (const QWidget* control : wizard->findChildren<QWidget*>()) {
        // The text line inside a number or date box is the box's own.
        const bool partOfBox = control->parentWidget()->inherits("QAbstractSpinBox");
        // Only controls reachable with the Tab key need a name. The search covers all descendants
        // of the wizard, so pages that are not on show are checked too.
        if ((control->focusPolicy() & Qt::TabFocus) != 0 && !partOfBox) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        }
    }
}

} // namespace
} // namespace listora::test
