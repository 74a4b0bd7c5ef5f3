#include "ui/dialogs/modal_step_aside.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace listora {

ModalStepAside::ModalStepAside(QWidget& window, std::function<void()> comeBack)
    : QObject(&window), m_window(window), m_comeBack(std::move(comeBack)) {
    // The window exists on the screen's side from now on, hidden, so that it hears of every modal window
    // that opens and closes, also of one already open when it is asked to show.
    m_window.winId();
    m_window.installEventFilter(this);
}

bool ModalStepAside::HoldBackIfBlocked() {
    if (BlockedByAnotherWindow()) {
        m_heldBack = true;
    }
    return m_heldBack;
}

bool ModalStepAside::BlockedByAnotherWindow() const {
    const QWindow* own = m_window.windowHandle();
    const QWindow* top = QGuiApplication::modalWindow();
    for (const QWindow* modal = top; modal != nullptr; modal = modal->transientParent()) {
        if (modal == own) {
            return false;
        }
    }
    return top != nullptr;
}

bool ModalStepAside::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window) {
        if (event->type() == QEvent::WindowBlocked && m_window.isVisible() && BlockedByAnotherWindow()) {
            m_heldBack = true;
            m_window.hide();
        } else if (event->type() == QEvent::WindowUnblocked && m_heldBack) {
            m_heldBack = false;
            m_comeBack();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace listora
