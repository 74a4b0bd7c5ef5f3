#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace listora {

// Runs work somewhere other than the user interface's thread and returns when it is done; an exception
// of the work is thrown again to the caller. The work must not touch the model or any widget.
using BackgroundRunner = std::function<void(const QString& label, const std::function<void()>& work)>;

// The program's runner: the work runs on a worker thread while a modal progress dialog with the label
// keeps the window painted and the user's input away from what the work reads. The dialog cannot end
// the work; closing it only hides it until the work ends.
void RunWithProgress(QWidget* parent, const QString& label, const std::function<void()>& work);

} // namespace listora
