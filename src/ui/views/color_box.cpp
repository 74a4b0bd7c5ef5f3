/*
 * Fills a combo box with colour swatches and translates between its current item and a QColor.
 * Each item carries its colour as item data, which BoxColor reads and ShowBoxColor searches.
 */
#include "ui/views/color_box.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace listora {

namespace {

struct NamedColor {
    const char* name;
    QRgb rgb;
};

// The sixteen colours of the classic palette.
constexpr std::array kColors = std::to_array<NamedColor>({
    {"Black", 0x000000},
    {"Maroon", 0x800000},
    {"Green", 0x008000},
    {"Olive", 0x808000},
    {"Navy", 0x000080},
    {"Purple", 0x800080},
    {"Teal", 0x008080},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0xFF0000},
    {"Lime", 0x00FF00},
    {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0x00FFFF},
    {"White", 0xFFFFFF},
});

// The box's icon size must be set before this runs: a height of 14 gives a swatch of 28 by 14. The
// outline is pulled in by one pixel because drawRect would otherwise put its right and bottom
// edges outside the pixmap.
QIcon Swatch(const QColor& color, const QComboBox& box) {
    const int side = box.iconSize().height();
    QPixmap pixmap(side * 2, side);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(box.palette().color(QPalette::WindowText));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

void AddColor(QComboBox& box, const QString& name, const QColor& color) {
    box.addItem(Swatch(color, box), name, color);
    box.setItemData(box.count() - 1, name, Qt::AccessibleTextRole);
    box.setItemData(box.count() - 1, name, Qt::ToolTipRole);
}

} // namespace

QComboBox* CreateColorBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("ColorBox"));
    box->setAccessibleName(QStringLiteral("Color"));
    box->setToolTip(QStringLiteral("Color"));
    box->setIconSize(QSize(16, 14));
    for (const NamedColor& entry : kColors) {
        AddColor(*box, QString::fromLatin1(entry.name), QColor::fromRgb(entry.rgb));
    }
    box->setCurrentIndex(0);
    return box;
}

// An empty selection has no data and gives an invalid colour.
QColor BoxColor(const QComboBox& box) {
    return box.currentData().value<QColor>();
}

void ShowBoxColor(QComboBox& box, const QColor& color) {
    // Items hold opaque colours, so alpha is dropped before the search: half-transparent red still
    // finds "Red". An invalid colour is shown as black.
    const QColor opaque = color.isValid() ? QColor(color.rgb()) : QColor(Qt::black);
    int index = box.findData(opaque);
    if (index < 0) {
        // The new item is named by its hex value and stays in the box, so the same colour is found
        // next time.
        AddColor(box, opaque.name(QColor::HexRgb), opaque);
        index = box.count() - 1;
    }
    box.setCurrentIndex(index);
}

} // namespace listora
