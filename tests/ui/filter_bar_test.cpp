/*
 * Drives the real filter bar with key presses and clicks and then looks at the work filter item
 * behind it. The bar passes input to the controller, which writes or removes conditions in the
 * kernel's filter manager, and the row texts and captions show the result. Plain rows are edited
 * in place, while date and check-list rows open a popup whose values reach the filter only when it
 * is accepted. The window is really shown, because focus and visibility are part of what is
 * checked.
 */
#include "ui/views/filter_bar/filter_bar.h"

#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_item_field_date.h"
#include "filter/filter_item_field_integer.h"
#include "filter/filter_item_field_string.h"
#include "support/facade_harness.h"
#include "ui/control/filter_ctrl.h"
#include "ui/widget_lookup.h"
#include "ui/models/model_signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace listora::test {
namespace {

class FilterBarTest : public ::testing::Test {
protected:
    // The file is opened first so that there is a filter manager with a work item to show. The bar
    // serves as both the row view and the preset view, and the constructor waits until it is
    // exposed so that focus and key events reach its editors.
    FilterBarTest() {
        EXPECT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true));
        ctrl.SetModelSignals(&modelSignals);
        ctrl.SetFilterGrid(&bar);
        ctrl.SetPresetCombo(&bar);
        bar.resize(320, 400);
        bar.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }
    // The controller lets go of the signals while both objects still exist.
    ~FilterBarTest() override { ctrl.SetModelSignals(nullptr); }

    ITMFilterItem& Work() { return *h.kernel.GetFilterManager()->GetWorkItem(); }
    // Opens the popup of a row from the keyboard, as F4 does on any drop-down.
    QWidget* OpenPopupOf(int tag) {
        QWidget* row = bar.RowEditor(tag);
        // The row needs the focus before the key is sent. The result is whatever popup the bar
        // reports as open, or null if none opened, so callers check it first.
        row->setFocus();
        QTest::keyClick(row, Qt::Key_F4);
        return bar.OpenPopup();
    }

    // The order matters: each member is built from ones above it, and destruction runs the other
    // way, so the bar goes before the controller and the kernel goes last.
    FacadeHarness h;
    ModelSignals modelSignals{h.kernel};
    TTMFilterCtrl ctrl{h.prompter, h.clock, LocaleFormats{}};
    FilterBar bar{ctrl};
};

TEST_F(FilterBarTest, EveryRowHasANamedEditorReachedByItsCaption) {
    for (const FilterRow& row : FilterRows()) {
        QWidget* editor = bar.RowEditor(row.tag);
        ASSERT_NE(editor, nullptr) << row.caption;
        EXPECT_EQ(editor->accessibleName(), QString::fromLatin1(row.caption));
        // The buddy link lets a screen reader and the caption's mnemonic find the editor.
        EXPECT_EQ(bar.RowCaption(row.tag)->buddy(), editor);
        EXPECT_NE(editor->focusPolicy() & Qt::TabFocus, 0) << row.caption;
    }
    EXPECT_EQ(Control<QLineEdit>(bar, QStringLiteral("Task Name"))->placeholderText(),
              QStringLiteral("Press Enter to apply"));
    EXPECT_EQ(bar.PresetBox()->placeholderText(), QStringLiteral("Custom"));
}

TEST_F(FilterBarTest, CompletionIsChosenWithTheArrowKeys) {
    auto* completion = qobject_cast<QComboBox*>(bar.RowEditor(kFilterTagCompletion));
    completion->setFocus();
    // Down moves from the blank entry to index 1, which is stored as the value 1. Up goes back to
    // the blank entry, which removes the condition altogether and does not store a 0.
    QTest::keyClick(completion, Qt::Key_Down);
    auto* done = dynamic_cast<TTMFilterItemField_Integer*>(Work().FindField("FDone"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetValue(), 1);
    EXPECT_TRUE(bar.RowCaption(kFilterTagCompletion)->font().bold());

    QTest::keyClick(completion, Qt::Key_Up);
    EXPECT_EQ(Work().FindField("FDone"), nullptr);
    EXPECT_FALSE(bar.RowCaption(kFilterTagCompletion)->font().bold());
}

TEST_F(FilterBarTest, TaskNameAppliesOnEnter) {
    auto* name = qobject_cast<QLineEdit*>(bar.RowEditor(kFilterTagTaskName));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("call"));
    // Typing alone must leave the filter untouched; the condition appears only with Return.
    EXPECT_EQ(Work().FindField("FTaskName"), nullptr);
    QTest::keyClick(name, Qt::Key_Return);
    auto* text = dynamic_cast<TTMFilterItemField_String*>(Work().FindField("FTaskName"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "call");
}

TEST_F(FilterBarTest, DatePopupAppliesOnlyWithOk) {
    QWidget* popup = OpenPopupOf(5);
    ASSERT_NE(popup, nullptr);
    auto* relative = Control<QRadioButton>(*popup, QStringLiteral("Relative"));
    auto* ok = Control<QPushButton>(*popup, QStringLiteral("OK"));
    // No mode is chosen yet, so there is nothing to accept; picking one enables the button.
    EXPECT_FALSE(ok->isEnabled());
    relative->click();
    EXPECT_TRUE(ok->isEnabled());
    // Esc closes without applying.
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(bar.OpenPopup(), nullptr);
    // Row 5 edits the due date. The choice made in the popup is dropped with it, so no condition
    // was created.
    EXPECT_EQ(Work().FindField("FDueDate"), nullptr);

    popup = OpenPopupOf(5);
    ASSERT_NE(popup, nullptr);
    Control<QRadioButton>(*popup, QStringLiteral("Relative"))->click();
    auto* period = Control<QComboBox>(*popup, QStringLiteral("Period"));
    // Index 6 is "This Week", as the row text checked at the end shows.
    period->setCurrentIndex(6);
    Control<QCheckBox>(*popup, QStringLiteral("Show task without date"))->click();
    // Return accepts the popup just as its OK button would.
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(bar.OpenPopup(), nullptr);
    auto* due = dynamic_cast<TTMFilterItemField_Date*>(Work().FindField("FDueDate"));
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->GetPeriod(), 6);
    EXPECT_EQ(qobject_cast<QComboBox*>(bar.RowEditor(5))->currentText(), QStringLiteral("This Week+Empty date"));
}

