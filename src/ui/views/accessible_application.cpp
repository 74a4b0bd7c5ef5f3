/*
 * Presents the running program to accessibility clients as one root object whose children are its
 * windows and open menus. Qt offers objects to the installed factory, which answers for the
 * application instance alone. The interface stores nothing: the count, the lookup by index and the
 * reverse lookup each build the child list anew, so they agree only while no window or menu comes
 * or goes between the calls.
 */
#include "ui/views/accessible_application.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMenu>
#include <QWindow>

namespace listora {

namespace {

class AccessibleApplication final : public QAccessibleInterface {
public:
    bool isValid() const override { return QCoreApplication::instance() != nullptr; }
    QObject* object() const override { return QCoreApplication::instance(); }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int index) const override {
        const QObjectList children = Children();
        // A client may ask with an index from an earlier, longer list, so one out of range gives
        // null.
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int childCount() const override { return static_cast<int>(Children().size()); }
    int indexOfChild(const QAccessibleInterface* part) const override {
        return part != nullptr ? static_cast<int>(Children().indexOf(part->object())) : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override {
        QWindow* window = QGuiApplication::focusWindow();
        // This is the root of the focused window, not the widget inside it that has the focus.
        return window != nullptr ? window->accessibleRoot() : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return QGuiApplication::applicationName();
        case QAccessible::Description:
            return QGuiApplication::applicationVersion();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }

private:
    // The top-level windows that are not popups, then the popup menus shown now.
    static QObjectList Children() {
        QObjectList windows;
        QObjectList menus;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->type() == Qt::Desktop) {
                continue;
            }
            // A window that has no accessible object behind it cannot be a child here and is left
            // out.
            QAccessibleInterface* root = window->accessibleRoot();
            QObject* object = root != nullptr ? root->object() : nullptr;
            if (object == nullptr) {
                continue;
            }
            if (window->type() != Qt::Popup) {
                // Visibility is not asked of ordinary windows, so hidden ones are listed too; a
                // popup must be both shown and a QMenu.
                windows << object;
            } else if (window->isVisible() && qobject_cast<QMenu*>(object) != nullptr) {
                menus << object;
            }
        }
        // Menus come last so that opening one does not shift the windows: with two windows, the
        // first open menu has index 2.
        return windows + menus;
    }
};

// Null for any other object leaves it to the remaining factories. Qt takes ownership of the
// interface returned.
QAccessibleInterface* ApplicationFactory(const QString&, QObject* object) {
    return object != nullptr && object == QCoreApplication::instance() ? new AccessibleApplication : nullptr;
}

} // namespace

void InstallApplicationAccessibility() {
    // A function's static is initialized once, on the first call; later calls skip the lambda.
    static const bool installed = [] {
        QAccessible::installFactory(&ApplicationFactory);
        return true;
    }();
    (void)installed;
}

} // namespace listora
