/*
 * Checks that the command table, the actions built from it and the menus laid out from it agree
 * for several application kinds. Each CommandSet is built for one kind, and its actions are looked
 * up by CommandId. Update handlers given to Bind run in a pass, started directly by UpdateAll or
 * later from the event loop after RequestUpdate. The menu tests hand the same set to BuildMenuBar
 * and then compare QAction pointers, so a menu has to hold the set's own action and not a copy.
 */
#include "ui/actions/command_set.h"

#include "core/application_kind.h"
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

// One row of the edition table. The flag offered is the expected result for visibility, enabled
// state and IsOffered alike.
struct EditionCase {
    TApplicationKind kind;
    CommandId command;
    bool offered;
};

class CommandEditions : public ::testing::TestWithParam<EditionCase> {};

TEST_P(CommandEditions, CommandsOfAHigherEditionStayHiddenAndDisabled) {
    const EditionCase& c = GetParam();
    CommandSet commands(c.kind);
    // Fetched before Bind and UpdateAll, so the set must keep working on this same action object.
    QAction* action = commands.Action(c.command);
    // Even an update handler that enables everything cannot bring it back.
    commands.Bind(c.command, {}, [](QAction* a) {
        a->setEnabled(true);
        a->setVisible(true);
    });
    // Runs the handler bound above without waiting for the event loop. Without this call the
    // checks would see just the state left by construction.
    commands.UpdateAll();
    EXPECT_EQ(action->isVisible(), c.offered) << CommandEntryOf(c.command).name;
    EXPECT_EQ(action->isEnabled(), c.offered) << CommandEntryOf(c.command).name;
    EXPECT_EQ(commands.IsOffered(c.command), c.offered);
}

// Rows with the same command under two kinds mark where it becomes available: ExportDataXML is
// false for akOrganizer and true for akTeam. The last three rows guard the other direction,
// commands that even akSingleUser must offer.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandEditions,
    ::testing::Values(
        EditionCase{akSingleUser, CommandId::NewDatabase, false},
        EditionCase{akOrganizer, CommandId::NewDatabase, true}, EditionCase{akSingleUser, CommandId::SaveAs, false},
        EditionCase{akSingleUser, CommandId::DatabaseSaveCopyAs, false},
        EditionCase{akSingleUser, CommandId::ExportCSV, false}, EditionCase{akOrganizer, CommandId::ImportCSV, true},
        EditionCase{akSingleUser, CommandId::ExportViewToExcel, false},
        EditionCase{akSingleUser, CommandId::CategoryPrint, false},
        EditionCase{akSingleUser, CommandId::AddSubCategory, false},
        EditionCase{akOrganizer, CommandId::ExportDataXML, false}, EditionCase{akTeam, CommandId::ExportDataXML, true},
        EditionCase{akOrganizer, CommandId::SendToDoList, false}, EditionCase{akTeam, CommandId::SendToDoList, true},
        EditionCase{akOrganizer, CommandId::ActivateResourceView, false},
        EditionCase{akSingleUser, CommandId::NewTask, true}, EditionCase{akSingleUser, CommandId::Print, true},
        EditionCase{akSingleUser, CommandId::Options, true}),
    [](const ::testing::TestParamInfo<EditionCase>& caseInfo) {
        // GoogleTest needs a unique name for each row. The kind is part of it because a command
        // such as NewDatabase appears twice, so a command and kind pair must not be repeated.
        return std::string(CommandEntryOf(caseInfo.param.command).name) + "_In" + ProductNameOf(caseInfo.param.kind);
    });

TEST(CommandSet, EveryCommandHasItsCaptionHintAndKeyFromTheTable) {
    CommandSet commands(akTeam);
    std::set<std::string> names;
    for (const CommandEntry& entry : CommandTable()) {
        // insert reports false in second when the name is already in the set, which exposes a
        // duplicate table entry.
        EXPECT_TRUE(names.insert(entry.name).second) << "twice: " << entry.name;
        QAction* action = commands.Action(entry.id);
        // Fatal, because the next lines dereference the pointer.
        ASSERT_NE(action, nullptr) << entry.name;
        EXPECT_EQ(action->objectName(), QLatin1StringView(entry.name));
        EXPECT_EQ(action->text(), QString::fromUtf8(entry.caption));
        // PortableText does not depend on the platform or the language, so the table's text can be
        // compared directly. An action without a shortcut gives an empty string.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(entry.shortcut));
    }
    // Fixed values next to the comparison with the table, which would also pass if the table
    // itself held a wrong key. The tool tip shows the shortcut in parentheses after the hint.
    EXPECT_EQ(commands.Action(CommandId::EditTask)->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(commands.Action(CommandId::TaskMoveUp)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Up));
    EXPECT_EQ(commands.Action(CommandId::DeleteTask)->toolTip(), QStringLiteral("Delete Task(s) (Del)"));
}

