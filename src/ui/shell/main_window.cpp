/*
 * Builds the main window from the services handed in, then hides, restores and refreshes it as
 * commands, tray signals and model notices arrive. The constructor works in a fixed order: the
 * central grid and the dock panels come first, because the menus and toolbars built next attach to
 * them. Hiding and restoring share three fields: m_shownState holds the state to bring back,
 * m_hiddenInTray marks a window hidden on purpose, and m_restoredForReminder notes that a reminder
 * brought it up. Requests from the grid go through the command set, so they obey the same enabled
 * states as the menus. The end of a load refreshes the caption, and the end of an update batch
 * requests a refresh of the commands.
 */
#include "ui/shell/main_window.h"

#include "app/application_prop_manager.h"
#include "kernel/facade.h"
#include "core/clock.h"
#include "ui/actions/action_hooks.h"
#include "ui/actions/command_set.h"
#include "ui/control/resource_view_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/models/model_signals.h"
#include "ui/platform/display_text.h"
#include "ui/platform/tray_icon.h"
#include "ui/platform/program_folders.h"
#include "ui/platform/window_layout.h"
#include "ui/views/column_layout_chooser.h"
#include "ui/views/combo_box_menu.h"
#include "ui/views/filter_bar/filter_bar.h"
#include "ui/views/grid_style_sheets.h"
#include "ui/views/menu_layout.h"
#include "ui/views/navigation_bar.h"
#include "ui/views/panel_cycle.h"
#include "ui/views/resource_grid_popup_menu.h"
#include "ui/views/resource_grid_view.h"
#include "ui/views/task_grid/task_grid_menus.h"
#include "ui/views/task_grid/task_grid_popup_menu.h"
#include "ui/views/task_grid/task_grid_view.h"
#include "ui/views/task_submenus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWindowStateChangeEvent>

