#pragma once

namespace listora {

// The program on the accessibility bus: its windows, as Qt lists them, and the popup menus while they are
// open, which Qt leaves out of the list, so that a screen reader walking the program finds an open context
// menu and its items. Call once before the first window shows; later calls do nothing.
void InstallApplicationAccessibility();

} // namespace listora
