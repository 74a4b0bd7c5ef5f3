#include "exchange/grid_export/grid_text.h"

#include "exchange/grid_export/export_file.h"
#include "exchange/grid_export/grid_export.h"
#include "exchange/grid_export/grid_values.h"

#include <algorithm>

namespace listora {

namespace {

// The fields joined by tabs; a group row's text stands in the first field and the others stay empty,
// so that every line has as many fields as there are columns.
template <typename TextOf> void WriteLine(ExportFile& file, std::size_t fields, TextOf textOf) {
    std::string line;
    for (std::size_t i = 0; i < fields; ++i) {
        if (i > 0) {
            line += '\t';
        }
        line += TabFieldText(textOf(i));
    }
    line += '\n';
    file << line;
}

} // namespace

void WriteGridText(const GridSnapshot& grid, const std::string& path) {
    ExportFile file(path);
    const std::size_t columns = std::max<std::size_t>(grid.columns.size(), 1);
    WriteLine(file, columns, [&](std::size_t i) -> std::string_view {
        return i < grid.columns.size() ? std::string_view(grid.columns[i].caption) : std::string_view();
    });
    for (const GridSnapshotRow& row : grid.rows) {
        if (row.groupLevel >= 0) {
            WriteLine(file, columns, [&](std::size_t i) { return i == 0 ? std::string_view(row.groupText) : ""; });
        } else {
            WriteLine(file, columns, [&](std::size_t i) { return CellTextAt(row, i); });
        }
    }
    if (HasFooter(grid)) {
        WriteLine(file, columns, [&](std::size_t i) { return FooterTextAt(grid, i); });
    }
    file.Commit();
}

} // namespace listora
