#pragma once

#include "core/atomic_file.h"

#include <cstddef>
#include <string>
#include <string_view>

class ITMKernel;

namespace listora {

// The whole database as one iCalendar file: the system zone, the category tree and the resources (so that
// the program reads its own file back into the same database), then one VTODO per task in the task
// manager's order.
std::string DatabaseCalendarText(ITMKernel& kernel);
// Writes it through an AtomicFile; throws std::system_error naming the file and the step.
void WriteCalendarFile(ITMKernel& kernel, const std::string& path, AtomicFileOptions options = ExportFileOptions());

struct CalendarImportCounts {
    std::size_t added = 0;
    std::size_t updated = 0;
};

// Reads iCalendar text in one update batch: a task whose UID the database knows is updated, any other
// VTODO is added. Text that cannot be read throws std::runtime_error with the reason before anything
// changes.
CalendarImportCounts ImportCalendarText(ITMKernel& kernel, std::string_view text);
// The same for a file; also throws std::system_error when the file cannot be read.
CalendarImportCounts ImportCalendarFile(ITMKernel& kernel, const std::string& path);

// "N tasks added, M updated."
std::string CalendarImportSummary(const CalendarImportCounts& counts);

} // namespace listora
