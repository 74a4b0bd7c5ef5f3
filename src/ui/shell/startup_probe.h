#pragma once

namespace listora {

// With LISTORA_REPORT_STARTUP set, prints "start-up: <ms> ms" to the standard error when the event loop
// first goes idle after the main window (its task grid included) has been painted: the time from the
// process start to a window that shows its tasks and answers the user (never, for a window kept hidden). With the value
// "exit" the program then closes its window and ends as the user would, for measuring and testing.
void ReportStartUpWhenIdle();

// Milliseconds since this process started (clock-tick resolution); negative when the system cannot tell.
double MillisecondsSinceProcessStart();

} // namespace listora
