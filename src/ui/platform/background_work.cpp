#include "ui/platform/background_work.h"

#include <QGuiApplication>
#include <QProgressDialog>
#include <QThread>

#include <exception>
#include <memory>

namespace listora {

void RunWithProgress(QWidget* parent, const QString& label, const std::function<void()>& work) {
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QProgressDialog dialog(label, QString(), 0, 0, parent);
    dialog.setWindowTitle(QGuiApplication::applicationDisplayName());
    dialog.setAccessibleName(label);
    dialog.setCancelButton(nullptr);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    // Queued to this thread: the dialog closes from its own event loop once the work has ended.
    QObject::connect(thread.get(), &QThread::finished, &dialog, &QDialog::accept);
    thread->start();
    // Esc or the window's close button end one showing; the work is still running then.
    while (!thread->isFinished()) {
        dialog.exec();
    }
    thread->wait();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace listora
