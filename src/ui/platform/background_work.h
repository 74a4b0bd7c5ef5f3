#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace listora {

class StatusSink;

// Runs work somewhere other than the user interface's thread and returns when it is done; an exception
// of the work is thrown again to the caller. The work must not touch the model or any widget.
using BackgroundRunner = std::function<void(const QString& label, const std::function<void()>& work)>;

// The program's runner: the work runs on a worker thread while a modal progress dialog with the label
// keeps the window painted and the user's input away from what the work reads. The dialog cannot end
// the work; closing it only hides it until the work ends.
void RunWithProgress(QWidget* parent, const QString& label, const std::function<void()>& work);

// What one step of a run's preparation says: call again, start the work, or end the run without it.
enum class Preparation { More, Ready, Abandoned };

// A run that reports as it goes and may be stopped by the user.
struct ProgressOptions {
    QString label;
    // The dialog offers Cancel; the work sees it as StatusSink::StopRequested and decides where to stop.
    bool cancellable = false;
    // Each status text the work reports, on the user interface's thread, in order (the dialog shows it
    // as well). May be empty.
    std::function<void(const std::string& text)> onStatus;
    // Work for the user interface's thread before the worker starts (what reads the model), in short
    // steps: one per turn of the dialog's event loop, so the window keeps answering, until a step says
    // Ready or Abandoned. Cancel abandons it too. Empty: the work starts at once.
    std::function<Preparation()> prepare;
};

// Work that reports its status and asks whether to stop through the sink it is given (from its thread).
using ReportingWork = std::function<void(StatusSink& progress)>;
using ReportingRunner = std::function<bool(const ProgressOptions& options, const ReportingWork& work)>;

// As above, with the dialog's text following the work's status reports and, when cancellable, a Cancel
// button. The dialog stays up until the work has ended, even after Cancel. False when the preparation
// was abandoned and the work never ran.
bool RunWithProgress(QWidget* parent, const ProgressOptions& options, const ReportingWork& work);

} // namespace listora
