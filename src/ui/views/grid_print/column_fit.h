#pragma once

#include <vector>

namespace listora {

// What a printed column needs: the width of its widest text (caption or cell, padding included), the
// least width it may give way to, and whether its texts may wrap onto more lines when the page is too
// narrow (names, notes; not dates, numbers or check boxes).
struct ColumnNeed {
    double natural = 0;
    double least = 0;
    bool wraps = false;
};

// The width the columns take at the least: the natural widths of those that do not wrap and the least
// widths of those that do.
double LeastWidth(const std::vector<ColumnNeed>& needs);

// The widths of columns that together take `available`. When every column fits, each gets its natural
// width and the wrapping columns share what is left over. When they do not, the widest wrapping columns
// give way first, each down to its least width, so that narrow columns and dates stay whole; only when
// even that is too wide do the other columns give way too.
std::vector<double> FitColumns(const std::vector<ColumnNeed>& needs, double available);

} // namespace listora
