#pragma once

#include "core/atomic_file.h"
#include "core/model_context.h"

#include <string>

class ITMKernel;

namespace listora {

// Export to CSV once the user has chosen the file: every task of the kernel's task manager. Errors
// are swallowed and no message follows; the result tells a caller without a user whether the file
// was written.
bool ExportCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context);
// The same for callers that tell the reason: writes the file through an AtomicFile (by default a link
// at path is replaced, not followed) and throws std::system_error naming the file and the step.
void WriteCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context,
                  AtomicFileOptions options = ExportFileOptions());

// Import from CSV once the user has chosen the file: the import runs in one update batch of the
// kernel; on success the user hears "Operation is successfully accomplished". Errors end the batch
// and show nothing.
bool ImportCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context);

} // namespace listora
