#pragma once

#include <vector>

namespace listora {

// What a printed column needs (padding included): the width of its widest text, caption or cell; the
// width with its caption wrapped at its blanks (0: the same); the least width it may give way to; and
// whether its cell texts may wrap onto more lines when the page is too narrow (names, notes; not
// dates, numbers or check boxes).
struct ColumnNeed {
    double natural = 0;
    double compact = 0;
    double least = 0;
    bool wraps = false;
};

// The width the columns take at the least: the compact widths of those whose texts do not wrap and the
// least widths of those that do.
double LeastWidth(const std::vector<ColumnNeed>& needs);

// The widths of columns that together take `available`. When every column fits, each gets its natural
// width and the wrapping columns share what is left over. When they do not, long captions wrap first
// (a taller caption row costs less than taller rows); then the widest wrapping columns give way, each
// down to its least width, so that narrow columns and dates stay whole; only when even that is too
// wide do the other columns give way too.
std::vector<double> FitColumns(const std::vector<ColumnNeed>& needs, double available);

} // namespace listora
