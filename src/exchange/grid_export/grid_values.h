#pragma once

#include "exchange/grid_snapshot.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace listora {

// Cell text as the exports write it: UTF-8 (bytes that are not UTF-8 read as Windows-1252, as the
// screen shows them), with the control characters no XML or HTML document may hold made U+FFFD.
std::string GridText(std::string_view text);
// GridText with "&", "<", ">" and the double quote as entities: for HTML and XML content and attributes.
std::string MarkupText(std::string_view text);
// GridText as one field of a tab-separated line: tabs and line ends inside would split it, so they
// become spaces.
std::string TabFieldText(std::string_view text);

// Some footer text is not empty.
bool HasFooter(const GridSnapshot& grid);
// The text at column i of a task row or of the footer; empty where there is none.
std::string_view CellTextAt(const GridSnapshotRow& row, std::size_t i);
std::string_view FooterTextAt(const GridSnapshot& grid, std::size_t i);

// A date cell's day number names a day of the years 1 to 9999 (a finite value; 0 is 30 December 1899).
bool IsCalendarDay(double dayNumber);
// "2024-05-01" for a Date cell, "2024-05-01T14:30:00" for a DateTime cell; empty when the cell holds no
// calendar day or is of another kind.
std::string IsoDateText(const GridSnapshotCell& cell);
// The shortest text that reads back as the same number ("12.5", "1e+300"); empty when not finite.
std::string NumberText(double value);

} // namespace listora
