/*
 * Times the printing of one large grid to a PDF file, once in portrait and once in landscape. The
 * grid is built in memory on the first run and shared by both, so its making stays out of the
 * measured time. Each run prints to a temporary file, reports the file's size in its label and
 * then deletes it.
 */
#include "qt_bench_main.h"
#include "ui/views/grid_print/grid_printer.h"

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace listora {

namespace {

using listora::GridSnapshot;
using listora::GridSnapshotCell;
using listora::GridSnapshotColumn;
using listora::GridSnapshotRow;

constexpr int kRows = 100'000;
// 100,000 tasks in fifties make 2,000 group rows, so the snapshot holds 102,000 rows.
constexpr int kRowsPerGroup = 50;

// 100,000 task rows in groups of fifty with the columns a user prints: a check box, names of different
// lengths, priorities, full dates, statuses, categories, links, durations and notes; too wide for a
// portrait page, so that names wrap and the print gets smaller.
GridSnapshot MakeGrid() {
    using Kind = GridSnapshotCell::Kind;
    GridSnapshot grid;
    grid.title = "Planora";
    for (const char* caption : {"Done", "Name", "Priority", "Due Date&Time", "Status", "Category", "Complete",
                                "Hyperlink", "Date Last Modified", "Estimated Time", "Note"}) {
        grid.columns.push_back({caption, caption, 90, GridSnapshotColumn::Align::Left});
    }
    for (int i = 0; i < kRows; ++i) {
        // The group row goes in just before its first task and has no cells: task 50 is preceded
        // by "Category: Group 1". The Category cell is numbered separately, so that same task
        // shows "Category 50".
        if (i % kRowsPerGroup == 0) {
            grid.rows.push_back({0, "Category: Group " + std::to_string(i / kRowsPerGroup), {}});
        }
        GridSnapshotRow row;
        // The cells follow the order of the captions above, eleven in each, so a new column needs
        // a change in both places. The check box has no text; its state is the number, 1 for odd
        // rows.
        row.cells = {
            {"", Kind::Boolean, static_cast<double>(i % 2)},
            {(i % 3 == 0 ? "Prepare the quarterly budget for the board " : "Task ") + std::to_string(i), Kind::Text, 0},
            {"Normal", Kind::Text, 0},
            {"21 Dec 2026 17:00:00", Kind::DateAndTime, 46377.7},
            {"Put On Hold", Kind::Text, 0},
            {"Category " + std::to_string(i % 60), Kind::Text, 0},
            {"50 %", Kind::Number, 50},
            {"https://example.org/tasks/" + std::to_string(i), Kind::Text, 0},
            {"4 Jan 2027 09:15:00", Kind::DateAndTime, 46391.4},
            {"2 days 4 hours", Kind::Text, 0},
            {i % 2 == 0 ? "Ask Anna for the figures of the last three quarters" : "", Kind::Text, 0}};
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

void BM_PrintGrid(benchmark::State& state) {
    static const GridSnapshot grid = MakeGrid();
    const auto orientation = static_cast<QPageLayout::Orientation>(state.range(0));
    const std::string path = (std::filesystem::temp_directory_path() / "listora-bench-grid-print.pdf").string();
    for (auto _ : state) {
        listora::PrintToPdf(grid, QString::fromStdString(path), orientation);
    }
    // The size has to be read before the file is removed. The division drops any part of a KiB.
    state.SetLabel(std::string(orientation == QPageLayout::Portrait ? "portrait" : "landscape") + ", " +
                   std::to_string(std::filesystem::file_size(path) / 1024) + " KiB");
    std::remove(path.c_str());
}
// One iteration is fixed for each orientation, so the reported time is that of a single print and
// not an average.
BENCHMARK(BM_PrintGrid)
    ->Arg(QPageLayout::Portrait)
    ->Arg(QPageLayout::Landscape)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QApplication>(argc, argv);
}
