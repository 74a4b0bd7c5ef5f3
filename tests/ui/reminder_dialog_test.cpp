/*
 * Drives the reminder window through its own widgets, looked up by accessible name, and checks
 * what it shows and reports. The fixture hands the window a manual clock, a prompter that records
 * messages, and handlers that write notifications into a shared log. A test usually adds rows,
 * which empties that log, then clicks or types and compares the log with the expected order. After
 * rows are added the focus report waits for the event loop, so events have to run before the log
 * is read or cleared.
 */
#include "ui/dialogs/reminder_dialog.h"

#include "core/clock.h"
#include "app/settings.h"
#include "core/date_time.h"
#include "support/scripted_prompter.h"
#include "modal_dialog.h"
#include "support/temp_dir.h"
#include "widget_lookup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using Log = std::vector<std::string>;

// A DateTime counts days: the whole part is the date and the fraction the time of day, so adding
// 1.0 gives the next day and 1.0 / 24.0 is one hour.
const DateTime kToday = EncodeDate(2026, 3, 10);
// The 30 seconds matter: at 10:00:30 the minute 10:00 has already passed while 10:01 is still
// ahead, and the tests of the At fields use both sides of that edge.
const DateTime kNow = kToday + EncodeTime(10, 0, 30);
const char* const kMomentPassed =
    "The date and time to remind once again have already passed.\rChoose a later date and time.";

// The window on a fixed clock, every notification written into a log.
class ReminderDialogTest : public ::testing::Test {
protected:
    ReminderDialogTest() : clock(kNow), window(clock, prompter) { window.SetSlots(RecordingSlots()); }

    // Builds a fresh set on each call, so a test can swap one handler and keep the others
    // recording. A focus report without a focused row carries an empty id and is logged as "focus
    // " with its trailing blank.
    ReminderWindowSlots RecordingSlots() {
        ReminderWindowSlots handlers;
        handlers.focusChanged = [this](const std::string& id) { log.push_back("focus " + id); };
        handlers.snooze = [this](const std::string& id, DateTime delta) {
            log.push_back("snooze " + id);
            deltas.push_back(delta);
        };
        handlers.closed = [this] { log.push_back("closed"); };
        handlers.check = [this](const std::string& id) { log.push_back("check " + id); };
        handlers.deleteTask = [this](const std::string& id) { log.push_back("delete " + id); };
        handlers.edit = [this](const std::string& id) { log.push_back("edit " + id); };
        return handlers;
    }

    // Rows named after their ids; the log starts empty afterwards.
    void AddRows(const Log& ids) {
        for (const std::string& id : ids) {
            window.AddRow(id, "Task " + id);
        }
        // The focus report for added rows waits for the event loop. Letting it run here, before
        // the log is cleared, keeps the set-up out of what the test compares. The last row added
        // is then the focused one.
        QCoreApplication::processEvents();
        log.clear();
    }

