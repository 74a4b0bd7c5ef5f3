#include "ui/actions/command_set.h"

#include "ui/actions/command_table.h"
#include "ui/platform/icons.h"
#include "ui/views/menu_layout.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace listora::test {
namespace {

struct EditionCase {
    TApplicationKind kind;
    const char* command;
    bool offered;
};

class CommandEditions : public ::testing::TestWithParam<EditionCase> {};

TEST_P(CommandEditions, CommandsOfAHigherEditionStayHiddenAndDisabled) {
    const EditionCase& c = GetParam();
    CommandSet commands(c.kind);
    QAction* action = commands.Action(c.command);
    // Even an update handler that enables everything cannot bring it back.
    commands.Bind(c.command, {}, [](QAction* a) {
        a->setEnabled(true);
        a->setVisible(true);
    });
    commands.UpdateAll();
    EXPECT_EQ(action->isVisible(), c.offered) << c.command;
    EXPECT_EQ(action->isEnabled(), c.offered) << c.command;
    EXPECT_EQ(commands.IsOffered(c.command), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandEditions,
    ::testing::Values(
        EditionCase{akSingleUser, "ActionNewDatabase", false}, EditionCase{akOrganizer, "ActionNewDatabase", true},
        EditionCase{akSingleUser, "ActionSaveAs", false}, EditionCase{akSingleUser, "ActionDatabaseSaveCopyAs", false},
        EditionCase{akSingleUser, "ActionExportCSV", false}, EditionCase{akOrganizer, "ActionImportCSV", true},
        EditionCase{akSingleUser, "ActionExportViewToExcel", false},
        EditionCase{akSingleUser, "ActionCategoryPrint", false},
        EditionCase{akSingleUser, "ActionAddSubCategory", false},
        EditionCase{akOrganizer, "ActionExportData_XML", false}, EditionCase{akTeam, "ActionExportData_XML", true},
        EditionCase{akOrganizer, "ActionSendToDoList", false}, EditionCase{akTeam, "ActionSendToDoList", true},
        EditionCase{akOrganizer, "ActionActivateResourceView", false}, EditionCase{akSingleUser, "ActionNewTask", true},
        EditionCase{akSingleUser, "ActionPrint", true}, EditionCase{akSingleUser, "ActionOptions", true}));

TEST(CommandSet, EveryCommandHasItsCaptionHintAndKeyFromTheTable) {
    CommandSet commands(akTeam);
    std::set<std::string> names;
    for (const CommandEntry& entry : CommandTable()) {
        EXPECT_TRUE(names.insert(entry.name).second) << "twice: " << entry.name;
        QAction* action = commands.Action(entry.name);
        ASSERT_NE(action, nullptr) << entry.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(entry.caption));
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(entry.shortcut));
    }
    EXPECT_EQ(commands.Action("ActionEditTask")->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(commands.Action("ActionTaskMoveUp")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Up));
    EXPECT_EQ(commands.Action("ActionDeleteTask")->toolTip(), QStringLiteral("Delete Task(s) (Del)"));
}

TEST(CommandSet, ManyRequestsMakeOneIdlePass) {
    CommandSet commands(akSingleUser);
    int updates = 0;
    commands.Bind("ActionAbout", {}, [&](QAction*) { ++updates; });
    const int before = commands.UpdatePasses();
    for (int i = 0; i < 10; ++i) {
        commands.RequestUpdate();
    }
    EXPECT_EQ(updates, 0) << "nothing runs before the event loop is idle";
    QCoreApplication::processEvents();
    EXPECT_EQ(commands.UpdatePasses(), before + 1);
    EXPECT_EQ(updates, 1);
}

TEST(CommandSet, LookAndFeelCommandsAreExclusive) {
    CommandSet commands(akSingleUser);
    QAction* flat = commands.Action("ActionLookAndFeel_Flat");
    QAction* standard = commands.Action("ActionLookAndFeel_Standard");
    flat->trigger();
    standard->trigger();
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(flat->isChecked());
    EXPECT_EQ(standard->data().toInt(), 1);
}

// Every name a menu or toolbar lists is a command of the table (or a place the window fills).
TEST(MenuLayout, NamesOnlyKnownCommands) {
    for (const auto layouts : {MainMenuLayout(), ToolBarLayout()}) {
        for (const BarLayout& layout : layouts) {
            for (const char* item : layout.items) {
                const char first = item[0];
                if (first == '|' || first == '>' || first == '<' || first == '@') {
                    continue;
                }
                EXPECT_NE(FindCommand(item), nullptr) << layout.objectName << ": " << item;
            }
        }
    }
}

QMenu* TopMenu(QMenuBar& bar, const char* objectName) {
    return bar.findChild<QMenu*>(QLatin1StringView(objectName));
}

TEST(MenuLayout, TheSingleUserFileMenuOffersOnlyPrintingAndExit) {
    QMainWindow window;
    CommandSet commands(akSingleUser);
    BuildMenuBar(*window.menuBar(), commands, {});
    QMenu* file = TopMenu(*window.menuBar(), "MenuFile");
    ASSERT_NE(file, nullptr);
    QStringList shown;
    for (QAction* action : file->actions()) {
        if (!action->isSeparator() && action->isVisible()) {
            shown << action->text();
        }
    }
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("Print Pre&view"), QStringLiteral("&Print"), QStringLiteral("E&xit")}));
    EXPECT_FALSE(TopMenu(*window.menuBar(), "MenuResources")->menuAction()->isVisible());
}

TEST(MenuLayout, TheTeamEditionShowsTheResourcesMenu) {
    QMainWindow window;
    CommandSet commands(akTeam);
    BuildMenuBar(*window.menuBar(), commands, {});
    EXPECT_TRUE(TopMenu(*window.menuBar(), "MenuResources")->menuAction()->isVisible());
    EXPECT_TRUE(TopMenu(*window.menuBar(), "MenuImport")->menuAction()->isVisible());
}

} // namespace
} // namespace listora::test

namespace listora::test {
namespace {

TEST(CommandTable, EveryNamedIconIsDrawn) {
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.icon[0] != '\0') {
            EXPECT_FALSE(CommandIcon(entry.icon).isNull()) << entry.name << ": " << entry.icon;
        }
    }
}

} // namespace
} // namespace listora::test
