// The main window's menus as the user opens them: the Tasks menu, the grid's and the category tree's
// popup menus and the keys of their commands, in each edition, over a started program.

#include "app/application_prop_manager.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "kernel/facade.h"
#include "support/temp_dir.h"
#include "ui/actions/command_set.h"
#include "ui/control/filter_ctrl.h"
#include "ui/models/filter_data_objects.h"
#include "ui/control/task_view_controller.h"
#include "ui/dialogs/option_controls.h"
#include "ui/shell/main_window.h"
#include "ui/shell/command_module.h"
#include "ui/shell/core_module.h"
#include "ui/shell/filter_find_module.h"
#include "ui/shell/task_module.h"
#include "ui/views/filter_bar/check_list_filter_editor.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

// A started program of one edition over an empty database, its folders in a temporary folder.
class StartedProgram {
public:
    // Sets up the folders and the environment, then creates the module, starts it, shows the
    // window and refreshes the commands. Each step needs the one before it; a test gets a program
    // whose menus can be opened at once.
    explicit StartedProgram(int kind) {
        // The edition number is the index: 0 is Listora, 1 Planora and 2 Teamora. Tests that loop
        // over the numbers rely on this order.
        static const char* const kEditions[] = {"listora", "planora", "teamora"};
        const std::string edition = kEditions[kind];
        const fs::path root = m_dir.Path();
        // These variables belong to the whole process, so the destructor removes them again;
        // otherwise the next program in the same run would inherit paths into a deleted folder.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
        // The lookup answers for the data folder and the home folder and gives an empty string for
        // other names, so the folders do not depend on the machine running the test. It holds its
        // own copy of the root path, so it does not depend on this constructor's local variable.
        m_module = std::make_unique<Tdm>(
            kind, ProgramFolders::ForEdition(edition, root / "bin" / edition, [root](const char* name) {
                const std::string variable(name);
                if (variable == "XDG_DATA_HOME") {
                    return (root / "data").string();
                }
                return variable == "HOME" ? root.string() : std::string();
            }));
        const fs::path database = root / "tasks.tqdb";
        // Opening and closing the stream leaves an empty file behind, which the editions with
        // database files then open.
        std::ofstream(database).close();
        // Listora gets no path, as it keeps one database of its own; the others are started with
        // the file just created.
        EXPECT_TRUE(m_module->Start(kind == 0 ? std::string() : database.string()));
        // No tip window in front of the main window when it is activated.
        m_module->Core().Settings().SetShowTipsAtStartup(false);
        Window().show();
        // Brings the commands' enabled states up to date before a test reads them.
        m_module->Core().Commands().UpdateAll();
    }

    // Shuts the program down while its folder and environment are still there; the members are
    // destroyed after this body.
    ~StartedProgram() {
        m_module->Shutdown();
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    // A task in the first category, focused in the grid.
    ITMTask* AddFocusedTask(const char* name) const {
        // The name and the category are set before the task is announced, so listeners see it
        // complete, and focus comes last because the grid has to know the task first. There must
        // be at least one category under the root.
        ITMTaskManager& tasks = *Kernel().GetTaskManager();
        ITMTask* task = tasks.CreateTask();
        task->SetName(name);
        task->SetCategory(Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
        tasks.NotifyTaskAdded(task);
        m_module->Tasks().Grid().SetFocusedTask(task);
        return task;
    }

    Tdm& Module() const { return *m_module; }
    TTMFacade& Kernel() const { return m_module->Core().Kernel(); }
    TFrmMain& Window() const { return *m_module->MainWindow(); }

    // Searches all levels below the given widget and returns null when there is no such menu, so
    // callers check the result first. Starting from the menu bar or from the window decides which
    // part is searched.
    QMenu* Menu(const QWidget& under, const char* objectName) const {
        return under.findChild<QMenu*>(QLatin1StringView(objectName));
    }

    // The entries of the menu as the user sees it right after it opened (hidden entries left out; a
    // submenu's entry reads as its caption), with whether each is enabled.
    static std::vector<std::pair<QString, bool>> Opened(QMenu& menu) {
        // Emitting the signal by hand runs what the menu does just before it opens, without
        // putting a popup on the screen. Entries made at that moment are therefore present for the
        // loop.
        Q_EMIT menu.aboutToShow();
        std::vector<std::pair<QString, bool>> shown;
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator() && action->isVisible()) {
                // The icon text stands in for the caption because Qt derives it from the text
                // without the mnemonic ampersand, unless one was set: "&Export" reads "Export",
                // and a doubled ampersand reads as one.
                shown.emplace_back(action->iconText(), action->isEnabled());
            }
        }
        return shown;
    }

