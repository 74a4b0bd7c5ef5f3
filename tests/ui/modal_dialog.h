#pragma once

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace listora::test {

// Opens a modal dialog over the parent (none: a window of its own), runs inside while it is open, then
// closes it.
inline void WhileModalDialogIsOpen(QWidget* parent, const std::function<void()>& inside) {
    QDialog modal(parent);
    QTimer::singleShot(0, &modal, [&] {
        inside();
        modal.reject();
    });
    modal.exec();
}

} // namespace listora::test
