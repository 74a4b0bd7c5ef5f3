#pragma once

#include <cstddef>

namespace listora {

class Stream;

// Reads a CSV file the way the import will, without touching the model, so that an import that would
// stop half way is refused before it makes a single task. Throws std::runtime_error with a reason the
// user can act on when the file has no header naming a task column (it is not a task list), a record
// with more fields than the header or a duration or percentage no task can hold, or ends inside a quoted
// field. Numbers are read with the given decimal separator, as the import reads them. Errors of the stream
// pass through. Returns the number of task records.
std::size_t CheckCsvImport(Stream& stream, char decimalSeparator);

} // namespace listora
