#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>
#include <Qt>

#include <cstdint>
#include <vector>

namespace listora {

// System-wide hot keys on X11: each key is grabbed on the root window (also with Num Lock and Caps Lock
// on), and its presses, read from the native event stream, are reported as activated(id). A key that
// another program holds stays inactive, without a message. Where there is no X11 (Wayland, offscreen)
// there are no hot keys: Register quietly returns false.
class GlobalHotKeys final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit GlobalHotKeys(QObject* parent = nullptr);
    // Releases every key.
    ~GlobalHotKeys() override;
    GlobalHotKeys(const GlobalHotKeys&) = delete;
    GlobalHotKeys& operator=(const GlobalHotKeys&) = delete;

    // Grabs key with modifiers as hot key id (an id registered before is released first). False when
    // the platform has no system-wide keys, the key has no X symbol or key code, or another program
    // holds the key.
    bool Register(int id, Qt::Key key, Qt::KeyboardModifiers modifiers);
    void UnregisterAll();
    bool IsRegistered(int id) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated(int id);

private:
    struct Grab {
        int id;
        std::uint8_t keyCode;
        std::uint16_t modifiers;
    };

    void Unregister(int id);
    void Ungrab(const Grab& grab);

    bool m_x11 = false;
    std::uint16_t m_numLockMask = 0;
    std::vector<Grab> m_grabs;
};

} // namespace listora
