#pragma once

#include "exchange/csv_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace listora {

class ICSVCallback;

class Stream;

// Reads the CSV dialect this program writes (every field quoted, quotes doubled, comma separated,
// records ended by CR or LF) and hands each field and each record start to a callback. Bytes are
// carried unchanged; malformed input is skipped, never an error.
class TCSVParser {
public:
    TCSVParser();
    ~TCSVParser();

    TCSVParser(const TCSVParser&) = delete;
    TCSVParser& operator=(const TCSVParser&) = delete;

    // Neither is owned; both must outlive Parse.
    void SetStream(listora::Stream* stream) { m_stream = stream; }
    listora::Stream* GetStream() const { return m_stream; }
    void SetCallback(ICSVCallback* callback) { m_callback = callback; }
    ICSVCallback* GetCallback() const { return m_callback; }

    // False at once without a stream or a callback; otherwise reads the stream to its end and
    // returns true. A field still open, or still waiting for its delimiter, at the end is not
    // delivered. Errors of the stream and of the callback pass through.
    bool Parse();

    void SetState(int index) { m_stateIndex = index; }
    // Where the last Parse stopped: kCsvWaitEndField means inside an unterminated quoted field,
    // kCsvWaitDelimetr means after a closing quote without a following delimiter.
    int GetStateIndex() const { return m_stateIndex; }
    // The field being collected (or the last one collected).
    std::string_view GetFieldText() const { return {m_field.data(), m_field.size()}; }

private:
    friend class TCSVStateWaitBeginField;
    friend class TCSVStateWaitEndField;
    friend class TCSVStateWaitDelimetr;
    friend class TCSVStateWaitBeginRecord;

    void ClearField() { m_field.clear(); }
    void AppendToField(char c) { AppendToField(&c, 1); }
    void AppendToField(const char* bytes, std::size_t count);
    // One byte through the current state, without a virtual call.
    listora::CsvAction HandleByte(char c);
    void Act(listora::CsvAction action);
    void ParseChunk(const char* begin, const char* end);

    listora::Stream* m_stream = nullptr;
    ICSVCallback* m_callback = nullptr;
    // Grown by hand: a huge field costs its own size, not the next power of two.
    std::vector<char> m_field;
    std::array<std::unique_ptr<TCSVState>, listora::kCsvStateCount> m_states;
    int m_stateIndex = listora::kCsvWaitBeginRecord;
    // While parsing: the byte being handled, the end of its chunk and what the stream still holds
    // behind the chunk; together they bound how long the field can still grow.
    const char* m_at = nullptr;
    const char* m_chunkEnd = nullptr;
    std::uint64_t m_streamAhead = 0;
};

} // namespace listora
