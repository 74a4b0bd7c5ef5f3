#include "ui/control/grid_output_bindings.h"

#include "ui/actions/command_set.h"
#include "ui/control/grid_output_commands.h"

#include <QAction>

#include <utility>

namespace listora {

void BindGridOutputCommands(CommandSet& commands, GridOutputCommands& output) {
    const auto available = [&output](QAction* action) { action->setEnabled(output.IsAvailable()); };
    commands.Bind(
        "ActionPrint", [&output](QAction*) { output.Print(); }, available);
    commands.Bind(
        "ActionPrintPreview", [&output](QAction*) { output.Preview(); }, available);
    const std::pair<const char*, GridExportFormat> exports[] = {
        {"ActionExportViewToExcel", GridExportFormat::Spreadsheet},
        {"ActionExportViewToHTML", GridExportFormat::Html},
        {"ActionExportViewToText", GridExportFormat::Text},
        {"ActionExportViewToXML", GridExportFormat::Xml},
    };
    const bool exchange = commands.ApplicationKind() >= 1;
    for (const auto& [name, format] : exports) {
        if (exchange) {
            commands.Bind(
                name, [&output, format](QAction*) { output.Export(format); }, available);
        } else {
            commands.Bind(name, {}, [](QAction* action) { action->setEnabled(false); });
        }
    }
}

} // namespace listora
