/*
 * Checks the tray icon without minimising a real window: the tests call WentToTray and emit the
 * menu's signal themselves, then read the stored hint count and the state of the menu's actions.
 */
#include "ui/platform/tray_icon.h"

#include "app/settings.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

TEST(TrayIcon, TheHintCountGoesDownToZeroAndStaysThere) {
    TempDir dir;
    const std::string placement = dir.File("TFrmMain.dsk");
    TrayIcon tray(QStringLiteral("Listora"), QIcon(), placement, {}, [] { return true; });
    EXPECT_EQ(tray.HintCount(), 5);
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        tray.WentToTray();
        // Reads the file afresh after each call, so the count has to be saved at once; the default
        // of -1 can't be mistaken for a real count.
        counts.push_back(TSettings(placement).ReadValue("Tray", "HintCount", -1));
    }
    // The balloon shows while the count stays above 0: the first four times.
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0, 0}));
}

TEST(TrayIcon, TheMenuOffersMinimiseOrRestoreByTheWindowsVisibility) {
    TempDir dir;
    bool visible = true;
    QAction exit(QStringLiteral("E&xit"));
    TrayIcon::Commands commands;
    commands.exit = &exit;
    // The callback reads visible by reference, so changing the variable and emitting aboutToShow
    // again is enough to swap the enabled action.
    TrayIcon tray(QStringLiteral("Listora"), QIcon(), dir.File("TFrmMain.dsk"), commands, [&] { return visible; });
    Q_EMIT tray.Menu()->aboutToShow();
    EXPECT_TRUE(tray.MinimizeAction()->isEnabled());
    EXPECT_FALSE(tray.RestoreAction()->isEnabled());
    visible = false;
    Q_EMIT tray.Menu()->aboutToShow();
    EXPECT_FALSE(tray.MinimizeAction()->isEnabled());
    EXPECT_TRUE(tray.RestoreAction()->isEnabled());
    EXPECT_TRUE(tray.Menu()->actions().contains(&exit));
}

} // namespace
} // namespace listora::test
