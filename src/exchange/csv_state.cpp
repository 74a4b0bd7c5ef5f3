/*
 * Holds the transitions of the CSV state machine: each Handle sets the parser's next state, edits
 * its field buffer, and returns the action the parser then carries out.
 */
#include "exchange/csv_state.h"

#include "exchange/csv_parser.h"

namespace listora {

using listora::CsvAction;

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

} // namespace

CsvAction TCSVStateWaitBeginField::Handle(char c) {
    if (c == kQuote) {
        m_parser.ClearField();
        m_parser.SetState(listora::kCsvWaitEndField);
    }
    return CsvAction::None;
}

CsvAction TCSVStateWaitEndField::Handle(char c) {
    if (c == kQuote) {
        m_parser.SetState(listora::kCsvWaitDelimetr);
    } else {
        m_parser.AppendToField(c);
    }
    return CsvAction::None;
}

CsvAction TCSVStateWaitDelimetr::Handle(char c) {
    switch (c) {
    case kCarriageReturn:
    case kLineFeed:
        m_parser.SetState(listora::kCsvWaitBeginRecord);
        return CsvAction::FieldEndedByLineEnd;
    // In "a""b" the second inner quote lands here: one quote joins the field and collecting
    // resumes, giving a"b.
    case kQuote:
        m_parser.AppendToField(kQuote);
        m_parser.SetState(listora::kCsvWaitEndField);
        return CsvAction::None;
    case kComma:
        m_parser.SetState(listora::kCsvWaitBeginField);
        return CsvAction::FieldEndedByComma;
    // Bytes between a closing quote and the delimiter are dropped: "a"x, yields a.
    default:
        return CsvAction::None;
    }
}

CsvAction TCSVStateWaitBeginRecord::Handle(char c) {
    if (c != kQuote) {
        return CsvAction::None;
    }
    m_parser.SetState(listora::kCsvWaitBeginField);
    // The same quote also opens the first field: WaitBeginField clears the buffer and moves on to
    // WaitEndField.
    m_parser.HandleByte(c);
    return CsvAction::RecordStarted;
}

} // namespace listora
