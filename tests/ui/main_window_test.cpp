#include "ui/shell/main_window.h"

#include "app/application_prop_manager.h"
#include "app/settings.h"
#include "core/clock.h"
#include "core/ports/prompter.h"
#include "kernel/facade.h"
#include "support/temp_dir.h"
#include "ui/actions/command_set.h"
#include "ui/platform/program_folders.h"
#include "ui/platform/window_layout.h"
#include "command_names.h"
#include "ui/models/model_signals.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

// A main window of one edition over an empty kernel, with its files in a temporary folder.
class MainWindowFixture {
public:
    explicit MainWindowFixture(int kind, const fs::path& root)
        : folders(ProgramFolders::ForEdition(
              "listora", root / "bin" / "listora",
              [root](const char* name) { return std::string(name) == "HOME" ? root.string() : std::string(); })),
          settings(static_cast<TApplicationKind>(kind), folders.SettingsFilePath().string()),
          kernel(clock, prompter, {}, static_cast<TApplicationKind>(kind)),
          commands(static_cast<TApplicationKind>(kind)) {
        folders.CreateFolders();
        TFrmMain::Services services;
        services.commands = &commands;
        services.kernel = &kernel;
        services.modelSignals = &modelSignals;
        services.settings = &settings;
        services.folders = &folders;
        services.productName = QStringLiteral("Listora");
        window = std::make_unique<TFrmMain>(services);
    }

    ProgramFolders folders;
    TTMApplicationPropManager settings;
    SystemClock clock;
    SilentPrompter prompter;
    TTMFacade kernel;
    ModelSignals modelSignals{kernel};
    CommandSet commands;
    // Declared last so that it is destroyed first, while the services it was given pointers to
    // still exist.
    std::unique_ptr<TFrmMain> window;
};

TEST(WindowLayout, AStoredPlaceIsUsedOnlyWhenAScreenShowsItsTitleBand) {
    const std::vector<QRect> screens{QRect(0, 0, 1280, 1024)};
    struct Case {
        QRect rect;
        bool shown;
    };
    const Case cases[] = {
        {QRect(100, 100, 800, 600), true},
        {QRect(1200, 100, 800, 600), false},  // only 80 pixels of the title band on the screen
        {QRect(-700, 100, 800, 600), true},   // hangs off the left edge, still grabbable
        {QRect(100, -100, 800, 600), false},  // title band above the screen
        {QRect(5000, 5000, 800, 600), false}, // a monitor that is gone
        {QRect(100, 100, 40, 30), false},     // damaged size
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowLayout::IsOnSomeScreen(c.rect, screens), c.shown)
            << c.rect.x() << "," << c.rect.y() << " " << c.rect.width() << "x" << c.rect.height();
    }
}

TEST(MainWindow, TheFirstStartOfALayoutVersionMaximisesAndLaterStartsRestoreBarsAndPanels) {
    TempDir dir;
    {
        // The block destroys the first window before the second is made, so the bars and panels
        // can come back from the files alone.
        MainWindowFixture first(0, dir.Path());
        first.window->RestoreLayout();
        EXPECT_TRUE(first.window->windowState() & Qt::WindowMaximized);
        // The first start stores layout version 29; the second start finds that number and
        // restores the saved state instead of maximising.
        EXPECT_EQ(TSettings(first.folders.LayoutVersionPath().string()).ReadValue("Version", "Value", 0), 29);
        first.window->show();
        first.window->findChild<QToolBar*>(QStringLiteral("ToolBarTasks"))->hide();
        first.window->Panels().filters->hide();
        first.window->SaveLayout();
        EXPECT_TRUE(fs::exists(first.folders.BarLayoutPath()));
        EXPECT_TRUE(fs::exists(first.folders.DockLayoutPath()));
        EXPECT_TRUE(fs::exists(first.folders.PlacementPath("TFrmMain")));
    }
    MainWindowFixture second(0, dir.Path());
    second.window->RestoreLayout();
    // isVisible is false for any child of a window that is not shown, so without this the two
    // checks for hidden widgets would prove nothing.
    second.window->show();
    EXPECT_FALSE(second.window->findChild<QToolBar*>(QStringLiteral("ToolBarTasks"))->isVisible());
    EXPECT_FALSE(second.window->Panels().filters->isVisible());
    // The categories panel was left open, which shows that the restore hides the chosen panels and
    // not all of them.
    EXPECT_TRUE(second.window->Panels().categories->isVisible());
}

