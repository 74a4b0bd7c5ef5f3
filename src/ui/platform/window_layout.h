#pragma once

#include "ui/platform/program_folders.h"

#include <QRect>

#include <vector>

class QMainWindow;
class QScreen;

namespace listora {

// Keeps the main window's place, size and state ("TFrmMain.dsk"), its toolbars and panels (the bar and
// dock layout files) and the layout version ("ver.dsk"). Damaged files or files of another layout
// version give the designed layout; a stored place that no screen shows is not used.
class WindowLayout {
public:
    static constexpr int kLayoutVersion = 29;
    static constexpr int kStateVersion = 1;

    WindowLayout(const ProgramFolders& folders, QMainWindow& window);

    // Reads the stored layout version and writes the current one; true when they were the same.
    bool ReadAndStampVersion();
    // Restores place and state, then (when the version matched) toolbars and panels; a new layout version
    // maximises the window and saves that placement.
    void Restore(bool versionMatched);
    // Writes place and state, and the toolbar and panel layout. Failures are ignored: a layout is not
    // worth a message. maximized is the state the window is shown in, which a window away in the tray
    // or minimised may no longer report itself.
    void Save(bool maximized);

    // The stored rectangle when some screen shows enough of it to grab the window, else none.
    static bool IsOnSomeScreen(const QRect& rect, const std::vector<QRect>& screens);
    // The same against the screens there are now.
    static bool IsOnScreen(const QRect& rect);

private:
    void SavePlacement(bool maximized);
    bool RestorePlacement();
    void RestoreBars();

    ProgramFolders m_folders;
    QMainWindow& m_window;
};

} // namespace listora
