#include "ui/views/column_layout_chooser.h"

#include <QAction>
#include <QComboBox>

namespace listora {

namespace {
// Room for a name like "Default Task View Layout"; longer names widen the box.
constexpr int kVisibleCharacters = 16;
} // namespace

QComboBox* CreateColumnLayoutChooser(QAction* holder, QWidget* parent) {
    auto* chooser = new QComboBox(parent);
    chooser->setObjectName(QStringLiteral("ColumnLayoutBox"));
    chooser->setAccessibleName(QStringLiteral("Column layout"));
    chooser->setMinimumContentsLength(kVisibleCharacters);
    chooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chooser->setToolTip(QStringLiteral("Column Layouts"));
    if (holder != nullptr) {
        chooser->setToolTip(holder->toolTip());
        chooser->setEnabled(holder->isEnabled());
        QObject::connect(holder, &QAction::changed, chooser,
                         [chooser, holder] { chooser->setEnabled(holder->isEnabled()); });
    }
    return chooser;
}

} // namespace listora
