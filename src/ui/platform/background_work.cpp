#include "ui/platform/background_work.h"

#include "core/ports/status_sink.h"
#include "ui/platform/display_text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace listora {

namespace {

// The work's side of the dialog. Reports are queued to the dialog's thread; the thread is joined before
// the dialog goes, so every report still finds it.
class DialogProgress final : public StatusSink {
public:
    DialogProgress(QProgressDialog& dialog, std::function<void(const std::string&)> onStatus)
        : m_dialog(dialog), m_onStatus(std::move(onStatus)) {}

    void Status(const std::string& text) override {
        QMetaObject::invokeMethod(
            &m_dialog,
            [this, text] {
                if (!text.empty() && !m_stop) {
                    m_dialog.setLabelText(ToDisplayText(text));
                }
                if (m_onStatus) {
                    m_onStatus(text);
                }
            },
            Qt::QueuedConnection);
    }
    bool StopRequested() const override { return m_stop; }
    void RequestStop() { m_stop = true; }

private:
    QProgressDialog& m_dialog;
    std::function<void(const std::string&)> m_onStatus;
    std::atomic<bool> m_stop{false};
};

} // namespace

void RunWithProgress(QWidget* parent, const QString& label, const std::function<void()>& work) {
    RunWithProgress(parent, ProgressOptions{label, false, {}, {}}, [&work](StatusSink&) { work(); });
}

bool RunWithProgress(QWidget* parent, const ProgressOptions& options, const ReportingWork& work) {
    QProgressDialog dialog(options.label, QString(), 0, 0, parent);
    DialogProgress progress(dialog, options.onStatus);
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &progress, &failure] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    dialog.setWindowTitle(QGuiApplication::applicationDisplayName());
    dialog.setAccessibleName(options.label);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 48);
    if (options.cancellable) {
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
        cancel->setAccessibleName(QStringLiteral("Cancel"));
        dialog.setCancelButton(cancel);
        // Cancel hides the dialog at once; it comes back below, saying so, until the work has stopped.
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&dialog, &progress, cancel] {
            progress.RequestStop();
            dialog.setLabelText(QStringLiteral("Cancelling..."));
            cancel->setEnabled(false);
        });
    } else {
        dialog.setCancelButton(nullptr);
    }
    // Queued to this thread: the dialog closes from its own event loop once the work has ended.
    bool ended = false;
    QObject::connect(thread.get(), &QThread::finished, &dialog, [&ended, &dialog] {
        ended = true;
        dialog.accept();
    });
    bool abandoned = false;
    // A zero timer takes its turn with every other timer and event of the window. A step that asks the
    // user something turns the event loop itself; no other step runs meanwhile.
    QTimer steps;
    steps.setInterval(0);
    bool stepping = false;
    QObject::connect(&steps, &QTimer::timeout, &dialog, [&] {
        if (stepping) {
            return;
        }
        stepping = true;
        const Preparation next = progress.StopRequested() ? Preparation::Abandoned : options.prepare();
        stepping = false;
        if (next == Preparation::More) {
            return;
        }
        steps.stop();
        if (next == Preparation::Ready) {
            thread->start();
        } else {
            abandoned = true;
            ended = true;
            dialog.accept();
        }
    });
    if (options.prepare) {
        steps.start();
    } else {
        thread->start();
    }
    // Esc or the window's close button end one showing; the work is still running then.
    while (!ended) {
        dialog.exec();
    }
    thread->wait();
    // Reports the work made just before it ended are delivered before the caller goes on.
    QCoreApplication::sendPostedEvents(&dialog);
    if (failure) {
        std::rethrow_exception(failure);
    }
    return !abandoned;
}

} // namespace listora
