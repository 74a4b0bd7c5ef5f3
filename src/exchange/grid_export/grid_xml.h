#pragma once

#include "exchange/grid_snapshot.h"

#include <string>

namespace listora {

// A UTF-8 XML document: the columns, then the rows nested in their groups.
// Throws as every grid writer does (see grid_export.h).
void WriteGridXml(const GridSnapshot& grid, const std::string& path);

} // namespace listora
