#pragma once

#include "exchange/grid_snapshot.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace listora {

// The four files a grid can be exported to. Each writer takes the grid as shown (its visible columns
// with their captions, every row with all groups expanded, the footer texts when there are any) and
// writes the whole file beside its path, then renames it over the path: a failed export leaves the old
// file as it was and no temporary file behind. A link at the path is replaced, not followed.
//
// Every writer throws std::runtime_error whose what() is a message for the user naming the file: an
// AtomicFileError (a std::system_error) when the file cannot be written, a GridExportError when the
// grid does not fit the format.
enum class GridExportFormat { Spreadsheet, Html, Text, Xml };

class GridExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void WriteGrid(GridExportFormat format, const GridSnapshot& grid, const std::string& path);

// "xlsx", "html", "txt", "xml".
std::string_view GridExportExtension(GridExportFormat format);

} // namespace listora