    // Three answers: true or false for an entry that is shown, and no value when it is missing or
    // hidden. Each call opens the menu again, so the answer reflects the present state.
    static std::optional<bool> EnabledEntry(QMenu& menu, const QString& caption) {
        for (const auto& [text, enabled] : Opened(menu)) {
            if (text == caption) {
                return enabled;
            }
        }
        return std::nullopt;
    }

private:
    // Declared before the module so that it is destroyed after it; the program's files stay in
    // place until the program is gone.
    TempDir m_dir;
    std::unique_ptr<Tdm> m_module;
};

TEST(WindowMenus, TaskSubmenusShowInTheTasksMenuAndTheGridMenuEnabledWithAFocusedTask) {
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        // A new program for each edition, so no task or focus carries over from the round before.
        StartedProgram program(kind);
        QMenu* tasksMenu = program.Menu(*program.Window().menuBar(), "MenuTasks");
        QMenu* popup = program.Menu(program.Window(), "TaskGridPopupMenu");
        ASSERT_NE(tasksMenu, nullptr);
        ASSERT_NE(popup, nullptr);
        const char* const submenus[] = {"Change Status", "Change Category", "Set Due Date for selected tasks"};
        for (QMenu* menu : {tasksMenu, popup}) {
            for (const char* caption : submenus) {
                // Comparing with false is stricter than negating: a missing entry has no value,
                // which is not equal to false, so it fails here instead of passing as disabled.
                EXPECT_EQ(StartedProgram::EnabledEntry(*menu, QLatin1StringView(caption)), false)
                    << caption << " without a task, in " << menu->objectName().toStdString();
            }
        }
        ITMTask* task = program.AddFocusedTask("Write report");
        // Focusing the task is followed by an update, so the enabled states read next belong to
        // the new focus.
        program.Module().Core().Commands().UpdateAll();
        for (QMenu* menu : {tasksMenu, popup}) {
            for (const char* caption : submenus) {
                EXPECT_EQ(StartedProgram::EnabledEntry(*menu, QLatin1StringView(caption)), true)
                    << caption << " with a focused task, in " << menu->objectName().toStdString();
            }
        }
        // Opened, the submenu acts on the focused task.
        QMenu* status = program.Menu(program.Window(), "MenuChangeStatus");
        ASSERT_NE(status, nullptr);
        // Also prepares the loop below: asking for the entry emits the menu's opening signal, so
        // the status actions are up to date when one is triggered.
        ASSERT_EQ(StartedProgram::EnabledEntry(*status, QStringLiteral("Waiting")), true);
        for (QAction* action : status->actions()) {
            if (action->iconText() == QStringLiteral("Waiting")) {
                action->trigger();
            }
        }
        EXPECT_EQ(task->GetStatus(), tsWaiting);
    }
}

TEST(WindowMenus, RecentFilesShowInTheFileMenuOfTheEditionsWithDatabaseFilesEnabledWithAHistory) {
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        StartedProgram program(kind);
        QMenu* file = program.Menu(*program.Window().menuBar(), "MenuFile");
        ASSERT_NE(file, nullptr);
        // The entry is expected to be enabled because of this history, so the condition is
        // asserted before the menu is read.
        ASSERT_FALSE(program.Module().Core().Settings().FileHistory().empty()) << "the database opened at the start";
        EXPECT_EQ(StartedProgram::EnabledEntry(*file, QStringLiteral("Recent Files")), true);
    }
    StartedProgram single(0);
    // No value means that the entry is not shown at all, which differs from being shown but
    // disabled.
    EXPECT_EQ(StartedProgram::EnabledEntry(*single.Menu(*single.Window().menuBar(), "MenuFile"),
                                           QStringLiteral("Recent Files")),
              std::nullopt)
        << "Listora keeps one database";
}

