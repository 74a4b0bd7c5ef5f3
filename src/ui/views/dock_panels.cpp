/*
 * Creates the window's dock panels with placeholder contents, docks them in their areas and links
 * panels to a menu. The window is the parent of the docks, so the DockPanels struct only points at
 * them. The order of the docking calls shapes the layout, and the order of AddPanel calls sets
 * both the panel numbers and the menu order.
 */
#include "ui/views/dock_panels.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace listora {

// Numbers panels from 0 in order of arrival. Without a menu the panel is still recorded but gets
// no entry, and setting a menu later does not add one, so SetMenu belongs before the first call.
void TDockPanelController::AddPanel(QDockWidget* panel) {
    m_panels.emplace_back(panel);
    panel->setProperty("panelIndex", static_cast<int>(m_panels.size()) - 1);
    if (m_menu == nullptr) {
        return;
    }
    // The dock's own toggle action follows its visibility both ways.
    QAction* toggle = panel->toggleViewAction();
    toggle->setText(panel->windowTitle());
    m_menu->addAction(toggle);
}

std::vector<QDockWidget*> DockPanels::InMenuOrder() const {
    std::vector<QDockWidget*> panels{navigation, note, categories, filters, search};
    // Only this panel is optional; the other five are listed without a null check and must have
    // been created.
    if (resourceAssignment != nullptr) {
        panels.push_back(resourceAssignment);
    }
    return panels;
}

QWidget* CreatePlaceholder(const QString& title, const QString& text, QWidget* parent) {
    auto* place = new QWidget(parent);
    place->setAccessibleName(title);
    auto* layout = new QVBoxLayout(place);
    auto* label = new QLabel(text, place);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // A disabled label is drawn greyed, which sets the hint apart from real content.
    label->setEnabled(false);
    label->setAccessibleName(title + QStringLiteral(" (empty)"));
    layout->addWidget(label);
    return place;
}

namespace {

QDockWidget* MakePanel(QMainWindow& window, const char* objectName, const QString& title, const QString& text) {
    auto* panel = new QDockWidget(title, &window);
    // QMainWindow saves and restores a dock's place under its object name, so changing a name
    // loses the place saved for it.
    panel->setObjectName(QLatin1StringView(objectName));
    panel->setAccessibleName(title);
    panel->setWidget(CreatePlaceholder(title, text, panel));
    return panel;
}

} // namespace

DockPanels CreateDockPanels(QMainWindow& window, bool teamEdition) {
    DockPanels panels;
    panels.navigation = MakePanel(window, "dxDPNavigation", QStringLiteral("Navigation Bar"), QString());
    panels.note = MakePanel(window, "dxDockPanel_Note", QStringLiteral("Note"),
                            QStringLiteral("The note of the focused task is shown and edited here."));
    panels.search = MakePanel(window, "dxDockPanel_Search", QStringLiteral("Search result"),
                              QStringLiteral("Tasks found with Find Task(s) are listed here."));
    panels.categories = MakePanel(window, "dxDockPanel_CategoryTree", QStringLiteral("Categories Bar"),
                                  QStringLiteral("Your categories are shown here."));
    panels.filters = MakePanel(window, "dxDockPanel_Filters", QStringLiteral("Filters Bar"),
                               QStringLiteral("The conditions of the task filter are set here."));
    window.addDockWidget(Qt::LeftDockWidgetArea, panels.navigation);
    window.addDockWidget(Qt::BottomDockWidgetArea, panels.note);
    window.addDockWidget(Qt::BottomDockWidgetArea, panels.search);
    // Puts the search panel behind the same tab bar as the note, which must already be docked.
    // Raising the note afterwards makes its tab the one in front.
    window.tabifyDockWidget(panels.note, panels.search);
    panels.note->raise();
    // Docks added to the same area line up in the order of the calls: categories, filters, then
    // resource assignments.
    window.addDockWidget(Qt::RightDockWidgetArea, panels.categories);
    window.addDockWidget(Qt::RightDockWidgetArea, panels.filters);
    if (teamEdition) {
        panels.resourceAssignment =
            MakePanel(window, "dxDPResourceAssignment", QStringLiteral("Resource Assignment Bar"),
                      QStringLiteral("The people the focused task is assigned to are ticked here."));
        window.addDockWidget(Qt::RightDockWidgetArea, panels.resourceAssignment);
    }
    // Hidden only after it was docked, so showing it later brings it up in the left area.
    panels.navigation->hide();
    return panels;
}

} // namespace listora
