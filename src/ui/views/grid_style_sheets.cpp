/*
 * Holds a fixed table of colour sets, offers them in an exclusive menu and turns a chosen one into
 * a widget palette. The menu passes on pointers into the table, which stay valid until the
 * program's static data is destroyed. A null pointer stands for the desktop's own colours all the
 * way from the menu entry to ApplyGridStyleSheet.
 */
#include "ui/views/grid_style_sheets.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QWidget>

#include <array>

namespace listora {

namespace {

// fromRgb ignores the alpha byte, so the six-digit literals in the table come out opaque.
QColor Rgb(unsigned rgb) {
    return QColor::fromRgb(rgb);
}

// name, content, content text, alternate rows, header/group/footer, their text, preview, preview text,
// selection, selection text, grid lines
const std::array<GridStyleSheet, 5> kStyleSheets = {{
    {QStringLiteral("Classic"), Rgb(0xffffff), Rgb(0x000000), Rgb(0xf3f6fb), Rgb(0xdfe5ee), Rgb(0x1b2a41),
     Rgb(0xffffff), Rgb(0x1f4e9c), Rgb(0x316ac5), Rgb(0xffffff), Rgb(0xc9d1dd)},
    {QStringLiteral("Slate"), Rgb(0xf7f8fa), Rgb(0x20242a), Rgb(0xeceff3), Rgb(0x5a6675), Rgb(0xffffff), Rgb(0xf7f8fa),
     Rgb(0x4f5b69), Rgb(0x3d7ab8), Rgb(0xffffff), Rgb(0xd5dae1)},
    {QStringLiteral("Meadow"), Rgb(0xfbfdf8), Rgb(0x1f2a1a), Rgb(0xeef5e6), Rgb(0xd3e6c0), Rgb(0x24381a), Rgb(0xfbfdf8),
     Rgb(0x3d6b22), Rgb(0x4a8a2a), Rgb(0xffffff), Rgb(0xc8d9b8)},
    {QStringLiteral("Sand"), Rgb(0xfffcf5), Rgb(0x2e2414), Rgb(0xf8f0dd), Rgb(0xeadcb8), Rgb(0x3b2d10), Rgb(0xfffcf5),
     Rgb(0x7a5a1c), Rgb(0xb0802a), Rgb(0xffffff), Rgb(0xe3d6b5)},
    {QStringLiteral("High Contrast"), Rgb(0x000000), Rgb(0xffffff), Rgb(0x141414), Rgb(0x303030), Rgb(0xffff00),
     Rgb(0x000000), Rgb(0x00ffff), Rgb(0xffff00), Rgb(0x000000), Rgb(0x808080)},
}};

} // namespace

std::span<const GridStyleSheet> GridStyleSheets() {
    return kStyleSheets;
}

QMenu* CreateStyleSheetMenu(std::function<void(const GridStyleSheet*)> apply, QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("Style S&heets"), parent);
    menu->setObjectName(QStringLiteral("MenuStyleSheets"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    // The lambda itself may capture by reference because it runs only inside this function. The
    // slot outlives the call and therefore copies apply and sheet.
    const auto add = [&](const QString& caption, const GridStyleSheet* sheet) {
        QAction* action = menu->addAction(caption);
        action->setCheckable(true);
        action->setChecked(sheet == nullptr);
        group->addAction(action);
        // triggered fires on the user's choice but not on setChecked, so ticking "System" above
        // does not call apply, nor does an entry losing its tick to another.
        QObject::connect(action, &QAction::triggered, menu, [apply, sheet] { apply(sheet); });
    };
    add(QStringLiteral("System"), nullptr);
    menu->addSeparator();
    // The loop variable must stay a reference: the address of a copy would dangle once the loop
    // moves on.
    for (const GridStyleSheet& sheet : kStyleSheets) {
        add(sheet.name, &sheet);
    }
    return menu;
}

void ApplyGridStyleSheet(QWidget& grid, const GridStyleSheet* sheet) {
    if (sheet == nullptr) {
        // A default palette sets no roles of its own, so the grid inherits its colours again.
        grid.setPalette(QPalette());
        return;
    }
    // Starting from the application's palette rather than the grid's current one keeps colours of
    // an earlier sheet from lingering. Roles not set below, and the Disabled group, keep the
    // desktop's colours.
    QPalette palette = QApplication::palette(&grid);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, sheet->content);
        palette.setColor(group, QPalette::Window, sheet->content);
        palette.setColor(group, QPalette::Text, sheet->contentText);
        palette.setColor(group, QPalette::WindowText, sheet->contentText);
        palette.setColor(group, QPalette::AlternateBase, sheet->alternateContent);
        palette.setColor(group, QPalette::Button, sheet->header);
        palette.setColor(group, QPalette::ButtonText, sheet->headerText);
        palette.setColor(group, QPalette::PlaceholderText, sheet->previewText);
        palette.setColor(group, QPalette::Highlight, sheet->selection);
        palette.setColor(group, QPalette::HighlightedText, sheet->selectionText);
        palette.setColor(group, QPalette::Mid, sheet->gridLine);
    }
    grid.setPalette(palette);
}

} // namespace listora