TEST(WindowMenus, ThePopupMenusOfferTheFilterPresetsAndTheExportsOfTheirEdition) {
    struct Case {
        const char* menu;    // object name of the popup menu or submenu
        const char* under;   // where it is found: "window" or "tree"
        const char* caption; // the entry looked for
        bool inSingleUser;   // shown in Listora; the other editions show every entry
    };
    const Case cases[] = {
        {"TaskGridPopupMenu", "window", "Filter Presets", true},
        {"TaskGridPopupMenu", "window", "Export", false},
        {"MenuTaskFilter", "window", "Filter Presets", true},
    };
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        StartedProgram program(kind);
        for (const Case& c : cases) {
            QMenu* menu = program.Menu(program.Window(), c.menu);
            ASSERT_NE(menu, nullptr) << c.menu;
            // Looks at presence and not at the enabled state. For "Export" the expected value is
            // false with kind 0 and true with kinds 1 and 2; for "Filter Presets" it is true in
            // all three.
            EXPECT_EQ(StartedProgram::EnabledEntry(*menu, QLatin1StringView(c.caption)).has_value(),
                      kind > 0 || c.inSingleUser)
                << c.caption << " in " << c.menu;
        }
        // The category tree's menu is made of the tree's actions.
        auto* tree = program.Window().Panels().categories->findChild<QTreeView*>(QStringLiteral("CategoryTree"));
        ASSERT_NE(tree, nullptr);
        bool exportShown = false;
        // Goes through the actions directly, as there is no menu object to open here, and asks for
        // visibility because an action can be in the list and still be hidden.
        for (QAction* action : tree->actions()) {
            exportShown =
                exportShown || (action->isVisible() && action->iconText() == QStringLiteral("Export Category"));
        }
        EXPECT_EQ(exportShown, kind > 0);
        if (kind > 0) {
            QMenu* exports = program.Menu(*tree, "MenuCategoryTreeExport");
            ASSERT_NE(exports, nullptr);
            // Compares captions, order and enabled states in one go, so an added, moved or
            // disabled export fails the test.
            EXPECT_EQ(StartedProgram::Opened(*exports),
                      (std::vector<std::pair<QString, bool>>{{QStringLiteral("Export View To Excel"), true},
                                                             {QStringLiteral("Export View To HTML"), true},
                                                             {QStringLiteral("Export View To Text"), true}}));
        }
    }
}

TEST(WindowMenus, TheFilterPresetsSubmenuListsThePresetsAndPickingOneAppliesIt) {
    StartedProgram program(0);
    TTMFilterCtrl& filters = program.Module().Filters().Controller();
    ITMFilterManager& manager = *program.Kernel().GetFilterManager();
    QMenu* presets = program.Menu(program.Window(), "MenuFilterPresets");
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(StartedProgram::EnabledEntry(*program.Menu(program.Window(), "MenuTaskFilter"),
                                           QStringLiteral("Filter Presets")),
              false)
        << "nothing to pick before a preset is saved";

    // The preset is saved from a filter that is in effect, and the filter is then cleared. Without
    // the clearing, the last check would hold before the preset was picked.
    filters.SetCompletion(1);
    manager.SaveAsPreset("Done & dusted");
    filters.SetCompletion(0);
    filters.ClearFilter();
    program.Module().Core().Commands().UpdateAll();
    ASSERT_TRUE(manager.GetWorkItem()->IsEmpty());
    EXPECT_EQ(StartedProgram::EnabledEntry(*program.Menu(program.Window(), "MenuTaskFilter"),
                                           QStringLiteral("Filter Presets")),
              true);
    // Opening the submenu fills it with the saved presets; the trigger below relies on that and on
    // the single entry asserted next.
    const auto shown = StartedProgram::Opened(*presets);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].first, QStringLiteral("Done & dusted")) << "the name's \"&\" is shown, not a mnemonic";
    presets->actions().front()->trigger();
    // The filter was empty a moment ago, so being equal to the saved preset shows that the trigger
    // applied it.
    EXPECT_TRUE(manager.GetWorkItem()->IsEqual(manager.GetPreset(0)));
}

