/*
 * Tests the column layout commands, the chooser in the tool bar, the layouts submenu and the
 * dialog that asks for a name. The fixture ties a command set and a chooser to one controller over
 * a list of layouts and a fake grid. Tests open the database by a flag, bind the grid, trigger
 * actions and then look at the chooser and the list. The dialog is tested by itself, as the
 * fixture answers the name question with a callback.
 */
#include "ui/shell/column_layout_bindings.h"

#include "kernel/column_layouts.h"
#include "support/scripted_prompter.h"
#include "ui/actions/command_set.h"
#include "ui/control/column_layout_controller.h"
#include "ui/dialogs/layout_name_dialog.h"
#include "ui/views/column_layout_chooser.h"
#include "command_names.h"
#include "fake_column_layout_target.h"
#include "widget_lookup.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

class ColumnLayoutCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bar is the chooser's Qt parent and deletes it, so the fixture keeps only a plain
        // pointer.
        chooser = CreateColumnLayoutChooser(&bar);
        bar.addWidget(chooser);
        controller.Attach(&layouts);
        controller.SetChooser(chooser);
        // Logs the proposed name and always answers "Evening", so saving never waits for a dialog.
        controller.SetNameAsker([this](const std::string& proposed) {
            proposedNames.push_back(proposed);
            return std::optional<std::string>("Evening");
        });
        // The flag is read through the fixture at each call, so a test can open or close the
        // database after the binding.
        BindColumnLayoutCommands(commands, controller, [this] { return databaseOpen; });
    }

    // An action keeps its enabled state from the last update, so the commands are updated before
    // it is read. The checks of the chooser rely on this update too.
    bool Enabled(CommandId name) {
        commands.UpdateAll();
        return commands.Action(name)->isEnabled();
    }

    CommandSet commands{0};
    QToolBar bar;
    QComboBox* chooser = nullptr;
    ScriptedPrompter prompter;
    TSTColumnListList layouts;
    FakeColumnLayoutTarget grid{{"colName", "colPriority", "colStatus", "colDueDate", "colDone", "colCategory"}};
    // Declared after the prompter it is built with, and after the layouts and the grid it is
    // given, so it is destroyed before them.
    TTMColumnLayoutController controller{prompter};
    bool databaseOpen = false;
    std::vector<std::string> proposedNames;
};

TEST_F(ColumnLayoutCommandsTest, CommandsAndChooserAreOfferedOnlyWhenTheyCanWork) {
    EXPECT_EQ(Control<QComboBox>(bar, QStringLiteral("Column layout")), chooser);
    for (const CommandId name : {CommandId::SaveColumnLayoutAs, CommandId::DeleteCurrentLayout}) {
        EXPECT_FALSE(Enabled(name)) << name << " without a database";
    }
    EXPECT_FALSE(chooser->isEnabled());

    databaseOpen = true;
    EXPECT_FALSE(Enabled(CommandId::SaveColumnLayoutAs)) << "no grid bound yet";
    EXPECT_FALSE(chooser->isEnabled());

    controller.BindView(&grid, 0);
    commands.UpdateAll();
    EXPECT_TRUE(chooser->isEnabled());
    EXPECT_TRUE(Enabled(CommandId::SaveColumnLayoutAs));
    // The last layout can't be deleted. Saving as "Evening" makes two and enables the command;
    // deleting that one disables it again.
    EXPECT_FALSE(Enabled(CommandId::DeleteCurrentLayout)) << "the only layout";

    commands.Action(CommandId::SaveColumnLayoutAs)->trigger();
    EXPECT_EQ(proposedNames, std::vector<std::string>{"Default Task View Layout"});
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->currentText(), QStringLiteral("Evening"));
    EXPECT_TRUE(Enabled(CommandId::DeleteCurrentLayout));

    // The answer has to be in place before the trigger, since the question is asked during it.
    prompter.SetNextAnswer(true);
    commands.Action(CommandId::DeleteCurrentLayout)->trigger();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Are you sure you want to delete this layout?\r'Evening'"});
    EXPECT_EQ(layouts.FindLayout("Evening"), nullptr);
    EXPECT_FALSE(Enabled(CommandId::DeleteCurrentLayout));

    databaseOpen = false;
    EXPECT_FALSE(Enabled(CommandId::SaveColumnLayoutAs));
    EXPECT_FALSE(chooser->isEnabled());
}

TEST_F(ColumnLayoutCommandsTest, TheLayoutsSubmenuListsTheChoosersLayoutsAndPicksOne) {
    QMenu* menu = CreateColumnLayoutMenu([this] { return chooser; }, &bar);
    const auto entries = [menu] {
        // The entries are made when the menu is about to show, so the signal is sent by hand and
        // no popup has to open.
        Q_EMIT menu->aboutToShow();
        std::vector<std::string> texts;
        for (const QAction* action : menu->actions()) {
            texts.push_back(action->text().toStdString() + (action->isChecked() ? " (ticked)" : "") +
                            (action->isEnabled() ? "" : " (disabled)"));
        }
        return texts;
    };
    // Before a grid is bound there is nothing to list, and a disabled entry fills the place.
    EXPECT_EQ(entries(), std::vector<std::string>{"No layouts (disabled)"});

    databaseOpen = true;
    controller.BindView(&grid, 0);
    controller.SaveLayoutAs("Tom & Jerry");
    commands.UpdateAll();
    // The layout just saved is the current one and has the tick; its ampersand is doubled so that
    // the menu shows it.
    EXPECT_EQ(entries(), (std::vector<std::string>{"Default Task View Layout", "Tom && Jerry (ticked)"}));

    // Picking an entry has to move the chooser and also change the layout mapped to view 0, the
    // number the grid was bound with.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_EQ(layouts.MappedLayout(0), layouts.FindLayout("Default Task View Layout"));
}

TEST(LayoutNameDialogTest, OffersTheProposedNameAndAcceptsOnlyAName) {
    TFrmLayoutName dialog("ColumnLayout3");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ColumnLayout3"));
    auto* field = Control<QLineEdit>(dialog, QStringLiteral("Name"));
    auto* ok = Control<QPushButton>(dialog, QStringLiteral("OK"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(Control<QPushButton>(dialog, QStringLiteral("Cancel")), nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("ColumnLayout3"));
    bool labelled = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // The access key in "&Name:" moves the focus only if the label has the field as its buddy,
        // so text and buddy are checked together.
        labelled = labelled || (label->buddy() == field && label->text() == QStringLiteral("&Name:"));
    }
    EXPECT_TRUE(labelled);
    EXPECT_TRUE(ok->isEnabled());

    struct Case {
        QString typed;
        bool accepted;
        std::string name;
    };
    // Blanks alone count as no name, and outer blanks are cut: " Wide " gives "Wide". The expected
    // UTF-8 text is split in two because "b" and "e" are hex digits and would otherwise be read as
    // part of the \x9C escape.
    for (const Case& c : {Case{QString(), false, ""}, Case{QStringLiteral("   "), false, ""},
                          Case{QStringLiteral(" Wide "), true, "Wide"},
                          Case{QStringLiteral("Übersicht"), true,
                               "\xC3\x9C"
                               "bersicht"}}) {
        SCOPED_TRACE(c.typed.toStdString());
        // Typing adds to what the field holds, so the text of the case before has to go first.
        field->clear();
        TypeText(*field, c.typed);
        EXPECT_EQ(ok->isEnabled(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.Name(), c.name);
        }
    }
}

} // namespace
} // namespace listora::test
