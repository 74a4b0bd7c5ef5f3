/*
 * Searches the header names in order and uses the matching index as the column value: "priority"
 * at index 2 gives CsvColumn::Priority.
 */
#include "exchange/csv_columns.h"

namespace listora {

CsvColumn CsvColumnOfHeader(std::string_view header) {
    for (std::size_t i = 0; i < kCsvColumnHeaders.size(); ++i) {
        if (kCsvColumnHeaders[i] == header) {
            return static_cast<CsvColumn>(i);
        }
    }
    return CsvColumn::Ignored;
}

} // namespace listora