    template <typename T> T* Find(const char* accessibleName) {
        return Control<T>(window, QString::fromLatin1(accessibleName));
    }
    QListView* Rows() { return Find<QListView>("Task List"); }
    QString RowText(int row) { return Rows()->model()->index(row, 0).data().toString(); }
    // As the user moves the list's focus (-1: none).
    void FocusInList(int row) {
        // Row -1 gives an invalid index, which leaves the list without a current row;
        // ClearAndSelect keeps the selection in step with the current row.
        Rows()->selectionModel()->setCurrentIndex(Rows()->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    }
    QString NumberInfo() { return Find<QLabel>("Task Number")->text(); }
    bool Enabled(const char* name) { return Find<QWidget>(name)->isEnabled(); }

    // The unit index follows the order of the units box: 0 minutes, 1 hours, 2 days, 3 weeks.
    // Clicking In comes first, as the In fields are enabled only while that way is chosen.
    void ChooseIn(int value, int unitIndex) {
        Find<QRadioButton>("In")->click();
        Find<QSpinBox>("Remind in")->setValue(value);
        Find<QComboBox>("Remind in units")->setCurrentIndex(unitIndex);
    }

    void ChooseAt(DateTime date, int hour, int minute) {
        Find<QRadioButton>("At")->click();
        const DateParts day = DecodeDateTime(date);
        Find<QDateEdit>("Remind at date")->setDate(QDate(day.year, day.month, day.day));
        Find<QTimeEdit>("Remind at time")->setTime(QTime(hour, minute));
    }

    void PressSnooze() { Find<QPushButton>("Snooze")->click(); }

    static void PressKey(QWidget& widget, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
    }

    // Members are built in this order, and the window's constructor takes the clock and the
    // prompter, so both have to stand before it.
    ManualClock clock;
    ScriptedPrompter prompter;
    TFrmReminder window;
    Log log;
    std::vector<DateTime> deltas;
};

// The text holds a date and a time, though it is typed into the date box alone. Ctrl+A selects the
// old content so that typing replaces it. A new window has At chosen, so the box is already
// enabled. The typed moment is the day after the clock's, so Snooze accepts it.
TEST_F(ReminderDialogTest, ADateAndTimeTypedWholeIntoTheAtDateBoxSetBothBoxesAndTabMovesOn) {
    window.show();
    AddRows({"a"});
    QDateEdit* date = Find<QDateEdit>("Remind at date");
    QTimeEdit* time = Find<QTimeEdit>("Remind at time");
    date->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, QStringLiteral("2026-03-11 08:30"));
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(window.GetReminderDate(), EncodeDate(2026, 3, 11));
    EXPECT_EQ(window.GetReminderTime(), EncodeTime(8, 30));
    EXPECT_EQ(QApplication::focusWidget(), time);
    PressSnooze();
    EXPECT_EQ(log, Log{"snooze a"});
}

