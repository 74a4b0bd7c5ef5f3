#include "exchange/csv_commands.h"

#include "core/atomic_file.h"
#include "core/itm_kernel.h"
#include "core/ports/prompter.h"
#include "core/scoped_update.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "io/file_stream.h"
#include "io/memory_stream.h"

#include <exception>

namespace listora {

bool ExportCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context) {
    try {
        MemoryStream bytes;
        TCSVExport exporter(kernel.GetTaskManager(), &bytes, context);
        if (!exporter.Execute()) {
            return false;
        }
        WriteFileAtomically(path, bytes.Bytes());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ImportCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context) {
    bool imported = false;
    try {
        FileStream file(path, FileMode::Read);
        TCSVImport importer(&file, kernel.GetTaskManager(), context);
        ScopedUpdate<ITMKernel> batch(kernel);
        imported = importer.Import();
    } catch (const std::exception&) {
        return false;
    }
    if (imported && context.prompter != nullptr) {
        context.prompter->ShowInformation("Operation is successfully accomplished");
    }
    return imported;
}

} // namespace listora
