/*
 * Turns key presses made anywhere on the X display into activated signals. Register translates a
 * Qt key into a key code, grabs it on the root window once per lock-key variant inside an
 * ErrorTrap, and records it in m_grabs only when no request failed. The native event filter then
 * matches incoming presses against that list. Registering, releasing and matching all depend on
 * the same m_numLockMask, which therefore must not change while a key is held.
 */
#include "ui/platform/global_hot_keys.h"

#include "ui/platform/x11_hot_key.h"

#include <QGuiApplication>

#include <algorithm>

// Xlib's macros (None, Bool, Status, KeyPress, ...) would clash with Qt's names: it comes after Qt.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace listora {

namespace {

// Stops the build if the header's own mask constants ever differ from Xlib's, since both kinds are
// mixed in the calls below.
static_assert(x11::kShiftMask == ShiftMask && x11::kLockMask == LockMask && x11::kControlMask == ControlMask &&
              x11::kMod1Mask == Mod1Mask && x11::kMod2Mask == Mod2Mask && x11::kMod4Mask == Mod4Mask);

Display* X11Display() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

// The modifier bit that Num Lock sets on this keyboard (0 when it has none).
std::uint16_t NumLockMask(Display* display) {
    const KeyCode numLock = XKeysymToKeycode(display, 0xFF7F); // XK_Num_Lock
    XModifierKeymap* map = XGetModifierMapping(display);
    if (map == nullptr) {
        return 0;
    }
    std::uint16_t mask = 0;
    // Unused slots of the map hold key code 0, so a keyboard without Num Lock must skip the search
    // or it would match them.
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            // The map is eight rows of max_keypermod codes, one row per modifier bit: a match in
            // row 4 gives 1 << 4 = 0x10, which is Mod2Mask.
            if (map->modifiermap[modifier * map->max_keypermod + i] == numLock) {
                mask = static_cast<std::uint16_t>(1 << modifier);
            }
        }
    }
    XFreeModifiermap(map);
    return mask;
}

// Catches the errors of the requests made while it lives. A grab that another client holds fails
// asynchronously (BadAccess): the requests are synchronised before the handler is put back.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : m_display(display) {
        // Errors of requests sent before the trap still go to the previous handler and are not
        // counted here.
        XSync(m_display, False);
        s_failed = false;
        m_previous = XSetErrorHandler(&ErrorTrap::Handle);
    }
    ~ErrorTrap() {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool Failed() {
        // Requests are only buffered until now; the round trip brings in their errors before the
        // flag is read.
        XSync(m_display, False);
        return s_failed;
    }

private:
    // Xlib passes no user pointer to the handler, so the flag is static and shared by all traps.
    // They must not be nested: an inner one would reset the outer one's result.
    static int Handle(Display*, XErrorEvent*) {
        s_failed = true;
        return 0;
    }

    static inline bool s_failed = false;
    Display* m_display;
    XErrorHandler m_previous;
};

} // namespace

// m_x11 is settled once here, so the destructor removes the filter exactly when it was installed.
GlobalHotKeys::GlobalHotKeys(QObject* parent) : QObject(parent), m_x11(X11Display() != nullptr) {
    if (m_x11) {
        qGuiApp->installNativeEventFilter(this);
    }
}

GlobalHotKeys::~GlobalHotKeys() {
    UnregisterAll();
    if (m_x11) {
        qGuiApp->removeNativeEventFilter(this);
    }
}

bool GlobalHotKeys::Register(int id, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The old key is given up before the new one is tried: after a false return the id has no key
    // at all.
    Unregister(id);
    Display* display = m_x11 ? X11Display() : nullptr;
    if (display == nullptr) {
        return false;
    }
    const unsigned long keySym = X11KeySymOf(key);
    const KeyCode keyCode = keySym != 0 ? XKeysymToKeycode(display, keySym) : 0;
    if (keyCode == 0) {
        return false;
    }
    // Read again only while no key is held. Ungrab works out the variants anew from this mask, so
    // a change in between would leave some of the old grabs in place.
    if (m_grabs.empty()) {
        m_numLockMask = NumLockMask(display);
    }
    const Grab grab{id, keyCode, X11ModifiersOf(modifiers)};
    const Window root = DefaultRootWindow(display);
    bool failed = false;
    {
        // The block ends this trap before Ungrab sets up its own.
        ErrorTrap trap(display);
        // X compares a grab's modifiers exactly, so the key needs a separate grab for each lock
        // state.
        for (const std::uint16_t variant : ModifierVariants(grab.modifiers, m_numLockMask, LockMask)) {
            XGrabKey(display, grab.keyCode, variant, root, True, GrabModeAsync, GrabModeAsync);
        }
        failed = trap.Failed();
    }
    if (failed) {
        // Some variants may have been granted before one was refused: give those back too.
        Ungrab(grab);
        return false;
    }
    m_grabs.push_back(grab);
    return true;
}

void GlobalHotKeys::Ungrab(const Grab& grab) {
    Display* display = X11Display();
    if (display == nullptr) {
        return;
    }
    const Window root = DefaultRootWindow(display);
    ErrorTrap trap(display);
    for (const std::uint16_t variant : ModifierVariants(grab.modifiers, m_numLockMask, LockMask)) {
        XUngrabKey(display, grab.keyCode, variant, root);
    }
}

void GlobalHotKeys::Unregister(int id) {
    const auto found = std::find_if(m_grabs.begin(), m_grabs.end(), [id](const Grab& grab) { return grab.id == id; });
    if (found != m_grabs.end()) {
        Ungrab(*found);
        m_grabs.erase(found);
    }
}

void GlobalHotKeys::UnregisterAll() {
    // Unregister would erase from the vector during the loop, so the grabs are released directly
    // and the list is cleared afterwards.
    for (const Grab& grab : m_grabs) {
        Ungrab(grab);
    }
    m_grabs.clear();
}

bool GlobalHotKeys::IsRegistered(int id) const {
    return std::any_of(m_grabs.begin(), m_grabs.end(), [id](const Grab& grab) { return grab.id == id; });
}

bool GlobalHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_grabs.empty() || eventType != "xcb_generic_event_t" || message == nullptr) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client: 0x82 and 0x02 are both a key press.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS) {
        return false;
    }
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // The lock bits are named here so that Control pressed with Num Lock on Mod2, state 0x14,
    // compares equal to a grab stored as 0x04.
    const std::uint16_t modifiers =
        SignificantModifiers(press->state, static_cast<std::uint16_t>(m_numLockMask | LockMask));
    for (const Grab& grab : m_grabs) {
        if (grab.keyCode == press->detail && grab.modifiers == modifiers) {
            emit activated(grab.id);
            // Leaves the loop at once, as a slot may have changed m_grabs during the signal; true
            // keeps the press from further handling by Qt.
            return true;
        }
    }
    return false;
}

} // namespace listora