TEST(MainWindow, DamagedLayoutFilesGiveTheDesignedLayout) {
    TempDir dir;
    MainWindowFixture probe(0, dir.Path());
    for (const fs::path& file :
         {probe.folders.BarLayoutPath(), probe.folders.DockLayoutPath(), probe.folders.PlacementPath("TFrmMain")}) {
        std::ofstream(file) << "[Layout]\nState=%%%not base64\n[Placement]\nWidth=-5\nLeft=99999999999\n";
    }
    std::ofstream(probe.folders.LayoutVersionPath()) << "[Version]\nValue=29\n";
    MainWindowFixture window(0, dir.Path());
    window.window->RestoreLayout();
    window.window->show();
    EXPECT_TRUE(window.window->Panels().categories->isVisible());
    EXPECT_TRUE(window.window->findChild<QToolBar*>(QStringLiteral("ToolBarTasks"))->isVisible());
}

TEST(MainWindow, WithoutANotificationAreaMinimiseToTrayKeepsTheWindowReachable) {
    TempDir dir;
    MainWindowFixture fixture(0, dir.Path());
    fixture.window->show();
    fixture.window->MinimizeToTray();
    // Qt reports a minimised window as visible and a hidden one as not, so this tells the two
    // apart.
    EXPECT_TRUE(fixture.window->isVisible()) << "offscreen has no tray: the window must only be minimised";
    fixture.window->RestoreFromTray();
    EXPECT_FALSE(fixture.window->isMinimized());
}

// Back from the tray (Ctrl+Alt+S, the tray menu, a second start) the window has the state it was left in,
// also when the state was lost while it was away, as a window manager forgets it for a hidden window; the
// placement saved meanwhile keeps that state for the next start.
TEST(MainWindow, RestoringFromTheTrayBringsBackTheStateTheWindowWasLeftIn) {
    struct Case {
        const char* name;
        Qt::WindowStates state;
        bool lostWhileAway;
    };
    const Case cases[] = {
        {"normal", Qt::WindowNoState, false},
        {"maximised", Qt::WindowMaximized, false},
        {"maximised, forgotten while away", Qt::WindowMaximized, true},
        {"full screen", Qt::WindowFullScreen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        MainWindowFixture fixture(0, dir.Path());
        TFrmMain& window = *fixture.window;
        window.setWindowState(c.state);
        window.show();
        for (int away = 0; away < 2; ++away) {
            window.MinimizeToTray();
            if (c.lostWhileAway) {
                window.setWindowState(Qt::WindowMinimized);
            }
            // As the shutdown of a program away in the tray saves it: the state it will be shown in.
            window.SaveLayout();
            EXPECT_EQ(TSettings(fixture.folders.PlacementPath("TFrmMain").string())
                          .ReadValue("Placement", "Maximized", false),
                      c.state == Qt::WindowMaximized);
            window.RestoreFromTray();
            EXPECT_FALSE(window.isMinimized());
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), c.state);
        }
    }
}

// Started in the tray, the window first shows in the placement it was given (the first start maximises).
TEST(MainWindow, AWindowStartedInTheTrayShowsMaximisedAsItsPlacementSays) {
    TempDir dir;
    MainWindowFixture fixture(0, dir.Path());
    fixture.window->RestoreLayout();
    fixture.window->MinimizeToTray();
    fixture.window->RestoreFromTray();
    EXPECT_TRUE(fixture.window->isVisible());
    EXPECT_TRUE(fixture.window->isMaximized());
}

// RestoreApplication and MinimizeApplication work as a pair: the first notes whether the window
// was away, and the second puts it away again only in that case. The three rounds start from a
// window not yet shown, a minimised one and one in front of the user.
TEST(MainWindow, AReminderBringsBackOnlyAWindowThatWasAway) {
    TempDir dir;
    MainWindowFixture fixture(0, dir.Path());
    TFrmMain& window = *fixture.window;
    // Started away: shown for the reminder, then away again (minimised, as offscreen has no tray).
    window.RestoreApplication();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    window.MinimizeApplication();
    EXPECT_TRUE(window.isMinimized());

    window.RestoreApplication();
    EXPECT_FALSE(window.isMinimized());
    window.MinimizeApplication();
    EXPECT_TRUE(window.isMinimized());

    // In front of the user: the reminder leaves it there.
    window.RestoreFromTray();
    window.RestoreApplication();
    window.MinimizeApplication();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
}

