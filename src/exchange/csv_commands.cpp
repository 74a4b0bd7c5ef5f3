/*
 * Joins the CSV exporter, checker and importer to files and the kernel. In each direction one
 * function throws the reason for a failure and a wrapper turns it into false. Export writes
 * through a temporary file and commits it at the end; import reads the file twice through one
 * stream, first to check it and then to fill the model.
 */
#include "exchange/csv_commands.h"

#include "core/atomic_file.h"
#include "core/itm_kernel.h"
#include "core/ports/prompter.h"
#include "core/scoped_update.h"
#include "exchange/csv_check.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "io/file_stream.h"
#include "io/stream_error.h"

#include <exception>
#include <stdexcept>

namespace listora {

bool ExportCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context) {
    if (kernel.GetTaskManager() == nullptr) {
        return false;
    }
    try {
        WriteCsvFile(kernel, path, context);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void WriteCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context, AtomicFileOptions options) {
    AtomicFile file(path, options);
    // The records go straight into the new file through the stream's buffer, never all in memory.
    FileStream stream(file.ReleaseDescriptor(), file.TemporaryPath(), FileMode::ReadWrite);
    TCSVExport exporter(kernel.GetTaskManager(), &stream, context);
    try {
        if (!exporter.Execute()) {
            throw std::invalid_argument("No task manager to export from");
        }
    } catch (const StreamError& error) {
        // The stream was opened on the temporary path, so the error is raised again with the same
        // code but the path the caller gave.
        throw AtomicFileError(error.code().value(), path, "writing");
    }
    // Reached only after Execute has written and flushed every record; any exception leaves the
    // function before the commit.
    file.Commit();
}

std::size_t ImportCsvFileChecked(ITMKernel& kernel, const std::string& path, const ModelContext& context,
                                 const std::function<void(std::size_t record, std::size_t records)>& progress) {
    FileStream file(path, FileMode::Read);
    const std::size_t records = CheckCsvImport(file, context.locale.decimalSeparator);
    // The check has read the stream to its end, so the import needs it back at the start.
    file.Seek(0);
    TCSVImport importer(&file, kernel.GetTaskManager(), context);
    if (progress) {
        importer.SetProgress([&progress, records](std::size_t record) { progress(record, records); });
    }
    ScopedUpdate<ITMKernel> batch(kernel);
    if (!importer.Import()) {
        throw std::runtime_error("The import stopped before the end of the file.");
    }
    return records;
}

bool ImportCsvFile(ITMKernel& kernel, const std::string& path, const ModelContext& context) {
    try {
        ImportCsvFileChecked(kernel, path, context);
    } catch (const std::exception&) {
        return false;
    }
    if (context.prompter != nullptr) {
        context.prompter->ShowInformation("Operation is successfully accomplished");
    }
    return true;
}

} // namespace listora
