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
    int kind;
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
    ::testing::Values(EditionCase{0, "ActionNewDatabase", false}, EditionCase{1, "ActionNewDatabase", true},
                      EditionCase{0, "ActionSaveAs", false}, EditionCase{0, "ActionDatabaseSaveCopyAs", false},
                      EditionCase{0, "ActionExportCSV", false}, EditionCase{1, "ActionImportCSV", true},
                      EditionCase{0, "ActionExportViewToExcel", false}, EditionCase{0, "ActionCategoryPrint", false},
                      EditionCase{0, "ActionAddSubCategory", false}, EditionCase{1, "ActionExportData_XML", false},
                      EditionCase{2, "ActionExportData_XML", true}, EditionCase{1, "ActionSendToDoList", false},
                      EditionCase{2, "ActionSendToDoList", true}, EditionCase{1, "ActionActivateResourceView", false},
                      EditionCase{0, "ActionNewTask", true}, EditionCase{0, "ActionPrint", true},
                      EditionCase{0, "ActionOptions", true}));

TEST(CommandSet, EveryCommandHasItsCaptionHintAndKeyFromTheTable) {
    CommandSet commands(2);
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
    CommandSet commands(0);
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
    CommandSet commands(0);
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
                // An edition's own place names the command after its "=K:" or "!K:".
                const std::string_view name(item);
                const std::string_view command = first == '=' || first == '!' ? name.substr(name.find(':') + 1) : name;
                EXPECT_NE(FindCommand(command), nullptr) << layout.objectName << ": " << item;
            }
        }
    }
}

QMenu* TopMenu(QMenuBar& bar, const char* objectName) {
    return bar.findChild<QMenu*>(QLatin1StringView(objectName));
}

TEST(MenuLayout, TheSingleUserFileMenuOffersOnlyPrintingAndExit) {
    QMainWindow window;
    CommandSet commands(0);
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

TEST(MenuLayout, RestoreFromBackupIsUnderToolsInListoraAndUnderFileElsewhere) {
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        QMainWindow window;
        CommandSet commands(kind);
        BuildMenuBar(*window.menuBar(), commands, {});
        QAction* restore = commands.Action("ActionRestoreBackup");
        EXPECT_EQ(TopMenu(*window.menuBar(), "MenuFile")->actions().contains(restore), kind != 0);
        EXPECT_EQ(TopMenu(*window.menuBar(), "MenuTools")->actions().contains(restore), kind == 0);
    }
}

TEST(MenuLayout, TheEditMenuStandsBetweenFileAndViewWithUndoRedoCopyPasteAndFind) {
    QMainWindow window;
    CommandSet commands(1);
    BuildMenuBar(*window.menuBar(), commands, {});
    const QList<QAction*> tops = window.menuBar()->actions();
    ASSERT_GE(tops.size(), 3);
    EXPECT_EQ(tops[1]->menu()->objectName(), QStringLiteral("MenuEdit"));
    EXPECT_EQ(tops[0]->menu()->objectName(), QStringLiteral("MenuFile"));
    EXPECT_EQ(tops[2]->menu()->objectName(), QStringLiteral("MenuView"));
    const QList<QAction*> edit = tops[1]->menu()->actions();
    for (const char* name :
         {"ActionUndo", "ActionRedo", "ActionTaskView_CopyTasks", "ActionTaskView_PasteTasks", "ActionFindTasks"}) {
        EXPECT_TRUE(edit.contains(commands.Action(name))) << name;
        EXPECT_FALSE(TopMenu(*window.menuBar(), "MenuTasks")->actions().contains(commands.Action(name))) << name;
    }
}

TEST(MenuLayout, TheTeamEditionShowsTheResourcesMenu) {
    QMainWindow window;
    CommandSet commands(2);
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
