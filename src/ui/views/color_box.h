#pragma once

#include <QColor>

class QComboBox;
class QWidget;

namespace listora {

// The "Color" box of a note's formatting bar: a drop-down of colour swatches, black first. A colour shown
// that is not among them is added as an item of its own.
QComboBox* CreateColorBox(QWidget* parent);

QColor BoxColor(const QComboBox& box);
// Selects the colour's item without telling anyone (the caller blocks the box's signals).
void ShowBoxColor(QComboBox& box, const QColor& color);

} // namespace listora
