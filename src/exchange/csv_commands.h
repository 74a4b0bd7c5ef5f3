#pragma once

#include "core/atomic_file.h"
#include "core/model_context.h"

#include <cstddef>
#include <functional>
#include <string>

namespace listora {

class ITMKernel;

// Export to CSV once the user has chosen the file: every task of the kernel's task manager. Errors
// are swallowed and no message follows; the result tells a caller without a user whether the file
// was written.
bool ExportCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context);
// The same for callers that tell the reason: writes the file through an AtomicFile (by default a link
// at path is replaced, not followed) and throws std::system_error naming the file and the step.
void WriteCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context,
                  AtomicFileOptions options = ExportFileOptions());

// Import from CSV once the user has chosen the file: the file is read through once first, and one the
// import could not finish (see CheckCsvImport) changes nothing; then the import runs in one update batch
// of the kernel; on success the user hears "Operation is successfully accomplished". Errors show
// nothing.
bool ImportCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context);

// The same for callers that tell the reason: throws std::runtime_error or std::system_error with it,
// before any change when the check finds the file unfit. progress is told each task record's number and
// the number of records in the file. Returns the number of records read.
std::size_t ImportCsvFileChecked(ITMKernel& kernel, const std::string& path, const ModelContext& context,
                                 const std::function<void(std::size_t record, std::size_t records)>& progress = {});

} // namespace listora
