#pragma once

#include <cstdint>

namespace listora {

class TCSVParser;

// What the parser does after a state has taken one byte.
enum class CsvAction : int {
    None = 0,
    FieldEndedByComma = 1,
    FieldEndedByLineEnd = 2,
    RecordStarted = 3,
};

// Positions of the states in the parser's list.
inline constexpr int kCsvWaitBeginField = 0;
inline constexpr int kCsvWaitEndField = 1;
inline constexpr int kCsvWaitDelimetr = 2;
inline constexpr int kCsvWaitBeginRecord = 3;
inline constexpr int kCsvStateCount = 4;

// One state of the CSV reader: takes a byte, may move the parser to another state and tells it
// what to do.
class TCSVState {
public:
    explicit TCSVState(TCSVParser& parser) : m_parser(parser) {}
    virtual ~TCSVState() = default;

    TCSVState(const TCSVState&) = delete;
    TCSVState& operator=(const TCSVState&) = delete;

    virtual listora::CsvAction Handle(char c) = 0;

protected:
    TCSVParser& m_parser;
};

// Waits for the opening quote of the next field of the same record.
class TCSVStateWaitBeginField final : public TCSVState {
public:
    using TCSVState::TCSVState;
    listora::CsvAction Handle(char c) override;
};

// Collects the field until its closing quote.
class TCSVStateWaitEndField final : public TCSVState {
public:
    using TCSVState::TCSVState;
    listora::CsvAction Handle(char c) override;
};

// After a quote: a comma, a line end, or a second quote that makes an escaped one.
class TCSVStateWaitDelimetr final : public TCSVState {
public:
    using TCSVState::TCSVState;
    listora::CsvAction Handle(char c) override;
};

// Waits for the opening quote of the first field of a record.
class TCSVStateWaitBeginRecord final : public TCSVState {
public:
    using TCSVState::TCSVState;
    listora::CsvAction Handle(char c) override;
};

} // namespace listora
