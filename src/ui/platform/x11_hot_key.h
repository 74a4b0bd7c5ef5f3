#pragma once

#include <Qt>

#include <cstdint>
#include <vector>

namespace listora {

// What a hot key is to the X server: a key symbol and a mask of modifier bits. The bits are those of the
// X protocol (X.h), which this header does not include.
namespace x11 {
inline constexpr std::uint16_t kShiftMask = 1 << 0;
inline constexpr std::uint16_t kLockMask = 1 << 1; // Caps Lock
inline constexpr std::uint16_t kControlMask = 1 << 2;
inline constexpr std::uint16_t kMod1Mask = 1 << 3; // Alt
inline constexpr std::uint16_t kMod2Mask = 1 << 4; // usually Num Lock
inline constexpr std::uint16_t kMod4Mask = 1 << 6; // Super
} // namespace x11

// The X modifier bits of Qt's modifiers (Shift, Control, Alt, Meta as Super); others are dropped.
std::uint16_t X11ModifiersOf(Qt::KeyboardModifiers modifiers);

// The X key symbol of a key (letters as their lower-case symbol); 0 for a key without one here.
unsigned long X11KeySymOf(Qt::Key key);

// Every modifier state that must be grabbed so that the hot key works whether Num Lock and Caps Lock are
// on or not: modifiers with each combination of the two lock masks (a mask of 0 is left out), each
// state once, modifiers alone first.
std::vector<std::uint16_t> ModifierVariants(std::uint16_t modifiers, std::uint16_t numLockMask,
                                            std::uint16_t capsLockMask);

// The modifiers of a key event's state that decide which hot key it is: the eight modifier bits (not the
// pointer buttons), without the ignored lock masks.
std::uint16_t SignificantModifiers(std::uint16_t state, std::uint16_t ignoredMask);

} // namespace listora
