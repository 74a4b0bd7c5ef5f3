/*
 * Checks that a changed column layout reaches the database file whichever way it is saved, and
 * that reading a database replaces the layouts shown. A session ties a fake grid, a combo box and
 * the layout controller to one kernel, and grid changes reach the controller through the grid's
 * callback. What was stored is judged by a second session reading a copy of the file, so the first
 * kernel's memory cannot answer for it.
 */
#include "ui/control/column_layout_controller.h"

#include "kernel/column_layouts.h"
#include "support/facade_harness.h"
#include "ui/control/database_saver.h"
#include "fake_column_layout_target.h"
#include "ui/models/model_signals.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace listora::test {
namespace {

const std::vector<std::string> kColumns = {"colName",    "colPriority", "colStatus",
                                           "colDueDate", "colDone",     "colCategory"};

// One program's worth: a kernel over a database file, and the column layouts bound to a grid.
struct LayoutSession {
    explicit LayoutSession(FacadeHarness& harness) : h(harness) {
        controller.SetModelSignals(&modelSignals);
        controller.Attach(&h.kernel.ColumnLayouts());
        controller.SetChooser(&chooser);
        grid.onChange = [this] { controller.MarkChanged(); };
        // As at start-up: the grid is bound before the database is read.
        controller.BindView(&grid, 0);
    }

    bool Open(const std::string& path) { return h.kernel.OpenFile(path, true) && h.kernel.Load(false); }

    std::vector<std::string> ChooserItems() const {
        std::vector<std::string> items;
        for (int i = 0; i < chooser.count(); ++i) {
            items.push_back(chooser.itemText(i).toStdString());
        }
        return items;
    }

    // Order matters here: the signals and the controller are built from h, and destruction runs
    // backwards, so the controller goes before the chooser and the grid it points to.
    FacadeHarness& h;
    ModelSignals modelSignals{h.kernel};
    FakeColumnLayoutTarget grid{kColumns};
    QComboBox chooser;
    TTMColumnLayoutController controller{h.prompter};
};

class ColumnLayoutPersistenceTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running on a kernel without a database.
    void SetUp() override { ASSERT_TRUE(session.Open(h.DatabasePath())); }

    // What a second program shows in its grid after reading the database file.
    std::string ShownByAnotherRun() const {
        FacadeHarness other;
        other.folder.WriteFile("tm_date.dat", TempDir::ReadFile(h.DatabasePath()));
        LayoutSession reader(other);
        EXPECT_TRUE(reader.Open(other.DatabasePath()));
        return reader.grid.Arrangement() + " " + std::to_string(reader.ChooserItems().size()) + " layouts";
    }

    FacadeHarness h;
    LayoutSession session{h};
};

TEST_F(ColumnLayoutPersistenceTest, EveryKindOfSaveStoresAChangedLayoutWithoutAsking) {
    ASSERT_EQ(session.ChooserItems(), std::vector<std::string>{"Default Task View Layout"});

    struct Save {
        const char* name;
        std::function<void(DatabaseSaver&)> run;
    };
    const Save saves[] = {
        {"the kernel's own save", [this](DatabaseSaver&) { h.kernel.Save(); }},
        {"a save that waits (shutdown, options)", [](DatabaseSaver& saver) { saver.SaveAndWait(); }},
        {"a background save (auto-save, file commands)",
         [](DatabaseSaver& saver) {
             // Without the wait that follows, the file could be copied before the background write
             // has reached it.
             saver.SaveInBackground();
             saver.WaitForPendingWrite();
         }},
    };
    int round = 0;
    for (const Save& save : saves) {
        SCOPED_TRACE(save.name);
        ++round;
        // The values differ in each round, so a save that wrote nothing would leave the last
        // round's file and fail: round 1 sets width 100 + 1 = 101 and hides column 1, round 2 sets
        // 102 and shows it.
        session.grid.MoveColumn(0, 5);
        session.grid.SetColumnWidth(0, 100 + round);
        session.grid.SetColumnVisible(1, round % 2 == 0);
        session.grid.SetColumnGroupIndex(2, round);
        session.grid.ClearSorting();
        session.grid.AddSortColumn(round, ColumnLayoutTarget::kDescending);
        ASSERT_TRUE(session.controller.IsChanged());
        const std::string arranged = session.grid.Arrangement();
        {
            // The inner block destroys the saver before the file is compared.
            DatabaseSaver saver(h.kernel, h.prompter, nullptr);
            save.run(saver);
        }
        EXPECT_FALSE(session.controller.IsChanged());
        EXPECT_EQ(session.grid.Arrangement(), arranged);
        EXPECT_EQ(ShownByAnotherRun(), arranged + " 1 layouts");
    }
    EXPECT_TRUE(h.prompter.Messages().empty());
}

TEST_F(ColumnLayoutPersistenceTest, ReadingADatabaseReplacesTheLayoutsAndForgetsUnsavedChanges) {
    session.grid.SetColumnWidth(3, 333);
    session.controller.SaveLayoutAs("Wide");
    const std::string wide = session.grid.Arrangement();
    // Item 0 is the default and item 1 is "Wide"; ending on 1 makes "Wide" the layout in use when
    // the kernel saves.
    session.chooser.setCurrentIndex(0);
    session.chooser.setCurrentIndex(1);
    h.kernel.Save();
    // This move comes after the save, so the file does not have it and reopening must drop it.
    session.grid.MoveColumn(5, 0);
    ASSERT_TRUE(session.controller.IsChanged());

    h.kernel.CloseFile();
    ASSERT_TRUE(session.Open(h.DatabasePath()));

    EXPECT_EQ(session.ChooserItems(), (std::vector<std::string>{"Default Task View Layout", "Wide"}));
    EXPECT_EQ(session.chooser.currentIndex(), 1);
    EXPECT_EQ(session.grid.Arrangement(), wide);
    EXPECT_FALSE(session.controller.IsChanged());
}

} // namespace
} // namespace listora::test
