#pragma once

#include "exchange/grid_snapshot.h"

#include <string>

namespace listora {

// A UTF-8 HTML document holding one table.
// Throws as every grid writer does (see grid_export.h).
void WriteGridHtml(const GridSnapshot& grid, const std::string& path);

} // namespace listora
