#pragma once

#include <QDockWidget>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <vector>

class QMainWindow;
class QWidget;

namespace listora {

// The "Panels" submenu: one ticked entry per panel, kept in step with the panel's visibility. Clicking
// an entry shows or hides the panel; a panel closed by its own button loses its tick.
class TDockPanelController final : public QObject {
    Q_OBJECT

public:
    explicit TDockPanelController(QObject* parent = nullptr) : QObject(parent) {}

    void SetMenu(QMenu* menu) { m_menu = menu; }
    void AddPanel(QDockWidget* panel);
    const std::vector<QPointer<QDockWidget>>& Panels() const { return m_panels; }

private:
    QPointer<QMenu> m_menu;
    std::vector<QPointer<QDockWidget>> m_panels;
};

// The window's dock panels. Each has the object name its layout is saved under and, until the view that
// fills it exists, a clearly titled empty place.
struct DockPanels {
    QDockWidget* navigation = nullptr;
    QDockWidget* note = nullptr;
    QDockWidget* categories = nullptr;
    QDockWidget* filters = nullptr;
    QDockWidget* search = nullptr;
    QDockWidget* resourceAssignment = nullptr; // team edition only

    // In the order of the "Panels" submenu.
    std::vector<QDockWidget*> InMenuOrder() const;
};

// Makes the panels and docks them at their designed places: categories and filters (and resource
// assignments) on the right, note and search result tabbed at the bottom, navigation on the left and
// hidden at first.
DockPanels CreateDockPanels(QMainWindow& window, bool teamEdition);

// An empty place with a title and a short line saying what will be shown there.
QWidget* CreatePlaceholder(const QString& title, const QString& text, QWidget* parent);

} // namespace listora