TEST_F(ReminderDialogTest, StartsHiddenEmptyNotModalAndAboveOtherWindows) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Reminder"));
    EXPECT_FALSE(window.IsVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(window.RowCount(), 0);
    EXPECT_EQ(NumberInfo(), QString());
    for (const char* name : {"Delete", "Edit", "Check", "Previous Task", "Next Task"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_TRUE(Find<QRadioButton>("At")->isChecked());
}

TEST(ReminderDialogPlacementTest, TheWindowComesBackWhereAndAsLargeAsTheUserLeftIt) {
    // Declared before the windows, so that it outlives both of them and the file they share.
    const TempDir folder;
    const std::filesystem::path file = folder.Path() / "TFrmReminder.dsk";
    ManualClock clock(kNow);
    ScriptedPrompter prompter;
    {
        // The first window lives in its own block, so it is both closed and destroyed before the
        // file is read.
        TFrmReminder window(clock, prompter, file);
        window.Show();
        window.resize(520, 470);
        window.reject();
    }
    const TSettings stored(file.string());
    EXPECT_EQ(stored.ReadValue("Default", "Width", 0), 520);
    EXPECT_EQ(stored.ReadValue("Default", "Height", 0), 470);

    TFrmReminder again(clock, prompter, file);
    again.Show();
    EXPECT_EQ(again.size(), QSize(520, 470));
}

TEST_F(ReminderDialogTest, AddedRowIsFocusedAndReported) {
    window.AddRow("{A1}", "Buy milk");
    // The bytes C3 A9 are é in UTF-8. The m after them ends the hex escape; a letter from a to f
    // there would be read as part of the number.
    window.AddRow("{B2}", "Call \xc3\xa9mile");
    EXPECT_TRUE(log.empty()) << "rows added together report their focus once the burst is over";
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (Log{"focus {B2}"}));
    EXPECT_EQ(window.FocusedRow(), 1);
    EXPECT_EQ(window.FocusedId(), "{B2}");
    EXPECT_EQ(RowText(0), QStringLiteral("Buy milk"));
    EXPECT_EQ(RowText(1), QString::fromUtf8("Call \xc3\xa9mile"));
    EXPECT_EQ(NumberInfo(), QStringLiteral("2 of 2"));
}

TEST_F(ReminderDialogTest, PositionTextIsShownWholeHoweverManyRowsThereAre) {
    struct Case {
        int rows;
        const char* info;
    };
    const Case cases[] = {{1, "1 of 1"}, {999, "999 of 999"}, {12345, "12345 of 12345"}, {120000, "120000 of 120000"}};
    window.Show();
    for (const Case& c : cases) {
        window.ResetWindow();
        for (int n = 0; n < c.rows; ++n) {
            window.AddRow("{" + std::to_string(n) + "}", "Task " + std::to_string(n));
        }
        QCoreApplication::processEvents();
        QLabel* info = Find<QLabel>("Task Number");
        ASSERT_EQ(info->text(), QString::fromLatin1(c.info));
        // The label must be at least as wide as its text is drawn, and the Check button must start
        // to the right of it: growing text may neither be cut nor run under the button.
        EXPECT_GE(info->width(), info->fontMetrics().horizontalAdvance(info->text())) << c.info;
        EXPECT_TRUE(Find<QWidget>("Check")->geometry().left() > info->geometry().right()) << c.info;
    }
}

TEST_F(ReminderDialogTest, PositionTextAndArrowsFollowTheFocusedRow) {
    struct Case {
        int rows;
        int focused;
        const char* info;
        bool prev;
        bool next;
    };
    // Without a focused row Next stays enabled, even with a single row, while Previous is
    // disabled. With one, Previous needs a row above and Next a row below, so the middle row of
    // three has both.
    const Case cases[] = {
        {1, 0, "1 of 1", false, false}, {3, 0, "1 of 3", false, true}, {3, 1, "2 of 3", true, true},
        {3, 2, "3 of 3", true, false},  {2, -1, "", false, true},      {1, -1, "", false, true},
    };
    const Log ids{"A", "B", "C"};
    for (const Case& c : cases) {
        window.ResetWindow();
        AddRows(Log(ids.begin(), ids.begin() + c.rows));
        FocusInList(c.focused);
        EXPECT_EQ(NumberInfo(), QString::fromLatin1(c.info)) << c.rows << " rows, focused " << c.focused;
        EXPECT_EQ(Enabled("Previous Task"), c.prev) << c.rows << " rows, focused " << c.focused;
        EXPECT_EQ(Enabled("Next Task"), c.next) << c.rows << " rows, focused " << c.focused;
        for (const char* action : {"Delete", "Edit", "Check"}) {
            EXPECT_EQ(Enabled(action), c.focused >= 0) << action << ", focused " << c.focused;
        }
    }
}

TEST_F(ReminderDialogTest, ChoosingARowReportsItsIdOrNone) {
    AddRows({"A", "B", "C"});
    FocusInList(0);
    // Losing the focus is reported too, with an empty id, so a handler has to expect one.
    FocusInList(-1);
    EXPECT_EQ(log, (Log{"focus A", "focus "}));
}

TEST_F(ReminderDialogTest, ArrowsMoveTheFocusOneRow) {
    AddRows({"A", "B", "C"});
    Find<QToolButton>("Previous Task")->click();
    Find<QToolButton>("Previous Task")->click();
    EXPECT_EQ(window.FocusedId(), "A");
    Find<QToolButton>("Next Task")->click();
    EXPECT_EQ(window.FocusedId(), "B");
    EXPECT_EQ(log, (Log{"focus B", "focus A", "focus B"}));
}

TEST_F(ReminderDialogTest, RowActionsSendTheFocusedId) {
    AddRows({"A", "B"});
    FocusInList(0);
    log.clear();
    // None of the three actions changes the rows by itself: the window only reports the id, so A
    // is still focused when the next button is clicked.
    Find<QPushButton>("Check")->click();
    Find<QPushButton>("Edit")->click();
    Find<QPushButton>("Delete")->click();
    EXPECT_EQ(log, (Log{"check A", "edit A", "delete A"}));
}

TEST_F(ReminderDialogTest, RemovingARowKeepsOrMovesTheFocusByTheRule) {
    struct Case {
        int focused;
        const char* removed;
        const char* focusedAfter;
        const char* info;
    };
    const Case cases[] = {
        // The focused row in the middle: the one above it takes the focus.
        {1, "B", "A", "1 of 2"},
        // The focused first row: no row is focused afterwards.
        {0, "A", "", ""},
        // The focused last row: the one above it.
        {2, "C", "B", "2 of 2"},
        // A row above the focused one: the same task stays focused, one place up.
        {2, "A", "C", "2 of 2"},
        // A row below the focused one: nothing moves.
        {0, "C", "A", "1 of 2"},
        // Ids are compared without regard to letter case.
        {1, "b", "A", "1 of 2"},
    };
    for (const Case& c : cases) {
        window.ResetWindow();
        AddRows({"A", "B", "C"});
        FocusInList(c.focused);
        log.clear();
        window.RemoveRow(c.removed);
        EXPECT_EQ(window.RowCount(), 2) << "removing " << c.removed;
        EXPECT_EQ(window.FocusedId(), c.focusedAfter)
            << "removing " << c.removed << " with row " << c.focused << " focused";
        EXPECT_EQ(NumberInfo(), QString::fromLatin1(c.info)) << "removing " << c.removed;
        // Each removal gives exactly one focus report, even when the focused task stays the same:
        // removing C while A is focused still logs "focus A".
        EXPECT_EQ(log, Log{std::string("focus ") + c.focusedAfter}) << "removing " << c.removed;
    }
}

TEST_F(ReminderDialogTest, RemovingAnUnknownIdChangesNothing) {
    AddRows({"A", "B"});
    window.RemoveRow("Z");
    EXPECT_EQ(window.RowCount(), 2);
    EXPECT_EQ(window.FocusedId(), "B");
    EXPECT_TRUE(log.empty());
}

TEST_F(ReminderDialogTest, SnoozeSendsTheDeltaOfTheInFieldsInDays) {
    struct Case {
        int value;
        int unit;
        DateTime delta;
    };
    // The delta is the value times the unit in days: 90 minutes are 90 / 1440 = 0.0625, 2 hours
    // are 2 / 24, and 2 weeks are 2 * 7 = 14.0.
    const Case cases[] = {{90, 0, 0.0625}, {2, 1, 2.0 / 24.0}, {3, 2, 3.0}, {2, 3, 14.0}};
    for (const Case& c : cases) {
        log.clear();
        deltas.clear();
        AddRows({"A", "B"});
        ChooseIn(c.value, c.unit);
        PressSnooze();
        EXPECT_EQ(log, Log{"snooze B"}) << c.value << " of unit " << c.unit;
        ASSERT_EQ(deltas.size(), 1U);
        EXPECT_DOUBLE_EQ(deltas[0], c.delta) << c.value << " of unit " << c.unit;
        window.ResetWindow();
    }
}

TEST_F(ReminderDialogTest, AtALaterMomentSnoozesWithTheInDelta) {
    AddRows({"A"});
    ChooseIn(2, 1);
    // At becomes the chosen way after the In fields were set to 2 hours. The delta handed over
    // still comes from those fields, so a handler has to ask IsRemindInSelected and read the date
    // and time getters to learn the At moment.
    ChooseAt(kToday, 10, 1);
    PressSnooze();
    EXPECT_EQ(log, Log{"snooze A"});
    ASSERT_EQ(deltas.size(), 1U);
    EXPECT_DOUBLE_EQ(deltas[0], 2.0 / 24.0);
    EXPECT_FALSE(window.IsRemindInSelected());
    EXPECT_DOUBLE_EQ(window.GetReminderDate(), kToday);
    EXPECT_DOUBLE_EQ(window.GetReminderTime(), EncodeTime(10, 1));
}

// Each case spoils one condition of an otherwise valid window with row A focused, then presses
// Snooze. Nothing may be reported, the row must stay and the window must stay open.
TEST_F(ReminderDialogTest, SnoozeDoesNothingUnlessEveryCheckPasses) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        // Only a time that has passed is worth a word: the user may not see that it has.
        bool warned = false;
    };
    // The cases without a focused row and without a handler choose no way themselves: In is still
    // chosen from the case before, as a reset keeps that choice. Yesterday at 11:00 has a later
    // time of day than the clock, so the date must count in the comparison.
    const Case cases[] = {
        {"blank number box",
         [this] {
             ChooseIn(5, 0);
             auto* box = Find<QSpinBox>("Remind in");
             box->findChild<QLineEdit*>()->clear();
             // Leaving the box (as a click on the button does) keeps it blank.
             QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
             QApplication::sendEvent(box, &out);
         }},
        {"no unit chosen",
         [this] {
             ChooseIn(5, 0);
             Find<QComboBox>("Remind in units")->setCurrentIndex(-1);
         }},
        {"no row focused", [this] { FocusInList(-1); }},
        {"no snooze handler",
         [this] {
             // Only the snooze handler is missing; the loop installs the full set again before the
             // next case.
             ReminderWindowSlots handlers = RecordingSlots();
             handlers.snooze = nullptr;
             window.SetSlots(handlers);
         }},
        {"At a minute ago", [this] { ChooseAt(kToday, 9, 59); }, true},
        {"At this very minute", [this] { ChooseAt(kToday, 10, 0); }, true},
        {"At yesterday", [this] { ChooseAt(kToday - 1.0, 11, 0); }, true},
    };
    for (const Case& c : cases) {
        // The prompter keeps its messages over all cases, so the count taken here marks where this
        // case's own messages begin.
        const std::size_t messagesBefore = prompter.Messages().size();
        window.SetSlots(RecordingSlots());
        window.ResetWindow();
        window.Show();
        AddRows({"A"});
        c.setUp();
        log.clear();
        PressSnooze();
        EXPECT_TRUE(log.empty()) << c.name;
        EXPECT_EQ(window.RowCount(), 1) << c.name;
        EXPECT_TRUE(window.IsVisible()) << c.name;
        const std::vector<ScriptedPrompter::Message> said(prompter.Messages().begin() + messagesBefore,
                                                          prompter.Messages().end());
        if (c.warned) {
            ASSERT_EQ(said.size(), 1U) << c.name;
            EXPECT_EQ(said[0].kind, PromptKind::Warning) << c.name;
            EXPECT_EQ(said[0].text, kMomentPassed) << c.name;
        } else {
            EXPECT_TRUE(said.empty()) << c.name;
        }
        window.reject();
    }
}

