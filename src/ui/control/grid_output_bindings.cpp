/*
 * Connects the print and export commands of a view to one GridOutputCommands object. Both public
 * functions list their view's command ids and formats and pass them to BindOutput, which gives
 * each command a handler and an enabling rule. A command the edition lacks is still bound, but
 * without a handler and permanently disabled.
 */
#include "ui/control/grid_output_bindings.h"

#include "ui/actions/command_set.h"
#include "ui/control/grid_output_commands.h"

#include <QAction>

#include <span>
#include <utility>

namespace listora {

namespace {

using ExportCommand = std::pair<CommandId, GridExportFormat>;

// Serves as the update handler of commands this edition lacks, so every update leaves them
// disabled.
void Disable(QAction* action) {
    action->setEnabled(false);
}

// Print, Print Preview and the exports of one view; exchange tells whether this edition has them.
void BindOutput(CommandSet& commands, GridOutputCommands& output, CommandId print, CommandId preview,
                std::span<const ExportCommand> exports, bool printing, bool exchange) {
    // Availability is asked anew at each update. The handlers keep a reference to output, which
    // must therefore outlive their use by the command set.
    const auto available = [&output](QAction* action) { action->setEnabled(output.IsAvailable()); };
    const std::pair<CommandId, bool> printCommands[] = {{print, true}, {preview, false}};
    for (const auto& [id, toPrinter] : printCommands) {
        if (printing) {
            // toPrinter is captured by value because it belongs to the loop; the same holds for
            // format in the exports below.
            commands.Bind(
                id, [&output, toPrinter](QAction*) { toPrinter ? output.Print() : output.Preview(); }, available);
        } else {
            commands.Bind(id, {}, Disable);
        }
    }
    for (const auto& [id, format] : exports) {
        if (exchange) {
            commands.Bind(
                id, [&output, format](QAction*) { output.Export(format); }, available);
        } else {
            commands.Bind(id, {}, Disable);
        }
    }
}

} // namespace

void BindGridOutputCommands(CommandSet& commands, GridOutputCommands& output) {
    static constexpr ExportCommand exports[] = {
        {CommandId::ExportViewToExcel, GridExportFormat::Spreadsheet},
        {CommandId::ExportViewToHTML, GridExportFormat::Html},
        {CommandId::ExportViewToText, GridExportFormat::Text},
        {CommandId::ExportViewToXML, GridExportFormat::Xml},
    };
    // Printing is bound whatever the application kind; the exports need kind 1 or higher.
    BindOutput(commands, output, CommandId::Print, CommandId::PrintPreview, exports, true,
               commands.ApplicationKind() >= 1);
}

void BindCategoryOutputCommands(CommandSet& commands, GridOutputCommands& output) {
    static constexpr ExportCommand exports[] = {
        {CommandId::ExportCategoryToExcel, GridExportFormat::Spreadsheet},
        {CommandId::ExportCategoryToHTML, GridExportFormat::Html},
        {CommandId::ExportCategoryToTxt, GridExportFormat::Text},
    };
    // The one-person edition has no category tree printout either.
    const bool organizer = commands.ApplicationKind() >= 1;
    BindOutput(commands, output, CommandId::CategoryPrint, CommandId::CategoryPreview, exports, organizer, organizer);
}

} // namespace listora
