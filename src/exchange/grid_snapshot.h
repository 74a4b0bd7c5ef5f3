#pragma once

#include <string>
#include <vector>

namespace listora {

// A grid exactly as shown, for printing and exporting: its visible columns in view order and every
// row with all groups expanded. Texts are UTF-8, as the screen shows them.
struct GridSnapshotCell {
    enum class Kind { Empty, Text, Number, DateAndTime, Date, Boolean };

    std::string text;
    Kind kind = Kind::Empty;
    // Number: the value; DateAndTime and Date: the day number; Boolean: 0 or 1.
    double value = 0;
};

struct GridSnapshotColumn {
    enum class Align { Left, Center, Right };

    std::string name;    // component name
    std::string caption; // header text
    int width = 0;       // pixels on screen
    Align align = Align::Left;
};

struct GridSnapshotRow {
    // -1 for a task row; 0, 1, ... for a group row at that grouping level.
    int groupLevel = -1;
    // A group row's text ("Category: Work (3)"); empty for a task row.
    std::string groupText;
    // A task row's cells, one per column; empty for a group row.
    std::vector<GridSnapshotCell> cells;
};

struct GridSnapshot {
    std::string title; // the product name, for print headers and document titles
    std::vector<GridSnapshotColumn> columns;
    std::vector<GridSnapshotRow> rows;
    // One text per column ("Count: 12", sums); empty texts where the footer shows nothing.
    std::vector<std::string> footer;
    // While the grid shows note previews: one text per row, a task's note as its preview line shows it
    // (empty for group rows and tasks without a note); empty otherwise. Printouts show them, exports not.
    std::vector<std::string> previews;
};

} // namespace listora