TEST_F(ReminderDialogTest, TheAtTimeIsFiveMinutesFromWhenTheWindowShows) {
    struct Case {
        const char* name;
        // How long after the window was made (or last closed) the reminders come.
        DateTime later;
        DateTime date;
        int hour;
        int minute;
    };
    // The seconds are dropped: 10:00:30 plus five minutes gives 10:05. After 1 day and 13 hours
    // the clock stands at 23:00:30 of the next day, which gives 23:05.
    const Case cases[] = {
        {"at once", 0.0, kToday, 10, 5},
        {"two hours on", 2.0 / 24.0, kToday, 12, 5},
        {"the next evening", 1.0 + 13.0 / 24.0, kToday + 1.0, 23, 5},
    };
    for (const Case& c : cases) {
        clock.Set(kNow);
        window.ResetWindow();
        // The clock moves on after the reset, so a time worked out by the reset would be stale in
        // the later cases.
        clock.Advance(c.later);
        AddRows({"A"});
        window.Show();
        EXPECT_DOUBLE_EQ(window.GetReminderDate(), c.date) << c.name;
        EXPECT_DOUBLE_EQ(window.GetReminderTime(), EncodeTime(c.hour, c.minute)) << c.name;

        // That time snoozes: it is still ahead.
        log.clear();
        PressSnooze();
        EXPECT_EQ(log, Log{"snooze A"}) << c.name;
        EXPECT_TRUE(prompter.Messages().empty()) << c.name;
        window.reject();
    }
}

