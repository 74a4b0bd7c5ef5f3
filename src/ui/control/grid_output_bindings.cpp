#include "ui/control/grid_output_bindings.h"

#include "ui/actions/command_set.h"
#include "ui/control/grid_output_commands.h"

#include <QAction>

#include <span>
#include <utility>

namespace listora {

namespace {

using ExportCommand = std::pair<const char*, GridExportFormat>;

void Disable(QAction* action) {
    action->setEnabled(false);
}

// Print, Print Preview and the exports of one view; exchange tells whether this edition has them.
void BindOutput(CommandSet& commands, GridOutputCommands& output, const char* print, const char* preview,
                std::span<const ExportCommand> exports, bool printing, bool exchange) {
    const auto available = [&output](QAction* action) { action->setEnabled(output.IsAvailable()); };
    const std::pair<const char*, bool> printCommands[] = {{print, true}, {preview, false}};
    for (const auto& [name, toPrinter] : printCommands) {
        if (printing) {
            commands.Bind(
                name, [&output, toPrinter](QAction*) { toPrinter ? output.Print() : output.Preview(); }, available);
        } else {
            commands.Bind(name, {}, Disable);
        }
    }
    for (const auto& [name, format] : exports) {
        if (exchange) {
            commands.Bind(
                name, [&output, format](QAction*) { output.Export(format); }, available);
        } else {
            commands.Bind(name, {}, Disable);
        }
    }
}

} // namespace

void BindGridOutputCommands(CommandSet& commands, GridOutputCommands& output) {
    static constexpr ExportCommand exports[] = {
        {"ActionExportViewToExcel", GridExportFormat::Spreadsheet},
        {"ActionExportViewToHTML", GridExportFormat::Html},
        {"ActionExportViewToText", GridExportFormat::Text},
        {"ActionExportViewToXML", GridExportFormat::Xml},
    };
    BindOutput(commands, output, "ActionPrint", "ActionPrintPreview", exports, true,
               commands.ApplicationKind() >= akOrganizer);
}

void BindCategoryOutputCommands(CommandSet& commands, GridOutputCommands& output) {
    static constexpr ExportCommand exports[] = {
        {"ActionExportCategoryToExcel", GridExportFormat::Spreadsheet},
        {"ActionExportCategoryToHTML", GridExportFormat::Html},
        {"ActionExportCategoryToTxt", GridExportFormat::Text},
    };
    // The one-person edition has no category tree printout either.
    const bool organizer = commands.ApplicationKind() >= akOrganizer;
    BindOutput(commands, output, "ActionCategoryPrint", "ActionCategoryPreview", exports, organizer, organizer);
}

} // namespace listora
