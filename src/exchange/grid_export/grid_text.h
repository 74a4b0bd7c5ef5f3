#pragma once

#include "exchange/grid_snapshot.h"

#include <string>

namespace listora {

// Tab-separated UTF-8 text, one line per row after a line of captions.
// Throws as every grid writer does (see grid_export.h).
void WriteGridText(const GridSnapshot& grid, const std::string& path);

} // namespace listora