TEST_F(ReminderDialogTest, AnotherModalWindowHoldsTheWindowBackUntilItCloses) {
    QWidget mainWindow;
    mainWindow.show();
    AddRows({"A"});
    window.Show();
    // Both flags start with the opposite of the expected value, so a callback that did not run
    // would fail the test. isVisible is Qt's answer for what is on the screen; IsVisible also
    // counts a window that is only held back.
    bool shownWhileModal = true;
    bool knownShownWhileModal = false;
    WhileModalDialogIsOpen(&mainWindow, [&] {
        shownWhileModal = window.isVisible();
        knownShownWhileModal = window.IsVisible();
    });
    EXPECT_FALSE(shownWhileModal) << "it would cover the dialog while it cannot be used";
    EXPECT_TRUE(knownShownWhileModal) << "for the controller it is still shown";
    EXPECT_TRUE(window.isVisible()) << "back when the dialog closed";
    EXPECT_EQ(window.RowCount(), 1);
    EXPECT_TRUE(log.empty()) << "stepping aside is no closing";

    // A dialog of its own (its task editor, its questions) stays above it.
    WhileModalDialogIsOpen(&window, [&] { shownWhileModal = window.isVisible(); });
    EXPECT_TRUE(shownWhileModal);
}

TEST_F(ReminderDialogTest, RemindersDueWhileAModalWindowIsOpenShowWhenItCloses) {
    QWidget mainWindow;
    mainWindow.show();
    bool shownWhileModal = true;
    WhileModalDialogIsOpen(&mainWindow, [&] {
        AddRows({"A"});
        window.Show();
        shownWhileModal = window.isVisible();
        // The dialog stays open a while.
        clock.Advance(1.0 / 24.0);
    });
    EXPECT_FALSE(shownWhileModal);
    EXPECT_TRUE(window.isVisible());
    EXPECT_DOUBLE_EQ(window.GetReminderTime(), EncodeTime(11, 5)) << "five minutes from when it showed";

    // Closed while held back (its last task deleted elsewhere): it stays away.
    window.ResetWindow();
    log.clear();
    WhileModalDialogIsOpen(&mainWindow, [&] {
        AddRows({"B"});
        window.Show();
        window.RemoveRow("B");
        window.CloseIfEmpty();
    });
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(log, (Log{"focus ", "closed"}));
}

