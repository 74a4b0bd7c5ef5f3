/*
 * Moves the keyboard focus round a ring of panels with two shortcuts. Each press asks the callback
 * for the current stops, finds the one holding the focus and steps on to the nearest that can take
 * it. The same search tells whether a panel can be a stop and which control in it gets the focus,
 * so the two answers agree.
 */
#include "ui/views/panel_cycle.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace listora {

namespace {

// The control of the panel that the focus goes to: the panel itself when it takes focus, else its first
// control in the focus chain that does.
QWidget* FocusTarget(QWidget* panel) {
    if (panel == nullptr || !panel->isVisible() || !panel->isEnabled()) {
        return nullptr;
    }
    if ((panel->focusPolicy() & Qt::TabFocus) != 0) {
        return panel;
    }
    // The focus chain is a ring through the whole window, so the walk ends on returning to the
    // panel and has to skip widgets outside it.
    QWidget* candidate = panel->nextInFocusChain();
    while (candidate != nullptr && candidate != panel) {
        if (panel->isAncestorOf(candidate) && candidate->isVisible() && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus) != 0) {
            return candidate;
        }
        candidate = candidate->nextInFocusChain();
    }
    return nullptr;
}

void Move(const std::vector<QWidget*>& stops, bool backwards) {
    QWidget* panel = NextPanel(stops, QApplication::focusWidget(), backwards);
    if (QWidget* target = FocusTarget(panel)) {
        target->setFocus(Qt::ShortcutFocusReason);
    }
}

} // namespace

QWidget* NextPanel(const std::vector<QWidget*>& stops, const QWidget* focus, bool backwards) {
    const int count = static_cast<int>(stops.size());
    int current = -1;
    for (int i = 0; i < count; ++i) {
        if (stops[static_cast<std::size_t>(i)] != nullptr && focus != nullptr &&
            (stops[static_cast<std::size_t>(i)] == focus || stops[static_cast<std::size_t>(i)]->isAncestorOf(focus))) {
            // The loop goes on after a match, so with nested stops the last one in the list wins.
            current = i;
        }
    }
    // The last step comes back to the current panel, which is returned when no other can take the
    // focus.
    for (int step = 1; step <= count; ++step) {
        int index = 0;
        if (current < 0) {
            index = backwards ? count - step : step - 1;
        } else {
            // Adding count again keeps the index from being negative: with 4 stops, one step back
            // from 0 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3.
            index = ((current + (backwards ? -step : step)) % count + count) % count;
        }
        QWidget* panel = stops[static_cast<std::size_t>(index)];
        if (FocusTarget(panel) != nullptr) {
            return panel;
        }
    }
    return nullptr;
}

void InstallPanelCycle(QWidget& window, std::function<std::vector<QWidget*>()> stops) {
    auto* forward = new QShortcut(QKeySequence(Qt::Key_F6), &window);
    auto* backward = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), &window);
    QObject::connect(forward, &QShortcut::activated, &window, [stops] { Move(stops(), false); });
    QObject::connect(backward, &QShortcut::activated, &window, [stops] { Move(stops(), true); });
}

} // namespace listora
