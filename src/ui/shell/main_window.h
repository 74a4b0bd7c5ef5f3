#pragma once

#include "core/ports/application_presence.h"
#include "core/ports/status_sink.h"
#include "ui/actions/command_id.h"
#include "ui/views/dock_panels.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;

namespace listora {

class TTMApplicationPropManager;
class TTMFacade;

class Clock;
class CommandSet;
class ModelSignals;
class ProgramFolders;
struct BarPlaces;
class ResourceGridView;
class TaskGridView;
class TTMResourceViewController;
class TTMTaskViewController;
class TrayIcon;
class WindowLayout;

// The program's main window: the task list in the middle, the panels around it, the menus, toolbars and
// status bar built from the command set, and the notification-area icon. It assembles and forwards; the
// feature modules and the controllers decide.
class TFrmMain final : public QMainWindow, public StatusSink, public ApplicationPresence {
    Q_OBJECT

public:
    struct Services {
        CommandSet* commands = nullptr;
        TTMFacade* kernel = nullptr;
        // The kernel's notices: the caption follows loads, the commands the end of each update batch.
        ModelSignals* modelSignals = nullptr;
        TTMApplicationPropManager* settings = nullptr;
        const ProgramFolders* folders = nullptr;
        QString productName;
        // The caption: the product name, and the database file in the editions that have several.
        std::function<QString()> caption;
        std::function<void(const std::string& path)> openRecentFile;
        // The task grid's controller; without one the "Tasks list" level stays empty.
        TTMTaskViewController* taskGrid = nullptr;
        // The resources view's controller (team edition); without one the "Resources" level stays empty.
        TTMResourceViewController* resourceView = nullptr;
        // "Today" of the due-date box; the system's without one.
        const Clock* clock = nullptr;
    };

    explicit TFrmMain(const Services& services, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The first panel of the status bar; an empty text clears it.
    void ShowStatusText(const QString& text);
    void Status(const std::string& text) override;
    void UpdateCaption();

    // Restores the placement and layouts (call once, before the window is first shown).
    void RestoreLayout();
    void SaveLayout();

    // The window goes to the notification area (or is minimised when there is none).
    void MinimizeToTray();
    void RestoreFromTray();
    // For a due reminder: shows the window when it is away in the notification area, and afterwards puts
    // it back there; a window the user has in front stays where it is.
    void RestoreApplication() override;
    void MinimizeApplication() override;
    // From anywhere (tray menu, Ctrl+Alt+A): bring the program forward, show the task list, create a task.
    void NewTaskFromAnywhere();
    bool IsTaskListShown() const;
    void ShowTaskList();
    void ShowResourceList();

    TrayIcon* Tray() const { return m_tray; }
    const DockPanels& Panels() const { return m_panels; }
    QMenu* PanelsMenu() const { return m_panelsMenu; }
    QTabWidget* Grid() const { return m_grid; }
    // The "Column Layouts" toolbar's chooser.
    QComboBox* LayoutChooser() const { return m_layoutChooser; }
    // The task grid of the "Tasks list" level (none without a controller), its column chooser ("Tasks List
    // Columns") and its due-date box.
    TaskGridView* TaskGrid() const { return m_taskView; }
    QMenu* TaskColumnsMenu() const { return m_taskColumnsMenu; }
    QMenu* DueDateMenu() const { return m_dueDateMenu; }
    // The resources view of the "Resources" level (team edition with a controller, else none) and its
    // column chooser ("Resource Columns").
    ResourceGridView* ResourceGrid() const { return m_resourceView; }
    QMenu* ResourceColumnsMenu() const { return m_resourceColumnsMenu; }
    // Row height, crossed-out done tasks and the note display, from the view options.
    void ApplyViewOptions();

    void OnAfterLoad();
    void OnEndUpdate();

Q_SIGNALS:
    // The user closed the window (the program then shuts down) or it was activated for the first time.
    void closing();
    void firstActivation();
    void taskListShownChanged();
    // A database has been read (at start-up, or another one opened).
    void databaseLoaded();
    // The window has been shown (at start-up, or back from the notification area) and stands on the screen.
    void shown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildCentralGrid();
    void BuildBars();
    void BuildTray();
    // The grid's due-date box, column chooser and popup menu, which holds the places' submenus too.
    void BuildTaskGridMenus(const BarPlaces& places);
    void BuildResourceLevel();
    void BuildResourceMenus();
    // Runs a command as its menu item would, its enabled state brought up to date first.
    void RunCommand(CommandId id);
    // Keeps the state (maximised, full screen or normal) that restoring from the tray brings back.
    void RememberShownState();

    Services m_services;
    std::unique_ptr<WindowLayout> m_layout;
    QTabWidget* m_grid = nullptr;
    TaskGridView* m_taskView = nullptr;
    QMenu* m_taskColumnsMenu = nullptr;
    QMenu* m_dueDateMenu = nullptr;
    ResourceGridView* m_resourceView = nullptr;
    QMenu* m_resourceColumnsMenu = nullptr;
    DockPanels m_panels;
    QMenu* m_panelsMenu = nullptr;
    QMenu* m_toolbarsMenu = nullptr;
    QLabel* m_statusText = nullptr;
    QComboBox* m_layoutChooser = nullptr;
    TrayIcon* m_tray = nullptr;
    bool m_activatedOnce = false;
    bool m_hiddenInTray = false;
    bool m_restoredForReminder = false;
    Qt::WindowStates m_shownState = Qt::WindowNoState;
};

} // namespace listora