TEST_F(ReminderDialogTest, SnoozingTheLastRowClosesTheWindow) {
    // The controller removes the row it snoozes.
    ReminderWindowSlots handlers = RecordingSlots();
    // The row goes while the window is still handling its own Snooze click, so the window must
    // cope with its list changing under the call. Afterwards it closes itself if no row is left;
    // the test does not call CloseIfEmpty.
    handlers.snooze = [this](const std::string& id, DateTime) {
        log.push_back("snooze " + id);
        window.RemoveRow(id);
    };
    window.SetSlots(handlers);
    AddRows({"A", "B"});
    window.Show();
    ChooseIn(1, 0);
    PressSnooze();
    EXPECT_TRUE(window.IsVisible()) << "one task still waits";
    PressSnooze();
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(log, (Log{"snooze B", "focus A", "snooze A", "focus ", "closed"}));
}

TEST_F(ReminderDialogTest, EveryWayOfClosingHidesAndReports) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    // Esc is sent to the list, not to the window, and has to get through from there.
    const Case cases[] = {
        {"Close button", [this] { Find<QPushButton>("Close")->click(); }},
        {"Esc", [this] { PressKey(*Rows(), Qt::Key_Escape); }},
        {"close box", [this] { window.close(); }},
    };
    for (const Case& c : cases) {
        window.Show();
        AddRows({"A"});
        c.close();
        EXPECT_FALSE(window.IsVisible()) << c.name;
        // Exactly one report is expected: a close that runs through more than one of the window's
        // functions must still notify once.
        EXPECT_EQ(log, Log{"closed"}) << c.name;
        window.ResetWindow();
    }
}

