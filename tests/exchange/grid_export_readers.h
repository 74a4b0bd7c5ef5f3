#pragma once

#include "exchange/grid_export/grid_export.h"

#include <string>
#include <vector>

namespace listora::test {

// An exported file read back by an independent reader: Python's html.parser for HTML, openpyxl for
// spreadsheets, pugixml for XML, plain splitting for text. Each row is a list of cell descriptions:
//   HTML:  first the section ("thead", "tbody", "tbody.group", "tfoot"), then "th:1:Text" (tag, colspan,
//          text; "&nbsp;" reads as U+00A0); the first two rows are "meta:<charset>" and "title:<title>".
//   XLSX:  "s:text", "n:12.5", "d:2024-05-01T00:00:00|yyyy-mm-dd", "b:True", "-" for no cell; "*" in
//          front of a bold cell. The first row is "title:<document title>", "freeze:<cell>", the widths.
//   Text:  the fields.
//   XML:   rows and groups in document order: a group as "group:<level>:<text>:<depth>", a row's cells
//          as their texts, with "|type=value" after a typed one; "footer" rows start with "footer".
// Fails the test (and returns nothing) when the reader refuses the file.
using ReadBack = std::vector<std::vector<std::string>>;
ReadBack ReadBackHtml(const std::string& path);
ReadBack ReadBackXlsx(const std::string& path);
ReadBack ReadBackText(const std::string& path);
ReadBack ReadBackXml(const std::string& path);

// The texts of each row as the format keeps them: captions first, a group row's text in its first cell.
// Typed spreadsheet cells read back as their values, so only text columns compare across formats.
ReadBack ReadBackTexts(GridExportFormat format, const std::string& path);

} // namespace listora::test
