#include "ui/views/column_layout_chooser.h"

#include <QComboBox>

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

} // namespace listora
