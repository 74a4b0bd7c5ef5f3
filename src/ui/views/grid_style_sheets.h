#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <span>

class QMenu;
class QWidget;

namespace listora {

// The colours a grid draws with. A grid without a style sheet follows the desktop's palette.
struct GridStyleSheet {
    QString name;
    QColor content;
    QColor contentText;
    QColor alternateContent; // every second task row
    QColor header;           // also group rows and the footer
    QColor headerText;
    QColor preview; // the note line under a row
    QColor previewText;
    QColor selection;
    QColor selectionText;
    QColor gridLine;
};

// The style sheets the program ships, in the order the "Style Sheets" box lists them after "System".
std::span<const GridStyleSheet> GridStyleSheets();

// The "Style Sheets" choice: "System" first (ticked at first), then the shipped style sheets, one ticked at
// a time. Choosing an entry calls apply with the style sheet, or with none for "System".
QMenu* CreateStyleSheetMenu(std::function<void(const GridStyleSheet*)> apply, QWidget* parent);

// Gives a grid (and the header, footer and group box inside it) the style sheet's colours; none returns
// it to the desktop's palette.
void ApplyGridStyleSheet(QWidget& grid, const GridStyleSheet* sheet);

} // namespace listora
