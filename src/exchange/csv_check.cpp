/*
 * Runs the CSV parser over a stream with a callback that counts and checks but changes no task.
 * The parser reports records and fields to FieldCounter, which takes the first record as the
 * header, maps its names to columns and tests later fields against them, throwing at the first one
 * it refuses. CheckCsvImport drives the run and then judges what only the end of the input shows:
 * an open quote, a last field the parser still holds, or a header without a known column.
 */
#include "exchange/csv_check.h"

#include "exchange/csv_callback.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_parser.h"
#include "exchange/csv_state.h"
#include "exchange/csv_values.h"
#include "io/stream.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace listora {

namespace {

class FieldCounter final : public ICSVCallback {
public:
    explicit FieldCounter(char decimalSeparator) : m_decimalSeparator(decimalSeparator) {}

    // The first call opens the header and leaves m_inHeader set; the second call closes the header
    // and is already record 1, so the header is not counted.
    void RecordStarted() override {
        if (m_inHeader && m_seenRecord) {
            m_inHeader = false;
        }
        m_seenRecord = true;
        if (!m_inHeader) {
            ++m_records;
            m_fields = 0;
        }
    }

    void FieldRead(std::string_view text) override {
        if (m_inHeader) {
            ++m_headerFields;
            m_columns.push_back(CsvColumnOfHeader(text));
            m_knownColumn = m_knownColumn || m_columns.back() != CsvColumn::Ignored;
            return;
        }
        // m_headerFields equals the size of m_columns, so this test keeps the index below in
        // range: with 3 header fields the third field uses index 2 and the fourth throws.
        if (++m_fields > m_headerFields) {
            throw std::runtime_error("Record " + std::to_string(m_records) + " has more fields than the header (" +
                                     std::to_string(m_headerFields) + ").");
        }
        CheckRange(m_columns[m_fields - 1], text);
    }

    std::size_t Records() const { return m_records; }
    bool KnownColumn() const { return m_knownColumn; }

private:
    // A value that does not parse imports as 0; one that parses but no task can hold is refused.
    void CheckRange(CsvColumn column, std::string_view text) const {
        // Stays null for columns without a limit; for those fits stays true, and the function
        // returns before the message needs a name.
        const char* field = nullptr;
        bool fits = true;
        if (column == CsvColumn::EstimatedTime || column == CsvColumn::ActualTime) {
            const std::optional<double> days = ParseCsvNumber(text, m_decimalSeparator);
            fits = !days || IsTaskDuration(*days);
            field = column == CsvColumn::EstimatedTime ? "an estimated time" : "an actual time";
        } else if (column == CsvColumn::Complete) {
            const std::optional<std::int32_t> percent = ParseCsvInteger(text);
            fits = !percent || IsTaskComplete(*percent);
            field = "a percentage complete";
        }
        if (fits) {
            return;
        }
        const std::string range =
            column == CsvColumn::Complete
                ? std::string("0 to 100")
                : "0 to " + std::to_string(static_cast<long long>(kLongestTaskDuration)) + " days";
        throw std::runtime_error("Record " + std::to_string(m_records) + " has " + field + " out of range (" +
                                 std::string(text) + "): it can be " + range + ".");
    }

    char m_decimalSeparator;
    std::vector<CsvColumn> m_columns;
    bool m_seenRecord = false;
    bool m_inHeader = true;
    bool m_knownColumn = false;
    std::size_t m_headerFields = 0;
    std::size_t m_fields = 0;
    std::size_t m_records = 0;
};

} // namespace

std::size_t CheckCsvImport(Stream& stream, char decimalSeparator) {
    if (stream.Size() == 0) {
        throw std::runtime_error("The file is empty.");
    }
    FieldCounter counter(decimalSeparator);
    TCSVParser parser;
    parser.SetStream(&stream);
    parser.SetCallback(&counter);
    parser.Parse();
    if (parser.GetStateIndex() == kCsvWaitEndField) {
        throw std::runtime_error("The file ends inside a quoted field.");
    }
    // The last quoted field is closed but no delimiter followed, so the parser has not reported it
    // yet. Handing it over here puts it under the same count and range checks as the others.
    if (parser.GetStateIndex() == kCsvWaitDelimetr) {
        counter.FieldRead(parser.GetFieldText());
    }
    if (!counter.KnownColumn()) {
        throw std::runtime_error("Its first line names none of the task columns (\"id\", \"name\", ...): it is "
                                 "not a task list.");
    }
    return counter.Records();
}

} // namespace listora
