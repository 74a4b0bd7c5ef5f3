#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace listora {

// F6 moves the keyboard focus to the next of the window's panels and Shift+F6 to the one before, round
// the ring, passing over panels that are hidden; each panel gets it on its first control that takes focus.
// The stops are asked for at each press (the grid shown may change).
void InstallPanelCycle(QWidget& window, std::function<std::vector<QWidget*>()> stops);

// The panel after (or before) the one holding the focus; the first one when none does; none when no panel
// can take the focus. Exposed for the window's tests.
QWidget* NextPanel(const std::vector<QWidget*>& stops, const QWidget* focus, bool backwards);

} // namespace listora
