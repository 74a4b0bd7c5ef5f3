/*
 * Runs the CSV parser over the stream with a callback that only counts, so problems show up before
 * anything is imported. FieldCounter treats the first record as the header and measures every
 * later one against its width; CheckCsvImport then looks at the state the parser stopped in.
 */
#include "exchange/csv_check.h"

#include "exchange/csv_callback.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_parser.h"
#include "exchange/csv_state.h"
#include "io/stream.h"

#include <stdexcept>
#include <string>

namespace listora {

namespace {

class FieldCounter final : public ICSVCallback {
public:
    void RecordStarted() override {
        // The first call opens the header and only sets m_seenRecord; the second ends the header
        // and becomes record 1.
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
            m_knownColumn = m_knownColumn || CsvColumnOfHeader(text) != CsvColumn::Ignored;
            return;
        }
        // Under a header of three fields the fourth field of a record throws; shorter records
        // pass.
        if (++m_fields > m_headerFields) {
            throw std::runtime_error("Record " + std::to_string(m_records) + " has more fields than the header (" +
                                     std::to_string(m_headerFields) + ").");
        }
    }

    std::size_t Records() const { return m_records; }
    bool KnownColumn() const { return m_knownColumn; }

private:
    bool m_seenRecord = false;
    bool m_inHeader = true;
    bool m_knownColumn = false;
    std::size_t m_headerFields = 0;
    std::size_t m_fields = 0;
    std::size_t m_records = 0;
};

} // namespace

std::size_t CheckCsvImport(Stream& stream) {
    if (stream.Size() == 0) {
        throw std::runtime_error("The file is empty.");
    }
    FieldCounter counter;
    TCSVParser parser;
    parser.SetStream(&stream);
    parser.SetCallback(&counter);
    parser.Parse();
    if (parser.GetStateIndex() == kCsvWaitEndField) {
        throw std::runtime_error("The file ends inside a quoted field.");
    }
    // Parsing can stop with the last field still held by the parser. It is passed on before the
    // header check below, as it may be the only known column name in a header-only file.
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
