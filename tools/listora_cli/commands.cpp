#include "commands.h"

#include "console_prompter.h"
#include "database_session.h"
#include "exit_codes.h"

#include "kernel/column_layouts.h"
#include "core/itm_category.h"
#include "core/ports/prompter.h"
#include "exchange/csv_commands.h"
#include "filter/filter_manager.h"
#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task_manager.h"
#include "storage/xml_export.h"

#include <cstdint>
#include <exception>

namespace listora::cli {

namespace {

std::int32_t CountBelow(const ITMCategory& category) {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < category.GetChildCount(); ++i) {
        count += 1 + CountBelow(*category.GetChild(i));
    }
    return count;
}

} // namespace

int RunInfo(const CommandLine& line, Prompter& prompter, PasswordSource& passwords, std::ostream& out) {
    DatabaseSession session(prompter, passwords);
    if (!session.LoadForReading(line.database)) {
        return kExitFailure;
    }
    const TTMFacade& kernel = session.Kernel();
    const std::uint8_t kind = session.FileApplicationKind();
    out << "Format version: " << session.FileFormatVersion() << '\n';
    out << "Application kind: " << static_cast<int>(kind);
    if (kind <= akTeam) {
        out << " (" << ProductNameOf(static_cast<TApplicationKind>(kind)) << ")";
    }
    out << '\n';
    out << "Protected: " << (kernel.GetProtected() ? "yes" : "no") << '\n';
    out << "Categories: " << CountBelow(*kernel.Categories().GetRoot()) << '\n';
    out << "Tasks: " << kernel.Tasks().GetCount() << '\n';
    out << "Presets: " << kernel.Filters().PresetCount() << '\n';
    out << "Resources: " << kernel.Resources().GetCount() << '\n';
    out << "Assignments: " << kernel.Assignments().GetCount() << '\n';
    out << "Layouts: " << kernel.ColumnLayouts().GetCount() << '\n';
    return kExitSuccess;
}

int RunCheck(const CommandLine& line, Prompter& prompter, PasswordSource& passwords, std::ostream& out) {
    DatabaseSession session(prompter, passwords);
    if (!session.LoadForReading(line.database)) {
        return kExitFailure;
    }
    out << line.database << ": OK\n";
    return kExitSuccess;
}

int RunExport(const CommandLine& line, Prompter& prompter, PasswordSource& passwords) {
    DatabaseSession session(prompter, passwords);
    if (!session.LoadForReading(line.database)) {
        return kExitFailure;
    }
    TTMFacade& kernel = session.Kernel();
    if (line.format == ExchangeFormat::Csv) {
        if (!ExportCsvFile(kernel, line.exchangeFile, kernel.Context())) {
            PrintDetail("cannot write \"" + line.exchangeFile + "\"");
            return kExitFailure;
        }
        return kExitSuccess;
    }
    try {
        XmlExportHeader header;
        header.formatVersion = kernel.GetFormatVersion();
        header.applicationKind = session.FileApplicationKind();
        ExportDatabaseXmlToFile(kernel, line.exchangeFile, header);
    } catch (const std::exception& error) {
        PrintDetail(error.what());
        return kExitFailure;
    }
    return kExitSuccess;
}

int RunImport(const CommandLine& line, Prompter& prompter, PasswordSource& passwords) {
    DatabaseSession session(prompter, passwords);
    if (!session.LoadForWriting(line.database)) {
        return kExitFailure;
    }
    TTMFacade& kernel = session.Kernel();
    if (!ImportCsvFile(kernel, line.exchangeFile, kernel.Context())) {
        PrintDetail("cannot import the tasks of \"" + line.exchangeFile + "\"; the database is unchanged");
        return kExitFailure;
    }
    try {
        kernel.Save();
    } catch (const std::exception& error) {
        prompter.ShowError(error.what());
        return kExitFailure;
    }
    kernel.CloseFile();
    return kExitSuccess;
}

} // namespace listora::cli
