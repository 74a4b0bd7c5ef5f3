#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace listora {

// A small table of rows with a tick: cell 0 of each row is the tick ("true" or "false"), cells 1 and up
// are texts whose meaning the user of the table decides. Each row is kept as one comma-separated text, so
// a row survives being stored as a line.
class TTableCheckData {
public:
    std::int32_t RowCount() const { return static_cast<std::int32_t>(m_rows.size()); }
    // Empty when the row or the column does not exist.
    std::string GetCell(std::int32_t row, std::int32_t column) const;
    // Appends empty rows until the row exists and empty cells until the column exists, then stores the text.
    // A negative row or column does nothing.
    void SetCell(std::int32_t row, std::int32_t column, const std::string& text);
    bool IsChecked(std::int32_t row) const { return GetCell(row, 0) == "true"; }
    void SetChecked(std::int32_t row, bool checked) { SetCell(row, 0, checked ? "true" : "false"); }
    // The row's cells as the one comma-separated text it is kept as.
    const std::string& RowText(std::int32_t row) const { return m_rows.at(static_cast<std::size_t>(row)); }
    void Clear() { m_rows.clear(); }

private:
    std::vector<std::string> m_rows;
};

} // namespace listora
