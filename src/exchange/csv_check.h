#pragma once

#include <cstddef>

namespace listora {

class Stream;

// Reads a CSV file the way the import will, without touching the model, so that an import that would
// stop half way is refused before it makes a single task. Throws std::runtime_error with a reason the
// user can act on when the file has no header naming a task column (it is not a task list), a record
// with more fields than the header, or ends inside a quoted field. Errors of the stream pass through.
// Returns the number of task records.
std::size_t CheckCsvImport(Stream& stream);

} // namespace listora