TEST_F(ReminderDialogTest, CloseIfEmptyClosesOnlyAWindowWithoutRows) {
    window.Show();
    AddRows({"A"});
    window.CloseIfEmpty();
    EXPECT_TRUE(window.IsVisible());
    window.RemoveRow("A");
    log.clear();
    window.CloseIfEmpty();
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(log, Log{"closed"});
}

TEST_F(ReminderDialogTest, ResetPutsBackTheStartValuesAndKeepsTheChoice) {
    struct Case {
        DateTime now;
        DateTime date;
        int hour;
        int minute;
    };
    const Case cases[] = {
        {kNow, kToday, 10, 5},
        // Five minutes past 23:57 is tomorrow.
        {kToday + EncodeTime(23, 57), kToday + 1.0, 0, 2},
    };
    for (const Case& c : cases) {
        clock.Set(c.now);
        AddRows({"A", "B"});
        ChooseIn(7, 3);
        window.ShowDueDateText("10.03.2026 12:00:00");
        window.ShowNote("note");
        window.ResetWindow();
        EXPECT_EQ(window.RowCount(), 0);
        EXPECT_EQ(NumberInfo(), QString());
        EXPECT_EQ(Find<QSpinBox>("Remind in")->text(), QStringLiteral("1"));
        EXPECT_EQ(Find<QComboBox>("Remind in units")->currentText(), QStringLiteral("Minutes"));
        EXPECT_DOUBLE_EQ(window.GetReminderDate(), c.date);
        EXPECT_DOUBLE_EQ(window.GetReminderTime(), EncodeTime(c.hour, c.minute));
        EXPECT_TRUE(window.IsRemindInSelected()) << "the choice stays";
        EXPECT_TRUE(Find<QLineEdit>("Due Date&Time")->text().isEmpty());
        EXPECT_TRUE(Find<QPlainTextEdit>("Note")->toPlainText().isEmpty());
        // A reset keeps the choice, so In would carry over; going back to At makes the next case
        // choose In anew.
        Find<QRadioButton>("At")->click();
    }
}

TEST_F(ReminderDialogTest, OnlyTheFieldsOfTheChosenWayAreEnabled) {
    for (const bool remindIn : {true, false, true}) {
        Find<QRadioButton>(remindIn ? "In" : "At")->click();
        EXPECT_EQ(Enabled("Remind in"), remindIn);
        EXPECT_EQ(Enabled("Remind in units"), remindIn);
        EXPECT_EQ(Enabled("Remind at date"), !remindIn);
        EXPECT_EQ(Enabled("Remind at time"), !remindIn);
    }
}

TEST_F(ReminderDialogTest, TheNoteShowsAsPlainText) {
    auto* note = Find<QPlainTextEdit>("Note");
    EXPECT_TRUE(note->isReadOnly());
    // A \par ends a paragraph, and the last one leaves no empty line behind.
    window.ShowNote("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First\\par Second\\par}");
    EXPECT_EQ(note->toPlainText(), QStringLiteral("First\nSecond"));
    window.ShowNote("Plain {text}");
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Plain {text}"));
    window.ShowNote(std::string());
    EXPECT_TRUE(note->toPlainText().isEmpty());

    // A huge note shows its start, which the window lays out at once.
    std::string huge = "{\\rtf1\\ansi ";
    for (int i = 0; i < 450000; ++i) {
        huge += "line\\par ";
    }
    window.ShowNote(huge + "}");
    // The cut shows 2000 lines of the note and one more that holds only the ellipsis: 2000 + 1 =
    // 2001 blocks.
    EXPECT_EQ(note->document()->blockCount(), 2001);
    EXPECT_TRUE(note->toPlainText().startsWith(QStringLiteral("line\nline\n")));
    EXPECT_TRUE(note->toPlainText().endsWith(QStringLiteral("\n…")));
}

} // namespace
} // namespace listora::test
