/*
 * Writes a grid as a single HTML page with its style sheet inside. WriteGridHtml emits head, body
 * and optional footer in document order; WriteCells builds caption, data and footer rows alike,
 * taking the text of each cell from a callable, while WriteGroupRow handles group headings.
 * Titles, captions and cell texts pass through MarkupText before they reach the file.
 */
#include "exchange/grid_export/grid_html.h"

#include "exchange/grid_export/export_file.h"
#include "exchange/grid_export/grid_export.h"
#include "exchange/grid_export/grid_values.h"

#include <algorithm>

namespace listora {

namespace {

// The class names group, center and right must match those written by WriteGroupRow and
// AlignClass.
constexpr std::string_view kStyle = "table{border-collapse:collapse;font-family:sans-serif;font-size:10pt}"
                                    "th,td{border:1px solid #bbb;padding:2px 6px;vertical-align:top}"
                                    "th{background:#e8e8e8;text-align:left}"
                                    "tr.group td{background:#f3f3f3;font-weight:bold}"
                                    "tfoot td{font-weight:bold}"
                                    ".center{text-align:center}.right{text-align:right}";

std::string_view AlignClass(GridSnapshotColumn::Align align) {
    switch (align) {
    case GridSnapshotColumn::Align::Center:
        return " class=\"center\"";
    case GridSnapshotColumn::Align::Right:
        return " class=\"right\"";
    case GridSnapshotColumn::Align::Left:
        break;
    }
    return "";
}

// Cells of one table row; a missing cell is an empty one.
template <typename TextOf>
void WriteCells(ExportFile& file, const GridSnapshot& grid, std::string_view tag, TextOf textOf) {
    // Loops over the grid's columns, not the row's cells, so every row gets the same number of
    // cells and its column's alignment.
    std::string line = "<tr>";
    for (std::size_t i = 0; i < grid.columns.size(); ++i) {
        line += '<';
        line += tag;
        line += AlignClass(grid.columns[i].align);
        line += '>';
        // An empty cell holds a non-breaking space, so that it keeps its borders.
        const std::string text = MarkupText(textOf(i));
        line += text.empty() ? std::string_view("&nbsp;") : std::string_view(text);
        line += "</";
        line += tag;
        line += '>';
    }
    line += "</tr>\n";
    file << line;
}

void WriteGroupRow(ExportFile& file, const GridSnapshotRow& row, std::size_t columns) {
    // Level 2 is padded by 6 + 16 * 2 = 38 pixels; from level 20 on the padding stays at 326, so
    // deep nesting cannot push the text ever further right.
    const int indent = std::min(row.groupLevel, 20);
    // A grid without columns would give a colspan of 0, hence the minimum of 1.
    file << "<tr class=\"group\"><td colspan=\"" << std::to_string(std::max<std::size_t>(columns, 1))
         << "\" style=\"padding-left:" << std::to_string(6 + 16 * indent) << "px\">" << MarkupText(row.groupText)
         << "</td></tr>\n";
}

} // namespace

void WriteGridHtml(const GridSnapshot& grid, const std::string& path) {
    ExportFile file(path);
    const std::string title = MarkupText(grid.title);
    file << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << title << "</title>\n<style>"
         << kStyle << "</style>\n</head>\n<body>\n<table>\n<thead>\n";
    WriteCells(file, grid, "th", [&](std::size_t i) { return std::string_view(grid.columns[i].caption); });
    file << "</thead>\n";
    file << "<tbody>\n";
    for (const GridSnapshotRow& row : grid.rows) {
        // A level of 0 or more marks a group heading, a negative one a data row.
        if (row.groupLevel >= 0) {
            WriteGroupRow(file, row, grid.columns.size());
        } else {
            WriteCells(file, grid, "td", [&](std::size_t i) { return CellTextAt(row, i); });
        }
    }
    file << "</tbody>\n";
    if (HasFooter(grid)) {
        file << "<tfoot>\n";
        WriteCells(file, grid, "td", [&](std::size_t i) { return FooterTextAt(grid, i); });
        file << "</tfoot>\n";
    }
    file << "</table>\n</body>\n</html>\n";
    // Must stay last: until then the text has not replaced the file at the path, so an exception
    // above leaves the old one in place.
    file.Commit();
}

} // namespace listora
