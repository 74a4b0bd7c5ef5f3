/*
 * Turns the texts and typed values of a grid snapshot into the strings the grid writers put in
 * their files. The markup and tab-separated forms both pass their input through GridText first and
 * then replace only ASCII characters. The lookups by column accept rows and footers shorter than
 * the column list, and the date and number forms answer with an empty string for what they cannot
 * express.
 */
#include "exchange/grid_export/grid_values.h"

#include "core/date_time.h"
#include "core/xml_text.h"
#include "exchange/html_escape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace listora {

namespace {

// 1 January of the year 1 and the day after 31 December 9999 as day numbers.
constexpr double kFirstDay = 1 - kDaysFromYearOneToEpoch;
// Exclusive bound, one past the last day, so a time of day on 31 December 9999 still passes.
constexpr double kDayAfterLast = 3652059 - kDaysFromYearOneToEpoch + 1;

} // namespace

std::string GridText(std::string_view text) {
    return ModelTextToXmlUtf8(text);
}

std::string MarkupText(std::string_view text) {
    return EscapeHtmlText(GridText(text));
}

std::string TabFieldText(std::string_view text) {
    std::string field = GridText(text);
    // Replacing single bytes cannot split a character, as a multi-byte UTF-8 sequence has no byte
    // below 0x80. A "\r\n" becomes two spaces.
    std::replace_if(
        field.begin(), field.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return field;
}

bool HasFooter(const GridSnapshot& grid) {
    return std::any_of(grid.footer.begin(), grid.footer.end(), [](const std::string& text) { return !text.empty(); });
}

// The view points into the row, which must outlive it.
std::string_view CellTextAt(const GridSnapshotRow& row, std::size_t i) {
    return i < row.cells.size() ? std::string_view(row.cells[i].text) : std::string_view();
}

std::string_view FooterTextAt(const GridSnapshot& grid, std::size_t i) {
    return i < grid.footer.size() ? std::string_view(grid.footer[i]) : std::string_view();
}

bool IsCalendarDay(double dayNumber) {
    return std::isfinite(dayNumber) && dayNumber >= kFirstDay && dayNumber < kDayAfterLast;
}

std::string IsoDateText(const GridSnapshotCell& cell) {
    const bool date = cell.kind == GridSnapshotCell::Kind::Date;
    if ((!date && cell.kind != GridSnapshotCell::Kind::DateAndTime) || !IsCalendarDay(cell.value)) {
        return {};
    }
    const DateParts p = DecodeDateTime(cell.value);
    // Rounding to the millisecond may carry the last moment of 9999 into the year 10000.
    if (p.year > 9999) {
        return {};
    }
    char buffer[32];
    if (date) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", p.year, p.month, p.day);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                      p.second);
    }
    return buffer;
}

std::string NumberText(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, so the buffer is large enough.
    // to_chars writes no terminating zero, hence the end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace listora
