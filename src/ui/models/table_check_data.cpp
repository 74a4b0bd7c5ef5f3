/*
 * Reads and writes single cells by splitting the row's text and, on a write, joining the cells
 * again; no split form is kept between calls.
 */
#include "ui/models/table_check_data.h"

#include "app/comma_text.h"

namespace listora {

std::string TTableCheckData::GetCell(std::int32_t row, std::int32_t column) const {
    if (row < 0 || row >= RowCount() || column < 0) {
        return {};
    }
    const std::vector<std::string> cells = SplitCommaText(m_rows[static_cast<std::size_t>(row)]);
    // Rows may differ in length, so the column is checked against this row's own cells.
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : std::string();
}

void TTableCheckData::SetCell(std::int32_t row, std::int32_t column, const std::string& text) {
    if (row < 0 || column < 0) {
        return;
    }
    if (static_cast<std::size_t>(row) >= m_rows.size()) {
        m_rows.resize(static_cast<std::size_t>(row) + 1);
    }
    // Taken only after the resize, which may move the strings. Writing row 2 of an empty table
    // first makes three rows.
    std::string& rowText = m_rows[static_cast<std::size_t>(row)];
    std::vector<std::string> cells = SplitCommaText(rowText);
    if (static_cast<std::size_t>(column) >= cells.size()) {
        cells.resize(static_cast<std::size_t>(column) + 1);
    }
    cells[static_cast<std::size_t>(column)] = text;
    rowText = JoinCommaText(cells);
}

} // namespace listora
