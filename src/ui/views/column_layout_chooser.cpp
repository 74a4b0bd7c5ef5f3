#include "ui/views/column_layout_chooser.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>

#include <utility>

namespace listora {

namespace {
// Room for a name like "Default Task View Layout"; longer names widen the box.
constexpr int kVisibleCharacters = 16;
} // namespace

QComboBox* CreateColumnLayoutChooser(QWidget* parent) {
    auto* chooser = new QComboBox(parent);
    chooser->setObjectName(QStringLiteral("ColumnLayoutBox"));
    chooser->setAccessibleName(QStringLiteral("Column layout"));
    chooser->setToolTip(QStringLiteral("Column Layouts"));
    chooser->setMinimumContentsLength(kVisibleCharacters);
    chooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chooser->setEnabled(false);
    return chooser;
}

QMenu* CreateColumnLayoutMenu(std::function<QComboBox*()> chooser, QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("&Layouts"), parent);
    menu->setObjectName(QStringLiteral("MenuLayouts"));
    const auto fill = [menu, chooser = std::move(chooser)] {
        menu->clear();
        QComboBox* box = chooser ? chooser() : nullptr;
        if (box == nullptr || box->count() == 0) {
            // Never empty: an empty submenu would be hidden for good when the menus are made.
            menu->addAction(QStringLiteral("No layouts"))->setEnabled(false);
            return;
        }
        auto* group = new QActionGroup(menu);
        for (int i = 0; i < box->count(); ++i) {
            // Layout names are the user's own: a "&" in one is shown, not taken as a mnemonic.
            QAction* item = menu->addAction(box->itemText(i).replace(QLatin1Char('&'), QStringLiteral("&&")));
            item->setCheckable(true);
            item->setChecked(i == box->currentIndex());
            item->setEnabled(box->isEnabled());
            group->addAction(item);
            QObject::connect(item, &QAction::triggered, box, [box, i] { box->setCurrentIndex(i); });
        }
    };
    fill();
    QObject::connect(menu, &QMenu::aboutToShow, menu, fill);
    return menu;
}

} // namespace listora