TEST(WindowMenus, AnAmpersandInDataShowsAsItselfInMenusAndCheckLists) {
    StartedProgram program(0);
    bool created = false;
    ITMCategoryManager& categories = *program.Kernel().GetCategoryManager();
    // The flag is filled in by the inner call and asserted below, so the test knows that the
    // category is new and did not exist under that name.
    categories.NotifyCategoryAdded(categories.FindOrCreateByName("R&D", created));
    ASSERT_TRUE(created);
    // Changing the category needs a focused task, as the first test shows, so one is added before
    // that submenu is opened.
    program.AddFocusedTask("Write report");
    struct Case {
        QMenu* menu;
        const char* entry; // as the user reads it
    };
    const Case cases[] = {
        {program.Window().TaskColumnsMenu(), "Due Date&Time"}, // View > Tasks List Columns, and Columns...
        {program.Menu(program.Window(), "MenuChangeCategory"), "R&D"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.menu, nullptr) << c.entry;
        // A single ampersand in the action's text would be taken for a mnemonic and "R&D" would
        // read "RD", so finding the entry shows that the name was escaped.
        EXPECT_TRUE(StartedProgram::EnabledEntry(*c.menu, QLatin1StringView(c.entry)).has_value())
            << c.entry << " in " << c.menu->objectName().toStdString();
    }

    // The check list of a list row in the filters bar (resource names, in the team edition).
    CheckListFilterEditor editor;
    // The editor is loaded by hand because this program runs the single-user edition, while
    // resource names belong to the team one.
    TTMArrayFilterDataObject list;
    list.Entries = {{"{1}", "Smith & Sons"}, {"{2}", "Ann"}};
    editor.Load(list);
    QStringList shown;
    for (const QCheckBox* box : editor.findChildren<QCheckBox*>()) {
        // Takes the mnemonic marks off the box's text, which leaves what the user reads; an
        // unescaped name would lose its ampersand here.
        shown << WithoutMnemonic(box->text());
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Smith & Sons"))) << shown.join(QLatin1Char('|')).toStdString();
}

TEST(WindowMenus, CtrlF9ClearsTheFilterWhereverTheFocusIsInTheWindow) {
    StartedProgram program(0);
    TFrmMain& window = program.Window();
    window.activateWindow();
    // Shortcuts and focus need an active window, so the test stops here if the platform does not
    // activate it in time.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ITMFilterItem& work = *program.Kernel().GetFilterManager()->GetWorkItem();
    // One widget from each area: the task grid, the category tree and the filters panel. Two are
    // looked up or reached through docks and may be null, hence the check in the loop.
    QWidget* const focuses[] = {window.TaskGrid(),
                                window.Panels().categories->findChild<QTreeView*>(QStringLiteral("CategoryTree")),
                                window.Panels().filters->widget()};
    for (QWidget* focus : focuses) {
        ASSERT_NE(focus, nullptr);
        SCOPED_TRACE(focus->objectName().toStdString());
        // Set again in each round, because the key press of the round before has emptied the
        // filter.
        program.Module().Filters().Controller().SetCompletion(1);
        program.Module().Core().Commands().UpdateAll();
        // Without this, a filter that was empty from the start would let the check after the key
        // press pass for nothing.
        ASSERT_FALSE(work.IsEmpty());
        focus->setFocus();
        // The key goes to the focused widget and not to the window, so the test fails if that
        // widget keeps the key for itself.
        QTest::keyClick(focus, Qt::Key_F9, Qt::ControlModifier);
        EXPECT_TRUE(work.IsEmpty());
    }
}

} // namespace
} // namespace listora::test