TEST(MainWindow, EditionsShowTheirOwnPanelsAndLevels) {
    TempDir dir;
    // Separate folders keep the settings and layout files of the two editions apart.
    MainWindowFixture single(0, dir.Path() / "a");
    MainWindowFixture team(2, dir.Path() / "b");
    EXPECT_EQ(single.window->Panels().resourceAssignment, nullptr);
    ASSERT_NE(team.window->Panels().resourceAssignment, nullptr);
    QStringList panelEntries;
    for (QAction* action : team.window->PanelsMenu()->actions()) {
        panelEntries << action->text();
    }
    // Compares the whole list, so the order of the entries counts as well as their texts.
    EXPECT_EQ(panelEntries, (QStringList{QStringLiteral("Navigation Bar"), QStringLiteral("Note"),
                                         QStringLiteral("Categories Bar"), QStringLiteral("Filters Bar"),
                                         QStringLiteral("Search result"), QStringLiteral("Resource Assignment Bar")}));
    QMenu* view = team.window->findChild<QMenu*>(QStringLiteral("MenuView"));
    ASSERT_NE(view, nullptr);
    for (const char* submenu : {"MenuToolbars", "MenuPanels"}) {
        QMenu* menu = team.window->findChild<QMenu*>(QLatin1StringView(submenu));
        ASSERT_NE(menu, nullptr) << submenu;
        // A submenu is shown in its parent through its menuAction, so hiding that action would
        // remove the entry even though the QMenu exists.
        EXPECT_TRUE(menu->menuAction()->isVisible()) << submenu << " must be offered in the View menu";
    }
    team.window->ShowResourceList();
    EXPECT_FALSE(team.window->IsTaskListShown());
    single.window->ShowResourceList();
    EXPECT_TRUE(single.window->IsTaskListShown()) << "the single-user edition has no resource level";
}

TEST(MainWindow, F6AndShiftF6MoveTheFocusRoundThePanelsPassingHiddenOnes) {
    TempDir dir;
    MainWindowFixture f(0, dir.Path());
    const DockPanels& panels = f.window->Panels();
    // Each panel with a control that takes the focus, named after it.
    for (auto [panel, name] : {std::pair{panels.categories, "categories"}, std::pair{panels.filters, "filters"},
                               std::pair{panels.note, "note"}}) {
        auto* control = new QLineEdit;
        control->setObjectName(QString::fromLatin1(name));
        panel->setWidget(control);
        panel->show();
    }
    f.window->show();
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    panels.categories->widget()->setFocus();
    const auto press = [](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, modifiers);
        return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
    };
    EXPECT_EQ(press({}), QStringLiteral("filters"));
    EXPECT_EQ(press({}), QStringLiteral("note"));
    // The grid's place holds no control here: the ring goes on past it.
    EXPECT_EQ(press({}), QStringLiteral("categories"));
    EXPECT_EQ(press(Qt::ShiftModifier), QStringLiteral("note"));
    panels.filters->hide();
    EXPECT_EQ(press(Qt::ShiftModifier), QStringLiteral("categories"));
    EXPECT_EQ(press(Qt::ShiftModifier), QStringLiteral("note")) << "a hidden panel is passed over";
}

TEST(MainWindow, TheNavigationBarShowsOnlyTheCommandsTheEditionOffers) {
    struct Case {
        CommandId command;
        bool inSingleUser;
    };
    const Case cases[] = {
        {CommandId::NewDatabase, false}, {CommandId::OpenDatabase, false}, {CommandId::SaveDatabase, false},
        {CommandId::Print, true},        {CommandId::NewTask, true},       {CommandId::AddSubCategory, false},
    };
    TempDir dir;
    for (const int kind : {0, 1}) {
        MainWindowFixture fixture(kind, dir.Path() / std::to_string(kind));
        fixture.commands.UpdateAll();
        QWidget* bar = fixture.window->Panels().navigation->widget();
        ASSERT_NE(bar, nullptr);
        for (const Case& c : cases) {
            const QAction* action = fixture.commands.Action(c.command);
            int shown = 0;
            for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
                shown += button->defaultAction() == action && !button->isHidden() ? 1 : 0;
            }
            EXPECT_EQ(shown, kind > 0 || c.inSingleUser ? 1 : 0) << c.command << " in edition " << kind;
        }
    }
}

} // namespace
} // namespace listora::test
