#include "ui/platform/window_layout.h"

#include "app/settings.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <exception>
#include <filesystem>

namespace listora {

namespace {

constexpr const char* kPlacement = "Placement";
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
        TSettings(PathText(path)).WriteValue("Layout", "State", state.toBase64().toStdString());
    } catch (const std::exception&) {
    }
}

QByteArray ReadState(const std::filesystem::path& path) {
    const std::string text = TSettings(PathText(path)).ReadValue("Layout", "State", std::string());
    return QByteArray::fromBase64(QByteArray::fromStdString(text));
}

} // namespace

WindowLayout::WindowLayout(const ProgramFolders& folders, QMainWindow& window) : m_folders(folders), m_window(window) {}

bool WindowLayout::ReadAndStampVersion() {
    TSettings file(PathText(m_folders.LayoutVersionPath()));
    const int stored = file.ReadValue("Version", "Value", 0);
    try {
        file.WriteValue("Version", "Value", kLayoutVersion);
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
    const TSettings file(PathText(m_folders.PlacementPath("TFrmMain")));
    const QRect rect(file.ReadValue(kPlacement, "Left", 0), file.ReadValue(kPlacement, "Top", 0),
                     file.ReadValue(kPlacement, "Width", 0), file.ReadValue(kPlacement, "Height", 0));
    if (!IsOnSomeScreen(rect, ScreenRects())) {
        return false;
    }
    m_window.setGeometry(rect);
    if (file.ReadValue(kPlacement, "Maximized", false)) {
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
        TSettings file(PathText(m_folders.PlacementPath("TFrmMain")));
        file.BeginUpdate();
        file.WriteValue(kPlacement, "Left", rect.left());
        file.WriteValue(kPlacement, "Top", rect.top());
        file.WriteValue(kPlacement, "Width", rect.width());
        file.WriteValue(kPlacement, "Height", rect.height());
        file.WriteValue(kPlacement, "Maximized", maximized);
        file.EndUpdate();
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
