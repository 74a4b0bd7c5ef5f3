/*
 * Times the writing of one large in-memory task grid to disk in four export formats. The grid is
 * built once, ahead of the first timed write, and then shared read-only by the runs, so the
 * formats are compared on the same rows. Each run writes a file in the temporary folder, labels
 * its result with the extension and file size, and deletes the file.
 */
#include "core/date_time.h"
#include "exchange/grid_export/grid_export.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace listora {

namespace {

using listora::GridExportFormat;
using listora::GridSnapshot;
using listora::GridSnapshotCell;
using listora::GridSnapshotColumn;
using listora::GridSnapshotRow;

constexpr int kRows = 100'000;
constexpr int kColumns = 10;
constexpr int kRowsPerGroup = 50;

// 100,000 task rows of ten columns (subject, number, date, date-time, check box and five texts) in
// groups of fifty.
GridSnapshot MakeGrid() {
    using Kind = GridSnapshotCell::Kind;
    GridSnapshot grid;
    grid.title = "Planora";
    for (int c = 0; c < kColumns; ++c) {
        grid.columns.push_back(
            {"Column" + std::to_string(c), "Column " + std::to_string(c), 100, GridSnapshotColumn::Align::Left});
    }
    const double due = listora::EncodeDate(2026, 12, 16);
    for (int i = 0; i < kRows; ++i) {
        if (i % kRowsPerGroup == 0) {
            // A heading row without cells precedes tasks 0, 50, 100 and so on: i = 50 gives Group
            // 1 and the last is Group 1999, so the grid ends up with 102,000 rows.
            grid.rows.push_back({0, "Category: Group " + std::to_string(i / kRowsPerGroup), {}});
        }
        GridSnapshotRow row;
        row.cells.push_back({"Task number " + std::to_string(i), Kind::Text, 0});
        row.cells.push_back({std::to_string(i % 6), Kind::Number, static_cast<double>(i % 6)});
        row.cells.push_back({"2026-12-16", Kind::Date, due + i % 365});
        row.cells.push_back({"2026-12-16 09:30", Kind::DateAndTime, due + i % 365 + 0.4});
        row.cells.push_back({"", Kind::Boolean, static_cast<double>(i % 2)});
        // Columns 0 to 4 are filled above, so starting at 5 gives each task row exactly kColumns
        // cells.
        for (int c = 5; c < kColumns; ++c) {
            row.cells.push_back({"A note of some length for column " + std::to_string(c), Kind::Text, 0});
        }
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

void BM_GridExport(benchmark::State& state) {
    static const GridSnapshot grid = MakeGrid();
    const auto format = static_cast<GridExportFormat>(state.range(0));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("listora-bench-grid." + std::string(listora::GridExportExtension(format))))
                                 .string();
    for (auto _ : state) {
        listora::WriteGrid(format, grid, path);
    }
    // The size has to be read before the file is removed; the division drops the remainder, so
    // 2,047 bytes show as 1 KiB.
    state.SetLabel(std::string(listora::GridExportExtension(format)) + ", " +
                   std::to_string(std::filesystem::file_size(path) / 1024) + " KiB");
    std::remove(path.c_str());
}
BENCHMARK(BM_GridExport)
    ->Arg(static_cast<int>(GridExportFormat::Spreadsheet))
    ->Arg(static_cast<int>(GridExportFormat::Html))
    ->Arg(static_cast<int>(GridExportFormat::Text))
    ->Arg(static_cast<int>(GridExportFormat::Xml))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

} // namespace listora
