#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace listora {

// A window that stays above all others without being modal is blocked, like every other window, while a
// modal window is open: left above that window it would cover it and answer nothing itself. This keeps
// such a window out of the way: hidden while a modal window that is not its own is open (its own dialogs
// are its children and stay above it), and back when that window has closed.
class ModalStepAside final : public QObject {
public:
    // Watches window, which outlives this object; comeBack shows it again.
    ModalStepAside(QWidget& window, std::function<void()> comeBack);

    // True when a modal window that is not the window's own is open: the window is then held back and must
    // not show now; it comes back once that window has closed.
    bool HoldBackIfBlocked();
    // Hidden for a modal window, and still to come back.
    bool IsHeldBack() const { return m_heldBack; }
    // The window was closed: it does not come back.
    void Release() { m_heldBack = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BlockedByAnotherWindow() const;

    QWidget& m_window;
    std::function<void()> m_comeBack;
    bool m_heldBack = false;
};

} // namespace listora