namespace listora {

namespace {
// The constructor sets this size, so it holds until RestoreLayout has a chance to apply a stored
// placement.
constexpr int kDefaultWidth = 1100;
constexpr int kDefaultHeight = 720;
} // namespace

// The struct is copied but what its pointers refer to is not owned, so those objects must outlive
// the window. commands, kernel, settings and folders are used without a null check; taskGrid,
// resourceView and clock may be null, and caption may be empty.
TFrmMain::TFrmMain(const Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_layout(std::make_unique<WindowLayout>(*services.folders, *this)) {
    setObjectName(QStringLiteral("FrmMain"));
    setAccessibleName(services.productName);
    setWindowTitle(services.productName);
    setWindowIcon(QApplication::windowIcon());
    resize(kDefaultWidth, kDefaultHeight);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    // Sets m_taskView and m_resourceView, which BuildBars needs: while they are null, the menus
    // belonging to the grids are skipped.
    BuildCentralGrid();
    const bool team = services.commands->ApplicationKind() == akTeam;
    m_panels = CreateDockPanels(*this, team);
    m_panels.navigation->setWidget(CreateNavigationBar(*services.commands, team, m_panels.navigation));
    BuildBars();
    m_statusText = new QLabel(this);
    m_statusText->setAccessibleName(QStringLiteral("Status"));
    statusBar()->addWidget(m_statusText, 1);
    BuildTray();
    connect(services.modelSignals, &ModelSignals::afterLoad, this, &TFrmMain::OnAfterLoad);
    connect(services.modelSignals, &ModelSignals::updateEnded, this, &TFrmMain::OnEndUpdate);
    // Needs the grid view made above; the same method can be called again whenever the options
    // change.
    ApplyViewOptions();
    UpdateCaption();
    // F6 and Shift+F6: grid, category tree, filters, note.
    InstallPanelCycle(*this, [this] {
        // Gives the panel's content if it has any, otherwise the dock itself, and null for a panel
        // that does not exist. The lookup sits inside the callback, so content put into a panel
        // after construction is found too.
        const auto inside = [](QDockWidget* panel) -> QWidget* {
            return panel == nullptr ? nullptr : panel->widget() != nullptr ? panel->widget() : panel;
        };
        return std::vector<QWidget*>{m_grid->currentWidget(), inside(m_panels.categories), inside(m_panels.filters),
                                     inside(m_panels.note)};
    });
}

// The connections would otherwise last until the QObject base is destroyed, which happens after
// this class's own members are gone. A notice arriving in between would run OnAfterLoad or
// OnEndUpdate on a half-destroyed window.
TFrmMain::~TFrmMain() {
    disconnect(m_services.modelSignals, nullptr, this, nullptr);
}

// The task level is added first in both branches, so it has index 0 with or without a controller.
// IsTaskListShown, ShowTaskList and ShowResourceList depend on that numbering.
void TFrmMain::BuildCentralGrid() {
    m_grid = new QTabWidget(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAccessibleName(QStringLiteral("Task grid"));
    m_grid->setDocumentMode(true);
    if (m_services.taskGrid != nullptr) {
        m_taskView = new TaskGridView(*m_services.taskGrid, m_grid);
        m_grid->addTab(m_taskView, QStringLiteral("Tasks list"));
        // The keys go to the grid from the start: Enter, Space and F4 act on its focused row at once.
        m_taskView->setFocus(Qt::OtherFocusReason);
        // The controller gets a function instead of a flag, so its answer follows the tab that is
        // current when it asks.
        m_services.taskGrid->SetTaskViewActive([this] { return IsTaskListShown(); });
        // Goes through RunCommand and not straight to the controller, so a request from the view
        // is dropped when the command is disabled.
        connect(m_taskView, &TaskGridView::editRequested, this, [this] { RunCommand(CommandId::EditTask); });
        connect(m_taskView, &TaskGridView::newRequested, this, [this] { RunCommand(CommandId::NewTask); });
        // Del deletes tasks from anywhere in the window; an editor with the focus keeps Del for its text.
        auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), this);
        connect(del, &QShortcut::activated, this, [this] { RunCommand(CommandId::DeleteTask); });
        // On the resource level Del belongs to Delete Resource; two live Del keys would cancel each other.
        connect(m_grid, &QTabWidget::currentChanged, del, [this, del] { del->setEnabled(IsTaskListShown()); });
    } else {
        m_grid->addTab(
            CreatePlaceholder(QStringLiteral("Tasks list"), QStringLiteral("Your tasks are listed here."), m_grid),
            QStringLiteral("Tasks list"));
    }
    // Only the team edition has a resource level to switch to.
    const bool team = m_services.commands->ApplicationKind() == akTeam;
    if (team) {
        BuildResourceLevel();
    }
    // With a single level there is nothing to choose, so the tab bar is shown in the team edition
    // alone.
    m_grid->tabBar()->setVisible(team);
    // Connected after the tabs are added, so the change from no tab to the first one is not passed
    // on as a switch of level.
    connect(m_grid, &QTabWidget::currentChanged, this, &TFrmMain::taskListShownChanged);
    setCentralWidget(m_grid);
}

// Either branch adds exactly one tab, which therefore gets index 1. Only the branch with a
// controller sets m_resourceView; elsewhere a null pointer there means that the placeholder is
// shown.
void TFrmMain::BuildResourceLevel() {
    TTMResourceViewController* controller = m_services.resourceView;
    if (controller == nullptr) {
        m_grid->addTab(CreatePlaceholder(QStringLiteral("Resources"),
                                         QStringLiteral("The people you assign tasks to are listed here."), m_grid),
                       QStringLiteral("Resources"));
        return;
    }
    m_resourceView = new ResourceGridView(controller->DataSource(), m_grid);
    m_grid->addTab(m_resourceView, QStringLiteral("Resources"));
    controller->SetResourceView(m_resourceView);
    controller->SetViewActive([this] { return m_grid->currentWidget() == m_resourceView; });
}

// Does nothing without a resource view, which covers both the other editions and a team window
// without a controller.
void TFrmMain::BuildResourceMenus() {
    if (m_resourceView == nullptr) {
        return;
    }
    CommandSet& commands = *m_services.commands;
    m_resourceColumnsMenu = new QMenu(QStringLiteral("Resource Columns"), this);
    m_resourceColumnsMenu->setObjectName(QStringLiteral("MenuResourceColumns"));
    // The view and the ResourceColumns command share this one menu, so both offer the same column
    // chooser.
    m_resourceView->SetColumnMenu(m_resourceColumnsMenu);
    commands.Action(CommandId::ResourceColumns)->setMenu(m_resourceColumnsMenu);
    QMenu* popup = CreateResourceGridPopupMenu(commands, this);
    connect(m_resourceView, &ResourceGridView::contextMenuRequested, popup, [this, popup](const QPoint& at) {
        // Brings the command states up to date before the menu appears, so its items match the row
        // selected now.
        m_services.commands->UpdateAll();
        popup->popup(at);
    });
}

// The order matters: the submenus must be in places before the menu bar and toolbars are built
// from it. The Toolbars and Panels menus go in empty and are filled afterwards, because their
// entries come from the finished bars and panels.
void TFrmMain::BuildBars() {
    CommandSet& commands = *m_services.commands;
    const bool singleUser = commands.ApplicationKind() == akSingleUser;
    TaskSelection selection;
    // Without a grid controller both functions of the selection stay empty. The lambdas copy the
    // controller pointer, because the local variable ends with this block.
    if (TTMTaskViewController* grid = m_services.taskGrid) {
        selection.selectedTaskIds = [grid] { return grid->GetSelectedTaskIds(); };
        // A focused task is not enough: on the resource level the task grid may still have one,
        // yet it must not be changed from there.
        selection.canChange = [this, grid] { return IsTaskListShown() && grid->GetFocusedTask() != nullptr; };
    }
    BarPlaces places;
    places.menus["ChangeStatus"] = CreateChangeStatusMenu(*m_services.kernel, selection, this);
    places.menus["ChangeCategory"] = CreateChangeCategoryMenu(*m_services.kernel, singleUser, selection, this);
    if (!singleUser) {
        places.menus["RecentFiles"] = CreateRecentFilesMenu(
            [settings = m_services.settings] { return settings->FileHistory(); }, m_services.openRecentFile, this);
    }
    m_toolbarsMenu = new QMenu(QStringLiteral("T&oolbars"), this);
    m_toolbarsMenu->setObjectName(QStringLiteral("MenuToolbars"));
    m_panelsMenu = new QMenu(QStringLiteral("&Panels"), this);
    m_panelsMenu->setObjectName(QStringLiteral("MenuPanels"));
    places.menus["StyleSheets"] = CreateStyleSheetMenu(
        [this](const GridStyleSheet* sheet) {
            if (m_taskView != nullptr) {
                ApplyGridStyleSheet(*m_taskView, sheet);
            }
        },
        this);
    places.menus["Toolbars"] = m_toolbarsMenu;
    places.menus["Panels"] = m_panelsMenu;
    // Passes a getter because m_layoutChooser is still null at this point; it is set when the
    // LayoutBox factory below runs.
    places.menus["LayoutList"] = CreateColumnLayoutMenu([this] { return m_layoutChooser; }, this);
    places.widgets["LayoutBox"] = [this](QWidget* parent) {
        m_layoutChooser = CreateColumnLayoutChooser(parent);
        return m_layoutChooser;
    };
    places.menus["FilterPresets"] = CreateComboBoxMenu(
        {QStringLiteral("Filter &Presets"), QStringLiteral("MenuFilterPresets"), QStringLiteral("No presets"),
         [this]() -> QComboBox* {
             // The filters bar is put into its panel after the window is made.
             const auto* bar = qobject_cast<const FilterBar*>(m_panels.filters->widget());
             return bar != nullptr ? bar->PresetBox() : nullptr;
         }},
        this);
    // Comes after the submenus above are registered, since the grid's popup menu takes its
    // submenus from places.
    BuildTaskGridMenus(places);
    BuildResourceMenus();
    BuildMenuBar(*menuBar(), commands, places);
    for (QToolBar* bar : BuildToolBars(*this, commands, places)) {
        m_toolbarsMenu->addAction(bar->toggleViewAction());
        const QString name = bar->objectName();
        // The resource toolbar belongs to the team edition; the view switches start hidden and exist
        // only where there is a second level to switch to.
        const bool teamOnly = name == QStringLiteral("ToolBarResource") || name == QStringLiteral("ToolBarViews");
        // Outside the team edition ToolBarResource is not offered, so both the bar and its entry
        // in the Toolbars menu disappear. In the team edition ToolBarViews is offered but hidden:
        // its entry stays, and the user can switch the bar on. Other bars are offered in each
        // edition and keep their visibility.
        const bool offered = !teamOnly || commands.ApplicationKind() == akTeam;
        if (!offered || name == QStringLiteral("ToolBarViews")) {
            bar->hide();
        }
        bar->toggleViewAction()->setVisible(offered);
    }
    auto* panels = new TDockPanelController(this);
    panels->SetMenu(m_panelsMenu);
    // Uses the panel order defined by DockPanels, so the menu's order is decided there and not
    // here.
    for (QDockWidget* panel : m_panels.InMenuOrder()) {
        panels->AddPanel(panel);
    }
    // "Toolbars" and "Panels" were empty when the menus were made.
    HideEmptyMenus(*menuBar());
    // The open button of the main toolbar lists the recent files in its drop-down.
    if (QMenu* recent = places.menus["RecentFiles"]) {
        // Found by object name, so BuildToolBars has to create a bar called ToolBarMain under this
        // window; the result is used without a check. The single-user edition registers no recent
        // files menu and does not get here.
        auto* mainBar = findChild<QToolBar*>(QStringLiteral("ToolBarMain"));
        // The action may have no widget on this bar, or one that is not a tool button; the cast
        // then gives null and no drop-down is attached.
        if (auto* button =
                qobject_cast<QToolButton*>(mainBar->widgetForAction(commands.Action(CommandId::OpenDatabase)))) {
            button->setMenu(recent);
            // In this mode a click on the button still opens a database, and only the arrow beside
            // it shows the list.
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

// A non-null m_taskView implies a non-null taskGrid, because the view is only made from that
// controller; this is why the controller is dereferenced here without its own check.
void TFrmMain::BuildTaskGridMenus(const BarPlaces& places) {
    if (m_taskView == nullptr) {
        return;
    }
    CommandSet& commands = *m_services.commands;
    TTMTaskViewController& grid = *m_services.taskGrid;
    const Clock* clock = m_services.clock;
    // Today is asked for through a callback, so the date is not frozen at the time the window was
    // built. The second lambda refers to the controller itself, not to a local variable, and stays
    // valid after this method returns.
    m_dueDateMenu = CreateDueDateMenu([clock] { return clock != nullptr ? clock->Today() : SystemClock().Today(); },
                                      [&grid](DateTime day) { grid.SetDueDateOfSelected(day); }, this);
    commands.Action(CommandId::SetDueDateForTasks)->setMenu(m_dueDateMenu);
    m_taskColumnsMenu = AttachTaskGridMenus(*m_taskView, commands.ApplicationKind() == akTeam);
    commands.Action(CommandId::TaskListColumns)->setMenu(m_taskColumnsMenu);
    QMenu* popup = CreateTaskGridPopupMenu(commands, places, this);
    connect(m_taskView, &TaskGridView::contextMenuRequested, popup, [popup](const QPoint& at) { popup->popup(at); });
    grid.BindActions(commands);
}

// Del and the grid's requests arrive without a menu having been opened, so the action's enabled
// state may be stale. Its hooks refresh that one action first; an action without hooks keeps the
// state it has, and a disabled command is skipped silently.
void TFrmMain::RunCommand(CommandId id) {
    QAction* action = m_services.commands->Action(id);
    if (ActionHooks* hooks = ActionHooks::Find(action)) {
        hooks->Update();
    }
    if (action->isEnabled()) {
        action->trigger();
    }
}

// The options go to two receivers: the view gets the display settings, the controller the text
// options. NoteAsPlainText is sent to both and must be the same for each.
void TFrmMain::ApplyViewOptions() {
    if (m_taskView == nullptr) {
        return;
    }
    const TTMApplicationPropManager& settings = *m_services.settings;
    m_taskView->SetRowHeight(settings.GridRowHeight());
    m_taskView->SetCrossOutDone(settings.CrossOutDone());
    m_taskView->SetNoteAsPlainText(settings.NoteAsPlainText());
    TaskGridTextOptions text;
    text.roundEA = settings.RoundEA();
    text.noteAsPlainText = settings.NoteAsPlainText();
    m_services.taskGrid->ApplyTextOptions(text);
}

void TFrmMain::BuildTray() {
    CommandSet& commands = *m_services.commands;
    TrayIcon::Commands trayCommands;
    trayCommands.about = commands.Action(CommandId::About);
    trayCommands.help = commands.Action(CommandId::Help);
    trayCommands.webPage = commands.Action(CommandId::WebPage);
    trayCommands.exit = commands.Action(CommandId::Exit);
    // The callback tells the icon whether the window counts as shown: a minimised window is still
    // visible to Qt, so both conditions are tested.
    m_tray = new TrayIcon(
        m_services.productName, QApplication::windowIcon(), m_services.folders->PlacementPath("TFrmMain").string(),
        trayCommands, [this] { return isVisible() && !isMinimized(); }, this);
    connect(m_tray, &TrayIcon::restoreRequested, this, &TFrmMain::RestoreFromTray);
    connect(m_tray, &TrayIcon::minimizeRequested, this, &TFrmMain::MinimizeToTray);
    connect(m_tray, &TrayIcon::newTaskRequested, this, &TFrmMain::NewTaskFromAnywhere);
    m_tray->Show();
}

void TFrmMain::ShowStatusText(const QString& text) {
    m_statusText->setText(text);
}

// Entry point for code that knows only the StatusSink interface and hands over a std::string.
void TFrmMain::Status(const std::string& text) {
    ShowStatusText(ToDisplayText(text));
}

// The caption is computed anew on each call, so it can follow a change of database file; without a
// caption function the product name is used.
void TFrmMain::UpdateCaption() {
    setWindowTitle(m_services.caption ? m_services.caption() : m_services.productName);
}

void TFrmMain::RestoreLayout() {
    m_layout->Restore(m_layout->ReadAndStampVersion());
}

// A hidden or minimised window keeps the state remembered earlier. For example, a maximised window
// that was then minimised still has WindowMaximized in m_shownState, so true is saved. Full screen
// is not passed on as maximised.
void TFrmMain::SaveLayout() {
    RememberShownState();
    m_layout->Save(m_shownState.testFlag(Qt::WindowMaximized));
}

// Saves first, while the window may still be on the screen and its state can be read.
void TFrmMain::MinimizeToTray() {
    SaveLayout();
    if (m_tray->IsUsable()) {
        // Set before hide, so that state changes caused by the hiding cannot overwrite
        // m_shownState.
        m_hiddenInTray = true;
        hide();
        m_tray->WentToTray();
    } else {
        // Without a notification area a hidden window could not be found again.
        showMinimized();
    }
}

// Clearing the flag first lets the show and state events that follow record the state again, and
// lets a later minimising reach the tray.
void TFrmMain::RestoreFromTray() {
    m_hiddenInTray = false;
    // Back as it was left, maximised or full screen included, whatever hiding or minimising did to the
    // state meanwhile (a window manager forgets the maximised state of a window that it unmaps).
    setWindowState(m_shownState | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// Only the maximised and full screen bits are kept: maximised plus active becomes maximised, and a
// normal window becomes no state. Hidden and minimised windows are ignored, because their current
// state is not the one to return to.
void TFrmMain::RememberShownState() {
    if (!m_hiddenInTray && !isMinimized()) {
        m_shownState = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    }
}

// The flag records whether this call had to bring the window up; MinimizeApplication acts only if
// it did.
void TFrmMain::RestoreApplication() {
    m_restoredForReminder = !isVisible() || isMinimized();
    if (m_restoredForReminder) {
        RestoreFromTray();
    }
}

void TFrmMain::MinimizeApplication() {
    if (!m_restoredForReminder) {
        return;
    }
    // Cleared at once, so that one restore is undone at most once.
    m_restoredForReminder = false;
    // Back where the reminder found it, without the balloon that the user's own minimising shows.
    if (m_tray->IsUsable()) {
        m_hiddenInTray = true;
        hide();
    } else {
        // Without a usable tray changeEvent does not send the window on, so it simply stays
        // minimised.
        showMinimized();
    }
}

// The steps build on each other: the command states are refreshed only after the window is back
// and the task list is current, so NewTask is judged by that situation and not by the one before.
void TFrmMain::NewTaskFromAnywhere() {
    RestoreFromTray();
    ShowTaskList();
    m_services.commands->UpdateAll();
    m_services.commands->Action(CommandId::NewTask)->trigger();
}

bool TFrmMain::IsTaskListShown() const {
    return m_grid->currentIndex() == 0;
}

void TFrmMain::ShowTaskList() {
    m_grid->setCurrentIndex(0);
}

void TFrmMain::ShowResourceList() {
    // In the other editions there is no tab 1 to switch to.
    if (m_services.commands->ApplicationKind() == akTeam) {
        m_grid->setCurrentIndex(1);
        // The view's keys (Enter, the Menu key, typing to find a row) work at once.
        if (m_resourceView != nullptr) {
            m_resourceView->setFocus(Qt::ShortcutFocusReason);
        }
    }
}

// The close is accepted before closing is emitted, so a listener learns of it but cannot refuse it
// through the event.
void TFrmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    Q_EMIT closing();
}

void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Records the state at each showing, which covers a window that first appears maximised.
    RememberShownState();
    // Once the window is on the screen, so that what is brought before it stays before it.
    QMetaObject::invokeMethod(this, &TFrmMain::shown, Qt::QueuedConnection);
}

void TFrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_activatedOnce) {
        // Set before the signal, so a listener that opens a dialog and thereby changes the
        // activation again does not cause a second emission.
        m_activatedOnce = true;
        Q_EMIT firstActivation();
    }
    if (event->type() == QEvent::WindowStateChange) {
        RememberShownState();
    }
    // Reached for a minimising that did not start in MinimizeToTray, such as the title bar button.
    // The m_hiddenInTray test keeps a window already sent away from being sent again.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !m_hiddenInTray && m_tray->IsUsable()) {
        // Minimising sends the window to the notification area; leave the state change first.
        QMetaObject::invokeMethod(this, &TFrmMain::MinimizeToTray, Qt::QueuedConnection);
    }
}

void TFrmMain::OnAfterLoad() {
    // The caption is updated first, so listeners to databaseLoaded already find the new one.
    UpdateCaption();
    Q_EMIT databaseLoaded();
}

void TFrmMain::OnEndUpdate() {
    m_services.commands->RequestUpdate();
}

} // namespace listora
