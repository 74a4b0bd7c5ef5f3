/*
 * Switches the whole application between looks by setting a Qt style and then a palette. The first
 * call of ApplyLookAndFeel records the style name and palette in force, before changing either,
 * and the native look is later restored from that record. Each other look starts from the standard
 * palette of the style just set, so no colours carry over from the look before. NativeStyleName
 * reads the same record without creating it.
 */
#include "ui/platform/look_and_feel.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <optional>

namespace listora {

namespace {

// The style is kept by name, not by pointer, because QApplication deletes a style it owns when
// another replaces it.
struct NativeLook {
    QString styleName;
    QPalette palette;
};

// Kept apart from NativeLookOnce so that the record can be looked at while still empty.
std::optional<NativeLook>& RememberedNativeLook() {
    static std::optional<NativeLook> look;
    return look;
}

// Must run before the first style or palette change; otherwise it would record one of our own
// looks as the native one.
const NativeLook& NativeLookOnce() {
    std::optional<NativeLook>& look = RememberedNativeLook();
    if (!look) {
        look = NativeLook{QApplication::style()->name(), QApplication::palette()};
    }
    return *look;
}

// Flat: light, even surfaces with little contrast between panels and buttons.
QPalette FlatPalette(const QPalette& base) {
    // Roles not set below, the text colours among them, keep the base's values. Each colour set
    // without a group applies to active, inactive and disabled widgets alike.
    QPalette palette = base;
    const QColor surface(0xF4, 0xF4, 0xF4);
    palette.setColor(QPalette::Window, surface);
    palette.setColor(QPalette::Button, surface);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xEC, 0xEC, 0xEC));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, surface);
    palette.setColor(QPalette::Mid, QColor(0xC8, 0xC8, 0xC8));
    palette.setColor(QPalette::Dark, QColor(0xB0, 0xB0, 0xB0));
    palette.setColor(QPalette::Highlight, QColor(0x3D, 0x7E, 0xC9));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// Office2003: the blue tints of that office suite's toolbars and panes.
QPalette Office2003Palette(const QPalette& base) {
    QPalette palette = base;
    palette.setColor(QPalette::Window, QColor(0xD5, 0xE4, 0xF7));
    palette.setColor(QPalette::Button, QColor(0xC3, 0xDA, 0xF9));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xEA, 0xF2, 0xFC));
    palette.setColor(QPalette::Light, QColor(0xF2, 0xF7, 0xFE));
    palette.setColor(QPalette::Midlight, QColor(0xDC, 0xE9, 0xFA));
    palette.setColor(QPalette::Mid, QColor(0x8D, 0xB2, 0xE3));
    palette.setColor(QPalette::Dark, QColor(0x6F, 0x9D, 0xD9));
    // The one warm colour among the blues is light, so selected text is black here and not white
    // as in the flat palette.
    palette.setColor(QPalette::Highlight, QColor(0xFF, 0xC8, 0x6B));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

// The current style is left in place when neither name can be created.
void UseStyle(const QString& name, const QString& fallback) {
    // Setting a style polishes every widget again: only when it really changes.
    if (QApplication::style()->name().compare(name, Qt::CaseInsensitive) == 0) {
        return;
    }
    QStyle* style = QStyleFactory::create(name);
    if (style == nullptr) {
        style = QStyleFactory::create(fallback);
    }
    if (style != nullptr) {
        // QApplication takes ownership of the style.
        QApplication::setStyle(style);
    }
}

} // namespace

void ApplyLookAndFeel(int lookAndFeel, bool nativeStyle) {
    const NativeLook& native = NativeLookOnce();
    const QString fusion = QStringLiteral("Fusion");
    if (nativeStyle) {
        UseStyle(native.styleName, fusion);
        // Set even when the style stayed the same: a native Fusion desktop may still be wearing
        // the palette of another look.
        QApplication::setPalette(native.palette);
        return;
    }
    switch (lookAndFeel) {
    case lfFlat:
        UseStyle(fusion, native.styleName);
        // The palette is asked for after UseStyle, so it belongs to the new style, or to the
        // fallback if that was taken.
        QApplication::setPalette(FlatPalette(QApplication::style()->standardPalette()));
        break;
    case lfStandard:
        // The classic raised, bevelled controls.
        UseStyle(QStringLiteral("Windows"), fusion);
        QApplication::setPalette(QApplication::style()->standardPalette());
        break;
    case lfOffice2003:
        UseStyle(fusion, native.styleName);
        QApplication::setPalette(Office2003Palette(QApplication::style()->standardPalette()));
        break;
    case lfUltraFlat:
    // Plain Fusion without tints, which also serves numbers outside the enum.
    default:
        UseStyle(fusion, native.styleName);
        QApplication::setPalette(QApplication::style()->standardPalette());
        break;
    }
}

QString NativeStyleName() {
    // Does not fill the record, so asking for the name early cannot fix the wrong look as the
    // native one.
    const std::optional<NativeLook>& look = RememberedNativeLook();
    return look ? look->styleName : QApplication::style()->name();
}

} // namespace listora
