#pragma once

#include "core/model_context.h"

#include <string>

class ITMKernel;

namespace listora {

// Export to CSV once the user has chosen the file: every task of the kernel's task manager. Errors
// are swallowed and no message follows; the result tells a caller without a user whether the file
// was written.
bool ExportCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context);

// Import from CSV once the user has chosen the file: the import runs in one update batch of the
// kernel; on success the user hears "Operation is successfully accomplished". Errors end the batch
// and show nothing.
bool ImportCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context);

} // namespace listora
