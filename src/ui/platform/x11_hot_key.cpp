/*
 * Translates Qt keys and modifiers into X key symbols and modifier masks, and handles the lock
 * keys that would otherwise disturb a match. X11ModifiersOf and X11KeySymOf describe the hot key,
 * ModifierVariants lists the states to grab, and SignificantModifiers reduces an event's state to
 * a mask comparable with the first. The functions keep no state and make no X calls.
 */
#include "ui/platform/x11_hot_key.h"

#include <algorithm>

namespace listora {

namespace {

constexpr std::uint16_t kModifierBits = 0xFF;

// X key symbols (keysymdef.h).
constexpr unsigned long kKeySymF1 = 0xFFBE;
// Keys whose symbol cannot be computed from the Qt code; a key absent here and from the ranges in
// X11KeySymOf yields 0.
constexpr struct {
    Qt::Key key;
    unsigned long keySym;
} kSpecialKeys[] = {
    {Qt::Key_Escape, 0xFF1B},   {Qt::Key_Tab, 0xFF09},    {Qt::Key_Backspace, 0xFF08}, {Qt::Key_Return, 0xFF0D},
    {Qt::Key_Enter, 0xFF8D},    {Qt::Key_Insert, 0xFF63}, {Qt::Key_Delete, 0xFFFF},    {Qt::Key_Pause, 0xFF13},
    {Qt::Key_Print, 0xFF61},    {Qt::Key_Home, 0xFF50},   {Qt::Key_End, 0xFF57},       {Qt::Key_Left, 0xFF51},
    {Qt::Key_Up, 0xFF52},       {Qt::Key_Right, 0xFF53},  {Qt::Key_Down, 0xFF54},      {Qt::Key_PageUp, 0xFF55},
    {Qt::Key_PageDown, 0xFF56},
};

} // namespace

std::uint16_t X11ModifiersOf(Qt::KeyboardModifiers modifiers) {
    std::uint16_t mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        mask |= x11::kShiftMask;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        mask |= x11::kControlMask;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        mask |= x11::kMod1Mask;
    }
    if (modifiers.testFlag(Qt::MetaModifier)) {
        mask |= x11::kMod4Mask;
    }
    return mask;
}

unsigned long X11KeySymOf(Qt::Key key) {
    const int code = static_cast<int>(key);
    // Letters come first because they also lie in the printable range below, which would return
    // the upper-case symbol.
    if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        return static_cast<unsigned long>(code - Qt::Key_A + 'a');
    }
    // The other printable Latin-1 keys carry their symbol's value.
    if (code >= Qt::Key_Space && code <= Qt::Key_AsciiTilde) {
        return static_cast<unsigned long>(code);
    }
    if (code >= Qt::Key_F1 && code <= Qt::Key_F35) {
        // Both sequences are contiguous: F3 gives 0xFFBE + 2 = 0xFFC0.
        return kKeySymF1 + static_cast<unsigned long>(code - Qt::Key_F1);
    }
    for (const auto& special : kSpecialKeys) {
        if (special.key == key) {
            return special.keySym;
        }
    }
    return 0;
}

std::vector<std::uint16_t> ModifierVariants(std::uint16_t modifiers, std::uint16_t numLockMask,
                                            std::uint16_t capsLockMask) {
    std::vector<std::uint16_t> variants;
    // Control+Alt (0x0C) with Caps Lock 0x02 and Num Lock 0x10 gives 0x0C, 0x0E, 0x1C, 0x1E. With
    // a Num Lock mask of 0 the last two repeat the first two and are dropped below.
    for (const std::uint16_t locks :
         {std::uint16_t{0}, capsLockMask, numLockMask, static_cast<std::uint16_t>(capsLockMask | numLockMask)}) {
        const auto variant = static_cast<std::uint16_t>(modifiers | locks);
        if (std::find(variants.begin(), variants.end(), variant) == variants.end()) {
            variants.push_back(variant);
        }
    }
    return variants;
}

std::uint16_t SignificantModifiers(std::uint16_t state, std::uint16_t ignoredMask) {
    // State 0x11C (button 1, Num Lock, Alt, Control) with ignored mask 0x12 leaves 0x0C.
    return static_cast<std::uint16_t>(state & kModifierBits & ~ignoredMask);
}

} // namespace listora
