#include "ui/platform/window_layout.h"

#include "app/layout_files.h"
#include "app/settings.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <exception>
#include <filesystem>

namespace listora {

namespace {

constexpr int kMinimumSide = 150;
// At least this much of the window's top band must be on a screen to be grabbed.
constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 30;

std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

std::vector<QRect> ScreenRects() {
    std::vector<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        rects.push_back(screen->availableGeometry());
    }
    return rects;
}

void WriteState(const std::filesystem::path& path, const QByteArray& state) {
    try {
        SettingsTable layout(LayoutStateFile::kTable);
        layout.Set(LayoutStateFile::kState, state.toBase64().toStdString());
        TSettings file(PathText(path));
        layout.Write(file);
    } catch (const std::exception&) {
    }
}

QByteArray ReadState(const std::filesystem::path& path) {
    TSettings file(PathText(path));
    SettingsTable layout(LayoutStateFile::kTable);
    layout.Read(file);
    return QByteArray::fromBase64(QByteArray::fromStdString(layout.Text(LayoutStateFile::kState)));
}

} // namespace

WindowLayout::WindowLayout(const ProgramFolders& folders, QMainWindow& window) : m_folders(folders), m_window(window) {}

bool WindowLayout::ReadAndStampVersion() {
    TSettings file(PathText(m_folders.LayoutVersionPath()));
    SettingsTable version(LayoutVersionFile::kTable);
    version.Read(file);
    const int stored = version.Int(LayoutVersionFile::kValue);
    try {
        version.Set(LayoutVersionFile::kValue, kLayoutVersion);
        version.Write(file);
    } catch (const std::exception&) {
    }
    return stored == kLayoutVersion;
}

bool WindowLayout::IsOnSomeScreen(const QRect& rect, const std::vector<QRect>& screens) {
    if (rect.width() < kMinimumSide || rect.height() < kMinimumSide) {
        return false;
    }
    const QRect band(rect.left(), rect.top(), rect.width(), kGrabHeight);
    for (const QRect& screen : screens) {
        const QRect shown = band.intersected(screen);
        if (shown.width() >= kGrabWidth && shown.height() >= kGrabHeight / 2) {
            return true;
        }
    }
    return false;
}

bool WindowLayout::IsOnScreen(const QRect& rect) {
    return IsOnSomeScreen(rect, ScreenRects());
}

bool WindowLayout::RestorePlacement() {
    TSettings file(PathText(m_folders.PlacementPath("TFrmMain")));
    SettingsTable place(MainWindowFile::kTable);
    place.Read(file);
    const QRect rect(place.Int(MainWindowFile::kLeft), place.Int(MainWindowFile::kTop),
                     place.Int(MainWindowFile::kWidth), place.Int(MainWindowFile::kHeight));
    if (!IsOnSomeScreen(rect, ScreenRects())) {
        return false;
    }
    m_window.setGeometry(rect);
    if (place.Bool(MainWindowFile::kMaximized)) {
        m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
    }
    return true;
}

void WindowLayout::RestoreBars() {
    // The toolbars from the bar layout, then the panels from the dock layout when there is one.
    const QByteArray bars = ReadState(m_folders.BarLayoutPath());
    if (!bars.isEmpty()) {
        m_window.restoreState(bars, kStateVersion);
    }
    const QByteArray docks = ReadState(m_folders.DockLayoutPath());
    if (!docks.isEmpty()) {
        m_window.restoreState(docks, kStateVersion);
    }
}

void WindowLayout::Restore(bool versionMatched) {
    const bool placed = RestorePlacement();
    if (versionMatched) {
        RestoreBars();
    }
    if (!versionMatched || !placed) {
        m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
        if (!versionMatched) {
            SavePlacement(true);
        }
    }
}

void WindowLayout::SavePlacement(bool maximized) {
    // The normal geometry is what comes back when a maximised window is restored.
    const QRect rect =
        maximized || m_window.isMaximized() || m_window.isMinimized() ? m_window.normalGeometry() : m_window.geometry();
    try {
        SettingsTable place(MainWindowFile::kTable);
        place.Set(MainWindowFile::kLeft, rect.left());
        place.Set(MainWindowFile::kTop, rect.top());
        place.Set(MainWindowFile::kWidth, rect.width());
        place.Set(MainWindowFile::kHeight, rect.height());
        place.Set(MainWindowFile::kMaximized, maximized);
        TSettings file(PathText(m_folders.PlacementPath("TFrmMain")));
        // The tray keeps its own key in this file.
        place.Write(file, nullptr, {},
                    {MainWindowFile::kLeft, MainWindowFile::kTop, MainWindowFile::kWidth, MainWindowFile::kHeight,
                     MainWindowFile::kMaximized});
    } catch (const std::exception&) {
    }
}

void WindowLayout::Save(bool maximized) {
    SavePlacement(maximized);
    const QByteArray state = m_window.saveState(kStateVersion);
    WriteState(m_folders.BarLayoutPath(), state);
    WriteState(m_folders.DockLayoutPath(), state);
}

} // namespace listora
