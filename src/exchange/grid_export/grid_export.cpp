/*
 * Selects the writer and the file extension that belong to an export format; a new format needs a
 * case in both switches.
 */
#include "exchange/grid_export/grid_export.h"

#include "exchange/grid_export/grid_html.h"
#include "exchange/grid_export/grid_text.h"
#include "exchange/grid_export/grid_xlsx.h"
#include "exchange/grid_export/grid_xml.h"

namespace listora {

void WriteGrid(GridExportFormat format, const GridSnapshot& grid, const std::string& path) {
    switch (format) {
    case GridExportFormat::Spreadsheet:
        WriteGridXlsx(grid, path);
        return;
    case GridExportFormat::Html:
        WriteGridHtml(grid, path);
        return;
    case GridExportFormat::Text:
        WriteGridText(grid, path);
        return;
    case GridExportFormat::Xml:
        WriteGridXml(grid, path);
        return;
    }
    // Reached only by a value outside the enumeration, such as an unchecked cast from a number;
    // nothing has been written by then.
    throw GridExportError("Unknown export format");
}

std::string_view GridExportExtension(GridExportFormat format) {
    switch (format) {
    case GridExportFormat::Spreadsheet:
        return "xlsx";
    case GridExportFormat::Html:
        return "html";
    case GridExportFormat::Text:
        return "txt";
    case GridExportFormat::Xml:
        return "xml";
    }
    // Unlike WriteGrid, an unknown format is no error here and gives an empty extension.
    return "";
}

} // namespace listora
