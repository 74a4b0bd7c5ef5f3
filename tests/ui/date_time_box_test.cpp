/*
 * Types into a date box and a time box with simulated keys and checks the values, the focus and
 * the tooltip that follow. DateBoxWindow sets the two boxes between plain line edits, so that Tab
 * has somewhere to come from and to go. Tables of texts feed the parameterized tests for accepted
 * and refused input, and single tests cover focus changes, Enter, Tab and the arrow keys. Each
 * test sets its locale before it builds the window, so the boxes are made and used under that
 * locale and are gone before it ends.
 */
#include "ui/views/date_time_box.h"

#include "scoped_locale.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace listora::test {
namespace {

const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);
const QLocale kGermany(QLocale::German, QLocale::Germany);
// The accepted texts in the tables all give other values than these, so a box that took the text
// can be told from one that kept its start value.
const QDate kStart(2026, 3, 10);
const QTime kStartTime(9, 30);

// A control before the boxes, a date box, its time box and a control after them, as in the editors.
class DateBoxWindow {
public:
    // Qt's default Tab order is the order in which the widgets are created, so before, date, time
    // and after must be made in this order; the layout only places them.
    DateBoxWindow() {
        auto* layout = new QHBoxLayout(&window);
        before = new QLineEdit(&window);
        date = new TDateBox(&window);
        time = new TTimeBox(&window);
        after = new QLineEdit(&window);
        // The casts give the braced list a single element type, without which the loop does not
        // compile.
        for (QWidget* widget : {static_cast<QWidget*>(before), static_cast<QWidget*>(date), static_cast<QWidget*>(time),
                                static_cast<QWidget*>(after)}) {
            layout->addWidget(widget);
        }
        // Links the boxes, so that a time typed after the date lands in the time box.
        date->SetTimeBox(time);
        // The lower bound is what makes 1/1/1999 a refused text in the table below.
        date->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
        date->setDate(kStart);
        time->setTime(kStartTime);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus and key handling depend on an active window, so the tests start only once it is
        // active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Tabs into the box from the control before it, as a user reaches it, selects all and types.
    void TypeInto(QWidget& box, const QString& text) {
        // The focus starts outside, so one Tab reaches the date box and a second one the time box.
        // The check before typing catches a box that kept the focus or passed it on.
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        if (&box == time) {
            QTest::keyClick(date, Qt::Key_Tab);
        }
        EXPECT_EQ(QApplication::focusWidget(), &box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // Owns the four widgets as their parent; the pointers below are valid as long as this window.
    QWidget window;
    QLineEdit* before;
    TDateBox* date;
    TTimeBox* time;
    QLineEdit* after;
};

// One text typed into the date box and what both boxes hold once it is left. Without a time the
// time box must keep kStartTime.
struct TypedCase {
    const char* name;
    QLocale locale;
    const char* typed;
    QDate date;
    std::optional<QTime> time; // the time box's time after the date box is left
};

// The locale settles the order of day and month: 1/5/2027 is 5 January in the United States,
// 1.2.2027 is 1 February in Germany. The ISO form, year first, reads the same under both, and the
// year 26 becomes 2026.
const TypedCase kTypedCases[] = {
    {"UsShortForm", kUnitedStates, "12/21/2026", QDate(2026, 12, 21), std::nullopt},
    {"UsOneDigitMonthAndDay", kUnitedStates, "1/5/2027", QDate(2027, 1, 5), std::nullopt},
    {"UsTwoDigitYear", kUnitedStates, "12/21/26", QDate(2026, 12, 21), std::nullopt},
    {"UsIso", kUnitedStates, "2026-12-21", QDate(2026, 12, 21), std::nullopt},
    {"UsWithTwelveHourTime", kUnitedStates, "12/21/2026 5:00 PM", QDate(2026, 12, 21), QTime(17, 0)},
    {"UsWithTwentyFourHourTime", kUnitedStates, "12/21/2026 17:45", QDate(2026, 12, 21), QTime(17, 45)},
    {"IsoWithT", kUnitedStates, "2026-12-21T08:15", QDate(2026, 12, 21), QTime(8, 15)},
    {"GermanShortForm", kGermany, "21.12.2026", QDate(2026, 12, 21), std::nullopt},
    {"GermanOneDigitDayAndMonth", kGermany, "1.2.2027", QDate(2027, 2, 1), std::nullopt},
    {"GermanIsoWithTime", kGermany, "2026-12-21 17:00", QDate(2026, 12, 21), QTime(17, 0)},
    {"CMonthName", QLocale::c(), "21 Dec 2026", QDate(2026, 12, 21), std::nullopt},
};

class DateBoxTypedTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(DateBoxTypedTest, SelectAllAndTypeReplacesTheDateAndTabLeavesTheBox) {
    const TypedCase& c = GetParam();
    const ScopedLocale locale(c.locale);
    DateBoxWindow w;
    w.TypeInto(*w.date, QString::fromLatin1(c.typed));
    // Tab both takes over the typed text and moves the focus, so the checks below cover the two
    // together.
    QTest::keyClick(w.date, Qt::Key_Tab);
    EXPECT_EQ(w.date->date(), c.date) << "typed " << w.date->text().toStdString();
    EXPECT_EQ(w.time->time(), c.time.value_or(kStartTime));
    EXPECT_EQ(QApplication::focusWidget(), w.time) << "Tab moves on to the next control";
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, DateBoxTypedTest, ::testing::ValuesIn(kTypedCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct RefusedCase {
    const char* name;
    const char* typed;
};

// Each text fails in its own way. 13/1/2026 is not turned round into 13 January, a bad time spoils
// a good date, and 1/1/1999 is a real date but lies before the range.
const RefusedCase kRefusedCases[] = {
    {"YearAlone", "1000"},    {"NoSuchDay", "2/30/2026"},      {"NoSuchMonth", "13/1/2026"},
    {"Words", "next friday"}, {"BadTime", "12/21/2026 25:61"}, {"OutsideTheRange", "1/1/1999"},
    {"Cleared", ""},
};

class DateBoxRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DateBoxRefusedTest, TextThatIsNoDateIsRefusedWithAMessageAndTheDateStays) {
    const ScopedLocale locale(kUnitedStates);
    DateBoxWindow w;
    const QString typed = QString::fromLatin1(GetParam().typed);
    w.TypeInto(*w.date, typed);
    // Typing an empty text sends no key and leaves the old date selected, so Delete has to clear
    // it.
    if (typed.isEmpty()) {
        QTest::keyClick(w.date, Qt::Key_Delete);
    }
    QTest::keyClick(w.date, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.date) << "Tab does not leave text that is no date";
    EXPECT_EQ(w.date->text(), typed) << "the text stays for the user to mend";
    EXPECT_EQ(QToolTip::text(), TDateBox::InvalidMessage());
    EXPECT_EQ(w.date->date(), kStart);
    EXPECT_EQ(w.time->time(), kStartTime);

    // Leaving by the mouse gives the box its last good date back.
    w.after->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.date->date(), kStart);
    // The text is written anew from the kept date in the locale's form, not just left as typed.
    EXPECT_EQ(w.date->text(), QStringLiteral("3/10/2026"));
    // The tooltip is shared by the whole application; left open, it could satisfy the check of a
    // later test.
    QToolTip::hideText();
}

INSTANTIATE_TEST_SUITE_P(Texts, DateBoxRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(DateBoxTest, AFocusGivenByTheWindowSelectsTheWholeTextToTypeOver) {
    const ScopedLocale locale(kGermany);
    DateBoxWindow w;
    // No Ctrl+A is sent here: the typed date replaces the old one only if gaining the focus
    // selected the whole text.
    w.date->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w.date, QStringLiteral("21.12.2026"));
    QTest::keyClick(w.date, Qt::Key_Return);
    EXPECT_EQ(w.date->date(), QDate(2026, 12, 21));
}

TEST(DateBoxTest, AnotherWindowTakingTheFocusKeepsTheTypedText) {
    const ScopedLocale locale(kUnitedStates);
    DateBoxWindow w;
    w.TypeInto(*w.date, QStringLiteral("12/2"));
    // Qt gives this reason when another window becomes active. Sending the event directly makes
    // the box see that without a second window, and the half-typed text must be neither taken nor
    // put back.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w.date, &away);
    EXPECT_EQ(w.date->text(), QStringLiteral("12/2"));
    EXPECT_EQ(w.date->date(), kStart);
}

TEST(DateBoxTest, EnterOnTextThatIsNoDateKeepsTheFocusInTheBox) {
    const ScopedLocale locale(kUnitedStates);
    DateBoxWindow w;
    w.TypeInto(*w.date, QStringLiteral("1000"));
    // Return is refused as Tab is: same message, same kept date.
    QTest::keyClick(w.date, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.date);
    EXPECT_EQ(w.date->date(), kStart);
    EXPECT_EQ(QToolTip::text(), TDateBox::InvalidMessage());
    QToolTip::hideText();
}

TEST(DateBoxTest, TabAndShiftTabLeaveTheBoxesWithoutWalkingTheirSections) {
    const ScopedLocale locale(kGermany);
    DateBoxWindow w;
    w.before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.date);
    // A QDateTimeEdit normally uses Tab to go from day to month to year. Here a single Tab has to
    // leave the box, and Shift+Tab must do the same on the way back.
    QTest::keyClick(w.date, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.time);
    QTest::keyClick(w.time, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.after);
    QTest::keyClick(w.after, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.time);
    QTest::keyClick(w.time, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.date);
    QTest::keyClick(w.date, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.before);
    EXPECT_EQ(w.date->date(), kStart) << "passing through changes nothing";
    EXPECT_EQ(w.time->time(), kStartTime);
}

TEST(DateBoxTest, ArrowKeysStillStepTheSectionUnderTheCursor) {
    const ScopedLocale locale(kGermany);
    DateBoxWindow w;
    // The mouse reason is used because a focus given for other reasons selects the whole text,
    // while this test needs one section.
    w.date->setFocus(Qt::MouseFocusReason);
    w.date->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(w.date, Qt::Key_Up);
    // One step up on the day turns 10 March into 11 March; month and year stay.
    EXPECT_EQ(w.date->date(), kStart.addDays(1));
    EXPECT_EQ(w.date->text(), QStringLiteral("11.03.2026"));
}

struct TimeCase {
    const char* name;
    QLocale locale;
    const char* typed;
    std::optional<QTime> time; // nothing: refused
};

// 1000 is not read as 10:00, and 17:45:30 gives 17:45 because the box keeps no seconds. 5:45 PM
// under the United States locale is the same time as 17:45 under the German one.
const TimeCase kTimeCases[] = {
    {"TwentyFourHour", kGermany, "17:45", QTime(17, 45)},
    {"OneDigitHour", kGermany, "8:05", QTime(8, 5)},
    {"SecondsDropped", kGermany, "17:45:30", QTime(17, 45)}, // the box holds hours and minutes
    {"TwelveHour", kUnitedStates, "5:45 PM", QTime(17, 45)},
    {"NoSuchHour", kGermany, "25:00", std::nullopt},
    {"Number", kGermany, "1000", std::nullopt},
};

class TimeBoxTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeBoxTest, SelectAllAndTypeReplacesTheTime) {
    const TimeCase& c = GetParam();
    const ScopedLocale locale(c.locale);
    DateBoxWindow w;
    w.TypeInto(*w.time, QString::fromLatin1(c.typed));
    QTest::keyClick(w.time, Qt::Key_Tab);
    // A refused text must leave the start time, so 25:00 is checked against 9:30.
    EXPECT_EQ(w.time->time(), c.time.value_or(kStartTime));
    if (c.time) {
        EXPECT_EQ(QApplication::focusWidget(), w.after);
    } else {
        EXPECT_EQ(QApplication::focusWidget(), w.time) << "Tab does not leave text that is no time";
        EXPECT_EQ(QToolTip::text(), TTimeBox::InvalidMessage());
        QToolTip::hideText();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TimeBoxTest, ::testing::ValuesIn(kTimeCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace listora::test
