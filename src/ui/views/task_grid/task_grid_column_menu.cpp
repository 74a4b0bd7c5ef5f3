/*
 * Fills a menu with a checkable entry per column and passes each change of a check mark to the
 * model. The entries are rebuilt whenever the menu is about to show, so they follow the model's
 * present order and visibility.
 */
#include "ui/views/task_grid/task_grid_column_menu.h"

#include "ui/platform/display_text.h"
#include "ui/models/task_grid_view_model.h"

#include <QMenu>

namespace listora {

TGridColumnMenuCtrl::TGridColumnMenuCtrl(TaskGridViewModel& model, bool teamEdition, QObject* parent)
    : QObject(parent), m_model(model), m_team(teamEdition) {}

void TGridColumnMenuCtrl::SetMenu(QMenu* menu) {
    if (m_menu != nullptr) {
        // Stops the former menu from triggering rebuilds of the new one.
        disconnect(m_menu, nullptr, this, nullptr);
    }
    m_menu = menu;
    if (m_menu != nullptr) {
        connect(m_menu, &QMenu::aboutToShow, this, &TGridColumnMenuCtrl::Rebuild);
        // Filled at once as well, so the menu has entries before it is first shown.
        Rebuild();
    }
}

void TGridColumnMenuCtrl::Rebuild() {
    if (m_menu == nullptr) {
        return;
    }
    m_menu->clear();
    for (int position = 0; position < m_model.ColumnCount(); ++position) {
        const TaskColumnDesign& design = m_model.Column(position);
        if (design.teamOnly && !m_team) {
            continue;
        }
        QAction* action = m_menu->addAction(
            LiteralCaption(QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size()))));
        action->setCheckable(true);
        // Set before the signal is connected; otherwise building the menu would itself change the
        // layout.
        action->setChecked(m_model.ColumnVisible(position));
        const ColumnId id = design.id;
        connect(action, &QAction::toggled, this, [this, id](bool visible) {
            // Positions move when columns are moved: look the column up when it is clicked.
            m_model.BeginLayoutUpdate();
            // The handler keeps the id because a position stored now could name another column
            // later.
            m_model.SetColumnVisible(m_model.PositionOf(id), visible);
            m_model.EndLayoutUpdate();
        });
    }
}

} // namespace listora
