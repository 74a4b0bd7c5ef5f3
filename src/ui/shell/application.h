#pragma once

namespace listora {

// Runs the program as the given edition (application kind 0, 1 or 2) until its main window closes.
int RunApplication(int argc, char** argv, int applicationKind);

} // namespace listora