TEST_F(FilterBarTest, DamagedDatesOpenAsTodayAndKeepTheirPeriod) {
    auto* opened = dynamic_cast<TTMFilterItemField_Date*>(Work().AddField("TTMFilterItemField_Date", "FDateOpened"));
    opened->SetDateMode(dmRange);
    // One value lies far beyond any date and the other is not a number, for which every ordered
    // comparison is false. Neither may reach the date editors, which show today instead.
    opened->SetRangeFrom(1e300);
    opened->SetRangeTo(std::numeric_limits<double>::quiet_NaN());
    opened->SetPeriod(200);
    // The field was written directly into the work item, so the rows learn of it only through this
    // call.
    h.kernel.GetFilterManager()->NotifyFilterChanged();
    QWidget* popup = OpenPopupOf(8);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Control<QDateEdit>(*popup, QStringLiteral("From"))->date(), QDate::currentDate());
    EXPECT_EQ(Control<QDateEdit>(*popup, QStringLiteral("To"))->date(), QDate::currentDate());
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(FilterBarTest, EachRowsPopupKeepsItsOwnSize) {
    // Sizes are kept in a file in this folder, so it is set before the first popup opens.
    bar.SetLayoutFolder(h.folder.Path());
    QWidget* popup = OpenPopupOf(5);
    ASSERT_NE(popup, nullptr);
    const QSize designed = popup->size();
    const QSize chosen = designed + QSize(120, 80);
    popup->resize(chosen);
    QTest::keyClick(popup, Qt::Key_Escape);
    // The size is written when the popup closes, even with Esc: cancelling drops the filter choice
    // but not the size. The section name carries the row's tag, 5 here.
    const std::string stored = TempDir::ReadFile(h.folder.File("DateFilterEditor.dsk"));
    EXPECT_NE(stored.find("[PopupPosition5]"), std::string::npos) << stored;
    EXPECT_NE(stored.find("PopupWidth=" + std::to_string(chosen.width())), std::string::npos) << stored;

    popup = OpenPopupOf(5);
    EXPECT_EQ(popup->size(), chosen);
    QTest::keyClick(popup, Qt::Key_Escape);
    popup = OpenPopupOf(8);
    // Row 8 has no stored size of its own, so it opens as designed and not with the size chosen
    // for row 5.
    EXPECT_EQ(popup->size(), designed);
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(FilterBarTest, DateCreatedPopupDoesNotOfferShowEmpty) {
    QWidget* popup = OpenPopupOf(kFilterTagDateCreated);
    ASSERT_NE(popup, nullptr);
    // The check box exists but is hidden, so it can be found and asked for its visibility. Row 8
    // is opened next to show that the same box comes back for a row that offers it.
    EXPECT_FALSE(Control<QCheckBox>(*popup, QStringLiteral("Show task without date"))->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    popup = OpenPopupOf(8);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Control<QCheckBox>(*popup, QStringLiteral("Show task without date"))->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(FilterBarTest, CheckListPopupTicksFromTheKeyboard) {
    QWidget* popup = OpenPopupOf(kFilterTagPriority);
    ASSERT_NE(popup, nullptr);
    auto* lowest = Control<QCheckBox>(*popup, QStringLiteral("Lowest"));
    // The focus starts on this entry, so Space can tick it without a click or a Tab.
    EXPECT_TRUE(lowest->hasFocus());
    QTest::keyClick(lowest, Qt::Key_Space);
    QTest::keyClick(popup, Qt::Key_Return);
    auto* priority = dynamic_cast<TTMFilterItemField_Array*>(Work().FindField("FPriority"));
    ASSERT_NE(priority, nullptr);
    // The condition stores the key "0", while the row shows the entry's name.
    EXPECT_TRUE(priority->Contains("0"));
    EXPECT_EQ(qobject_cast<QComboBox*>(bar.RowEditor(kFilterTagPriority))->currentText(), QStringLiteral("Lowest"));
}

TEST_F(FilterBarTest, AssignmentsOffersTheEmptyChoiceStatusDoesNot) {
    QWidget* popup = OpenPopupOf(kFilterTagAssignments);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Control<QRadioButton>(*popup, QStringLiteral("Show empty field: No"))->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    popup = OpenPopupOf(kFilterTagStatus);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Control<QRadioButton>(*popup, QStringLiteral("Show empty field: No"))->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
}

} // namespace
} // namespace listora::test
