/*
 * Tests global hot keys in two layers: the GlobalHotKeys object on a platform without X11, and the
 * plain functions that translate between Qt and X11 values. The functions need no X server, so
 * their results are compared as bare masks and key symbols. Lock keys are handled from both ends:
 * ModifierVariants lists the masks to grab, and SignificantModifiers strips the lock bits from the
 * state of a key event.
 */
#include "ui/platform/global_hot_keys.h"

#include "ui/platform/x11_hot_key.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace listora::test {
namespace {

using Masks = std::vector<std::uint16_t>;

constexpr std::uint16_t kCtrlAlt = x11::kControlMask | x11::kMod1Mask;

TEST(GlobalHotKeys, WithoutX11ThereAreNoneAndNothingBreaks) {
    // The rest holds only off X11, where Register has to refuse; on xcb it might really grab the
    // key, so the test stops here.
    ASSERT_NE(QGuiApplication::platformName(), QLatin1String("xcb"));
    GlobalHotKeys keys;
    int activations = 0;
    QObject::connect(&keys, &GlobalHotKeys::activated, &keys, [&activations] { ++activations; });
    EXPECT_FALSE(keys.Register(1, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_FALSE(keys.IsRegistered(1));
    // A key press event of the X server's kind, as if it reached the filter anyway.
    std::uint8_t press[32] = {2};
    // A core X11 event is 32 bytes long with its type in the first byte, where 2 means KeyPress.
    // Returning false leaves the event to Qt.
    EXPECT_FALSE(keys.nativeEventFilter("xcb_generic_event_t", press, nullptr));
    keys.UnregisterAll();
    EXPECT_EQ(activations, 0);
}

TEST(X11HotKey, EachCombinationOfTheLockKeysIsGrabbedOnce) {
    const struct {
        std::uint16_t modifiers;
        std::uint16_t numLock;
        Masks expected;
    } cases[] = {
        {kCtrlAlt,
         x11::kMod2Mask,
         {kCtrlAlt, kCtrlAlt | x11::kLockMask, kCtrlAlt | x11::kMod2Mask, kCtrlAlt | x11::kLockMask | x11::kMod2Mask}},
        {kCtrlAlt, 0, {kCtrlAlt, kCtrlAlt | x11::kLockMask}},
        {0, x11::kMod2Mask, {0, x11::kLockMask, x11::kMod2Mask, x11::kLockMask | x11::kMod2Mask}},
        // Num Lock on another modifier bit than usual.
        {x11::kShiftMask,
         1 << 7,
         {x11::kShiftMask, x11::kShiftMask | x11::kLockMask, x11::kShiftMask | 1 << 7,
          x11::kShiftMask | x11::kLockMask | 1 << 7}},
    };
    for (const auto& c : cases) {
        // X11 matches a grab against the exact modifier state, so a hot key would go dead with Num
        // Lock on unless that mask were grabbed too. Two lock bits give four masks in a fixed
        // order; with Num Lock on no modifier (0) only two are left, and none is repeated.
        EXPECT_EQ(ModifierVariants(c.modifiers, c.numLock, x11::kLockMask), c.expected)
            << c.modifiers << " with Num Lock " << c.numLock;
    }
}

TEST(X11HotKey, ALockKeyOrAPointerButtonDoesNotChangeWhichKeyIsPressed) {
    const std::uint16_t ignored = x11::kMod2Mask | x11::kLockMask;
    const struct {
        std::uint16_t state;
        std::uint16_t expected;
    } cases[] = {
        {kCtrlAlt, kCtrlAlt},
        {kCtrlAlt | x11::kMod2Mask, kCtrlAlt},
        {kCtrlAlt | x11::kLockMask | x11::kMod2Mask, kCtrlAlt},
        {kCtrlAlt | 1 << 8, kCtrlAlt}, // the first pointer button held
        {kCtrlAlt | x11::kShiftMask, kCtrlAlt | x11::kShiftMask},
    };
    for (const auto& c : cases) {
        // Shift is not a lock key, so Ctrl+Alt+Shift must stay different from Ctrl+Alt.
        EXPECT_EQ(SignificantModifiers(c.state, ignored), c.expected) << c.state;
    }
}

TEST(X11HotKey, QtModifiersAndKeysTranslate) {
    EXPECT_EQ(X11ModifiersOf(Qt::ControlModifier | Qt::AltModifier), kCtrlAlt);
    EXPECT_EQ(X11ModifiersOf(Qt::ShiftModifier | Qt::MetaModifier), x11::kShiftMask | x11::kMod4Mask);
    EXPECT_EQ(X11ModifiersOf(Qt::KeypadModifier), 0);

    // Letters give the lower-case symbol: Qt::Key_A is 0x41, but the expected symbol is 0x61, that
    // of the key without Shift. A key with no translation gives 0, which is NoSymbol in X11.
    const struct {
        Qt::Key key;
        unsigned long keySym;
    } keys[] = {{Qt::Key_A, 0x61},      {Qt::Key_H, 0x68},        {Qt::Key_S, 0x73},    {Qt::Key_Z, 0x7A},
                {Qt::Key_0, 0x30},      {Qt::Key_Space, 0x20},    {Qt::Key_F1, 0xFFBE}, {Qt::Key_F12, 0xFFC9},
                {Qt::Key_Home, 0xFF50}, {Qt::Key_Delete, 0xFFFF}, {Qt::Key_unknown, 0}, {Qt::Key_VolumeUp, 0}};
    for (const auto& k : keys) {
        EXPECT_EQ(X11KeySymOf(k.key), k.keySym) << k.key;
    }
}

} // namespace
} // namespace listora::test
