/*
 * Mirrors a combo box as a menu of exclusive, checkable actions, rebuilt from the box at each
 * opening and passing a pick back to it.
 */
#include "ui/views/combo_box_menu.h"

#include "ui/platform/display_text.h"
#include "ui/views/menu_layout.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>

#include <memory>
#include <utility>

namespace listora {

QMenu* CreateComboBoxMenu(ComboBoxMenuSetup setup, QWidget* parent) {
    auto* menu = new QMenu(setup.caption, parent);
    menu->setObjectName(setup.objectName);
    // Both lambdas outlive this call and share one setup; the move has to come after caption and
    // objectName are read.
    auto shared = std::make_shared<ComboBoxMenuSetup>(std::move(setup));
    SetFilledOnOpening(*menu, [shared] {
        QComboBox* box = shared->box ? shared->box() : nullptr;
        return box != nullptr && box->isEnabled() && box->count() > 0;
    });
    const auto fill = [menu, shared] {
        // clear() removes the actions but not their group, so without this one group would pile up
        // per opening.
        qDeleteAll(menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
        menu->clear();
        QComboBox* box = shared->box ? shared->box() : nullptr;
        if (box == nullptr || box->count() == 0) {
            menu->addAction(shared->emptyText)->setEnabled(false);
            return;
        }
        auto* group = new QActionGroup(menu);
        for (int i = 0; i < box->count(); ++i) {
            // The entries are the user's own names.
            QAction* item = menu->addAction(LiteralCaption(box->itemText(i)));
            item->setCheckable(true);
            item->setChecked(i == box->currentIndex());
            item->setEnabled(box->isEnabled());
            group->addAction(item);
            QObject::connect(item, &QAction::triggered, box, [box, i] {
                box->setCurrentIndex(i);
                // setCurrentIndex does not emit activated, which QComboBox keeps for user picks,
                // so it is emitted here, even when the current entry is picked again.
                Q_EMIT box->activated(i);
            });
        }
    };
    // Gives the menu its entries before the first aboutToShow.
    fill();
    QObject::connect(menu, &QMenu::aboutToShow, menu, fill);
    return menu;
}

} // namespace listora