TEST(CommandSet, ManyRequestsMakeOneIdlePass) {
    CommandSet commands(akSingleUser);
    int updates = 0;
    commands.Bind(CommandId::About, {}, [&](QAction*) { ++updates; });
    // Passes made while building or binding are taken out by comparing with this count.
    const int before = commands.UpdatePasses();
    for (int i = 0; i < 10; ++i) {
        commands.RequestUpdate();
    }
    EXPECT_EQ(updates, 0) << "nothing runs before the event loop is idle";
    // No event loop runs in the test, so the pending events are handled by hand here. The ten
    // requests must have merged: the pass count rises by 1, not by 10.
    QCoreApplication::processEvents();
    EXPECT_EQ(commands.UpdatePasses(), before + 1);
    EXPECT_EQ(updates, 1);
}

TEST(CommandSet, LookAndFeelCommandsAreExclusive) {
    CommandSet commands(akSingleUser);
    QAction* flat = commands.Action(CommandId::LookAndFeelFlat);
    QAction* standard = commands.Action(CommandId::LookAndFeelStandard);
    // Flat goes first so that triggering Standard has a checked action to uncheck.
    flat->trigger();
    standard->trigger();
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(flat->isChecked());
    EXPECT_EQ(standard->data().toInt(), 1);
}

// Every entry a menu or toolbar lists is a command of the table (or a place the window fills), and every
// submenu opened is closed again.
TEST(MenuLayout, NamesOnlyKnownCommands) {
    // Both calls must return the same type, or this braced list does not compile.
    for (const auto layouts : {MainMenuLayout(), ToolBarLayout()}) {
        for (const BarLayout& layout : layouts) {
            // Nesting depth of submenus, counted afresh for each layout.
            int open = 0;
            for (const MenuItem& item : layout.items) {
                if (item.kind == MenuItem::Kind::Command) {
                    EXPECT_LT(CommandIndex(item.command), kCommandIdCount) << layout.objectName;
                } else if (item.kind == MenuItem::Kind::Submenu) {
                    ++open;
                } else if (item.kind == MenuItem::Kind::EndSubmenu) {
                    --open;
                    // Tested at each end marker, not just after the loop: an EndSubmenu followed
                    // by a Submenu goes to -1 and back to 0, and the final check alone would miss
                    // it.
                    EXPECT_GE(open, 0) << layout.objectName;
                }
            }
            EXPECT_EQ(open, 0) << layout.objectName;
        }
    }
}

// Finds a menu by object name among all descendants of the bar, so nested menus are reached too.
// The result is null when no menu has that name.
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
        // A command the edition does not offer may still sit in the menu as a hidden action, so
        // the list keeps just what a user would see.
        if (!action->isSeparator() && action->isVisible()) {
            shown << action->text();
        }
    }
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("Print Pre&view"), QStringLiteral("&Print"), QStringLiteral("E&xit")}));
    // The menu's own isVisible tells whether it is popped up. Whether the bar shows its title is a
    // property of menuAction.
    EXPECT_FALSE(TopMenu(*window.menuBar(), "MenuResources")->menuAction()->isVisible());
}

TEST(MenuLayout, RestoreFromBackupIsUnderToolsInListoraAndUnderFileElsewhere) {
    for (const TApplicationKind kind : {akSingleUser, akOrganizer, akTeam}) {
        SCOPED_TRACE(kind);
        QMainWindow window;
        CommandSet commands(kind);
        BuildMenuBar(*window.menuBar(), commands, {});
        QAction* restore = commands.Action(CommandId::RestoreBackup);
        // The two expectations are opposites, so the action must be in exactly one of the two
        // menus for each kind.
        EXPECT_EQ(TopMenu(*window.menuBar(), "MenuFile")->actions().contains(restore), kind != akSingleUser);
        EXPECT_EQ(TopMenu(*window.menuBar(), "MenuTools")->actions().contains(restore), kind == akSingleUser);
    }
}

TEST(MenuLayout, TheEditMenuStandsBetweenFileAndViewWithUndoRedoCopyPasteAndFind) {
    QMainWindow window;
    CommandSet commands(akOrganizer);
    BuildMenuBar(*window.menuBar(), commands, {});
    const QList<QAction*> tops = window.menuBar()->actions();
    // Guards the three index accesses below.
    ASSERT_GE(tops.size(), 3);
    EXPECT_EQ(tops[0]->menu()->objectName(), QStringLiteral("MenuFile"));
    EXPECT_EQ(tops[1]->menu()->objectName(), QStringLiteral("MenuEdit"));
    EXPECT_EQ(tops[2]->menu()->objectName(), QStringLiteral("MenuView"));
    const QList<QAction*> edit = tops[1]->menu()->actions();
    for (const CommandId id : {CommandId::Undo, CommandId::Redo, CommandId::TaskViewCopyTasks,
                               CommandId::TaskViewPasteTasks, CommandId::FindTasks}) {
        EXPECT_TRUE(edit.contains(commands.Action(id))) << CommandIndex(id);
        // Being in the Edit menu is not enough: the same action must not also be listed under
        // Tasks.
        EXPECT_FALSE(TopMenu(*window.menuBar(), "MenuTasks")->actions().contains(commands.Action(id)))
            << CommandIndex(id);
    }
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
        // An empty icon name means the entry has no icon. For any other name, a null icon means
        // nothing is drawn for it.
        if (entry.icon[0] != '\0') {
            EXPECT_FALSE(CommandIcon(entry.icon).isNull()) << entry.name << ": " << entry.icon;
        }
    }
}

} // namespace
} // namespace listora::test
