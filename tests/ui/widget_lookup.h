#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QObject>
#include <QProgressDialog>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace listora::test {

// Where a screen reader says a control is, below root: the captions of the tab pages and group boxes
// around it, outermost first ("FTP", "Proxy server").
inline QStringList ContextOf(const QWidget& widget, const QWidget& root) {
    QStringList context;
    const QWidget* child = &widget;
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr && child != &root;
         child = parent, parent = parent->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(parent)) {
            context.prepend(QString(group->title()).remove(QLatin1Char('&')));
        }
        if (const auto* tabs = qobject_cast<const QTabWidget*>(parent)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i) == child || tabs->widget(i)->isAncestorOf(&widget)) {
                    context.prepend(QString(tabs->tabText(i)).remove(QLatin1Char('&')));
                    break;
                }
            }
        }
    }
    return context;
}

// A control's key: its accessible name, optionally after the context it is found in, each part
// followed by "/" ("SMTP/User", "FTP/Proxy server/Host").
inline bool HasAccessibleKey(const QWidget& widget, const QString& key, const QWidget& root) {
    QStringList parts = key.split(QStringLiteral("/"));
    if (widget.accessibleName() != parts.takeLast()) {
        return false;
    }
    const QStringList context = ContextOf(widget, root);
    for (const QString& part : parts) {
        if (!context.contains(part)) {
            return false;
        }
    }
    return true;
}

// The one control of type T under root with this accessible name (or key, above), as screen readers and the
// end-to-end tests find it; fails the test when there is not exactly one.
template <typename T> T* Control(const QWidget& root, const QString& accessibleName) {
    T* found = nullptr;
    int count = 0;
    for (T* widget : root.findChildren<T*>()) {
        if (HasAccessibleKey(*widget, accessibleName, root)) {
            found = widget;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << "controls named " << accessibleName.toStdString();
    return found;
}

// Runs the event loop until the condition holds; false when it still does not after the time limit.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 15000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Types the text into the widget one key press at a time, as the keyboard would.
inline void TypeText(QWidget& widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &release);
    }
}

// Deletes the windows that closed with "delete on close".
inline void DeleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records every progress dialog shown while it lives (its text when it came up), however briefly.
class ProgressDialogWatch final : public QObject {
public:
    ProgressDialogWatch() { QApplication::instance()->installEventFilter(this); }
    ~ProgressDialogWatch() override { QApplication::instance()->removeEventFilter(this); }

    std::vector<std::string> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(watched)) {
                shown.push_back(dialog->labelText().toStdString());
            }
        }
        return false;
    }
};

} // namespace listora::test
