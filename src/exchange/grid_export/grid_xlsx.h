#pragma once

#include "exchange/grid_snapshot.h"

#include <string>

namespace listora {

// A spreadsheet (.xlsx): one sheet, a bold caption row, then the rows; see grid_xlsx.cpp for the cells.
// Throws as every grid writer does (see grid_export.h).
void WriteGridXlsx(const GridSnapshot& grid, const std::string& path);

} // namespace listora
