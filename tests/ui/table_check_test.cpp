/*
 * Checks a table of text cells whose first column is a tick, from the bare data up to a Qt view.
 * The first tests use the data object alone. The later ones join data, controller and view in a
 * fixture, change cells through the view's model and read the result back from the data, which the
 * controller holds by pointer. A parameterised test then puts the same table into a fake drop-down
 * and counts how keys and a double click close and accept it.
 */
#include "ui/views/table_check_controller.h"

#include "ui/models/table_check_data.h"
#include "ui/models/table_check_data_source.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

// Writing row 2, cell 3 into an empty table makes rows 0 to 2, so the count is 3. The rows and
// cells skipped on the way read as empty text and as not ticked.
TEST(TableCheckData, SetCellGrowsRowsAndCellsAndKeepsEveryTextWhole) {
    TTableCheckData data;
    data.SetCell(2, 3, "last");
    ASSERT_EQ(data.RowCount(), 3);
    EXPECT_EQ(data.GetCell(2, 3), "last");
    EXPECT_EQ(data.GetCell(2, 1), "");
    EXPECT_EQ(data.GetCell(0, 0), "");
    EXPECT_FALSE(data.IsChecked(1));

    // Texts that a comma-separated row could split or trim come back as they went in.
    const std::vector<std::string> texts = {"Smith, Ann", "say \"hi\"", " padded ", "", "a,b,,c", "ann@example.org"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Texts start at cell 1, because cell 0 holds the tick.
        data.SetCell(0, static_cast<std::int32_t>(i + 1), texts[i]);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(data.GetCell(0, static_cast<std::int32_t>(i + 1)), texts[i]) << i;
    }
    // Rewriting one cell leaves its neighbours alone.
    data.SetCell(0, 1, "Jones, Bob");
    EXPECT_EQ(data.GetCell(0, 1), "Jones, Bob");
    EXPECT_EQ(data.GetCell(0, 5), "a,b,,c");

    // Out of range reads empty; negative positions change nothing.
    EXPECT_EQ(data.GetCell(3, 0), "");
    EXPECT_EQ(data.GetCell(0, 40), "");
    EXPECT_EQ(data.GetCell(-1, 0), "");
    data.SetCell(-1, 0, "x");
    data.SetCell(0, -1, "x");
    // Still 3 rows: neither the reads past the end nor the writes at negative positions added one.
    EXPECT_EQ(data.RowCount(), 3);
}

TEST(TableCheckData, TheTickIsCellZeroAsTrueOrFalse) {
    TTableCheckData data;
    data.SetCell(0, 1, "Ann");
    data.SetChecked(0, true);
    EXPECT_TRUE(data.IsChecked(0));
    EXPECT_EQ(data.GetCell(0, 0), "true");
    EXPECT_EQ(data.GetCell(0, 1), "Ann");
    data.SetChecked(0, false);
    EXPECT_EQ(data.GetCell(0, 0), "false");
    // Only "true" ticks.
    data.SetCell(0, 0, "TRUE");
    EXPECT_FALSE(data.IsChecked(0));
    // Ticking a row that does not exist yet creates it and those before it, so row 4 gives 5 rows.
    data.SetChecked(4, true);
    EXPECT_EQ(data.RowCount(), 5);
    EXPECT_TRUE(data.IsChecked(4));
}

// Resource rows as the task editor keeps them: tick, name, e-mail, job title, id.
class TableCheckSourceTest : public ::testing::Test {
protected:
    // Row 1 is left without an e-mail, job title and id on purpose. The model must still report
    // the 5 columns given to SetTableView, not the number of cells a row happens to have.
    TableCheckSourceTest() {
        data.SetCell(0, 0, "false");
        data.SetCell(0, 1, "Smith, Ann");
        data.SetCell(0, 2, "ann@example.org");
        data.SetChecked(1, true);
        data.SetCell(1, 1, "Bob");
        controller.SetData(&data);
        controller.SetTableView(&view, 5);
        controller.SetOnChanged([this] { ++changes; });
    }

    // Members are destroyed in reverse order, so the view goes first, then the controller, and the
    // data both depend on goes last. Keep this order.
    TTableCheckData data;
    TTableCheckController controller;
    QTableView view;
    int changes = 0;
};

