/*
 * Builds the column layout box, still empty and disabled, and a menu counterpart that only
 * supplies its captions to CreateComboBoxMenu.
 */
#include "ui/views/column_layout_chooser.h"

#include "ui/views/combo_box_menu.h"

#include <QComboBox>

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

// The box is handed over as a function and looked up when needed, so it may be missing when the
// menu is made; a null result shows "No layouts".
QMenu* CreateColumnLayoutMenu(std::function<QComboBox*()> chooser, QWidget* parent) {
    return CreateComboBoxMenu(
        {QStringLiteral("&Layouts"), QStringLiteral("MenuLayouts"), QStringLiteral("No layouts"), std::move(chooser)},
        parent);
}

} // namespace listora