TEST_F(TableCheckSourceTest, TheViewShowsTheTickAndTheTextsAndStoresATickTheUserSets) {
    QAbstractItemModel& model = *view.model();
    ASSERT_EQ(&model, &controller.DataSource());
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("Smith, Ann"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Smith, Ann, not ticked"));
    // Loading data does not count as a change; the flag must wait for the first edit.
    EXPECT_FALSE(controller.DataSource().Modified());
    // The tick keeps its narrow column when the data is given again.
    const int tickWidth = view.columnWidth(0);
    EXPECT_LT(tickWidth, view.columnWidth(1));
    controller.SetData(&data);
    EXPECT_EQ(view.columnWidth(0), tickWidth);

    // This is the call a view makes when the user clicks the box, so it must store the tick,
    // report the change and set the modified flag.
    EXPECT_TRUE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(data.IsChecked(0));
    EXPECT_EQ(data.GetCell(0, 1), "Smith, Ann");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(controller.DataSource().Modified());

    // Texts are written only where the view allows it.
    EXPECT_FALSE(model.setData(model.index(0, 2), QStringLiteral("x@example.org"), Qt::EditRole));
    EXPECT_EQ(data.GetCell(0, 2), "ann@example.org");
    controller.DataSource().SetTextEditable(true);
    EXPECT_TRUE(model.setData(model.index(0, 2), QStringLiteral("a, b@example.org"), Qt::EditRole));
    EXPECT_EQ(data.GetCell(0, 2), "a, b@example.org");
    // The count goes from 1 to 2, so the refused write above was not reported as a change.
    EXPECT_EQ(changes, 2);
}

// A drop-down the table lives in, recording how it was closed.
struct FakeDropDown final : CheckTableDropDown {
    bool open = true;
    // A counter rather than a flag, so that closing twice for one key would show up.
    int closed = 0;
    bool IsDroppedDown() const override { return open; }
    void CloseUp() override {
        open = false;
        ++closed;
    }
};

struct DropDownKeyCase {
    const char* name;
    bool withDropDown;
    bool open;
    int key; // 0: a double click
    // How many times CloseUp and the accept callback are expected to run.
    int closed;
    int accepted;
};

class TableCheckDropDownKeys : public TableCheckSourceTest, public ::testing::WithParamInterface<DropDownKeyCase> {};

TEST_P(TableCheckDropDownKeys, EnterAndDoubleClickAcceptEscOnlyCloses) {
    const DropDownKeyCase& c = GetParam();
    FakeDropDown dropDown;
    dropDown.open = c.open;
    if (c.withDropDown) {
        // Without this call the controller knows of no drop-down, and the open flag of the case
        // has no effect.
        controller.SetDropDown(&dropDown);
    }
    int accepted = 0;
    controller.SetOnAccept([&accepted] { ++accepted; });
    // The view needs a size and must be shown so that the cell rectangle used for the double click
    // is a real place on screen.
    view.resize(300, 200);
    view.show();
    if (c.key == 0) {
        // Mouse events of a table go to its viewport, while key events go to the view itself.
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(1, 1)).center());
    } else {
        QTest::keyClick(&view, static_cast<Qt::Key>(c.key));
    }
    EXPECT_EQ(dropDown.closed, c.closed);
    EXPECT_EQ(accepted, c.accepted);
    // Row 0 started unticked, and neither closing nor accepting may change that.
    EXPECT_FALSE(data.IsChecked(0));
}

INSTANTIATE_TEST_SUITE_P(Cases, TableCheckDropDownKeys,
                         ::testing::Values(DropDownKeyCase{"Enter", true, true, Qt::Key_Return, 1, 1},
                                           DropDownKeyCase{"KeypadEnter", true, true, Qt::Key_Enter, 1, 1},
                                           DropDownKeyCase{"DoubleClick", true, true, 0, 1, 1},
                                           DropDownKeyCase{"Esc", true, true, Qt::Key_Escape, 1, 0},
                                           DropDownKeyCase{"EnterWhenClosed", true, false, Qt::Key_Return, 0, 0},
                                           DropDownKeyCase{"EnterWithoutDropDown", false, true, Qt::Key_Return, 0, 0},
                                           DropDownKeyCase{"EscWithoutDropDown", false, true, Qt::Key_Escape, 0, 0}),
                         [](const ::testing::TestParamInfo<DropDownKeyCase>& info) {
                             // The name becomes part of the test name, so it must be unique and
                             // hold just letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace listora::test
