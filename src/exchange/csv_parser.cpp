/*
 * Turns a byte stream into callback calls by running it, 64 KiB at a time, through a four-state
 * machine. ParseChunk hands a byte to HandleByte, the current state's Handle updates the field
 * buffer and the state index, and Act turns the returned action into a call on the callback. The
 * field and the state index belong to the parser, not to a chunk, so a field or a doubled quote
 * may be split across two reads.
 */
#include "exchange/csv_parser.h"

#include "exchange/csv_callback.h"
#include "io/stream.h"

#include <algorithm>
#include <cstring>

namespace listora {

using listora::CsvAction;

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kSmallestField = 64;

const char* FindQuote(const char* begin, const char* end) {
    const void* quote = std::memchr(begin, '"', static_cast<std::size_t>(end - begin));
    return quote != nullptr ? static_cast<const char*>(quote) : end;
}

} // namespace

TCSVParser::TCSVParser() {
    // HandleByte casts each entry to a fixed class by its index, so the class stored here and the
    // cast there must change together.
    m_states[listora::kCsvWaitBeginField] = std::make_unique<TCSVStateWaitBeginField>(*this);
    m_states[listora::kCsvWaitEndField] = std::make_unique<TCSVStateWaitEndField>(*this);
    m_states[listora::kCsvWaitDelimetr] = std::make_unique<TCSVStateWaitDelimetr>(*this);
    m_states[listora::kCsvWaitBeginRecord] = std::make_unique<TCSVStateWaitBeginRecord>(*this);
}

TCSVParser::~TCSVParser() = default;

bool TCSVParser::Parse() {
    if (m_stream == nullptr || m_callback == nullptr) {
        return false;
    }
    SetState(listora::kCsvWaitBeginRecord);
    std::vector<char> chunk(kChunkSize);
    // Runs before the chunk is freed, also when the stream or the callback throws, so that m_at
    // and m_chunkEnd do not outlive the buffer they point into.
    struct ChunkReset {
        TCSVParser& parser;
        ~ChunkReset() {
            parser.m_at = nullptr;
            parser.m_chunkEnd = nullptr;
            parser.m_streamAhead = 0;
        }
    } reset{*this};
    for (;;) {
        const std::size_t count = m_stream->Read(chunk.data(), chunk.size());
        if (count == 0) {
            break;
        }
        m_streamAhead = m_stream->Remaining();
        ParseChunk(chunk.data(), chunk.data() + count);
    }
    return true;
}

// The states decide byte by byte; long runs that a state would only skip or only collect are taken
// in one step, with the same result.
void TCSVParser::ParseChunk(const char* begin, const char* end) {
    m_chunkEnd = end;
    const char* p = begin;
    while (p < end) {
        switch (m_stateIndex) {
        case listora::kCsvWaitEndField: {
            const char* quote = FindQuote(p, end);
            if (quote != p) {
                m_at = p;
                AppendToField(p, static_cast<std::size_t>(quote - p));
                p = quote;
            }
            break;
        }
        case listora::kCsvWaitBeginField:
        case listora::kCsvWaitBeginRecord:
            // Only a quote moves these two states, so everything before it, commas and line ends
            // included, is dropped.
            p = FindQuote(p, end);
            break;
        default:
            break;
        }
        if (p == end) {
            break;
        }
        m_at = p;
        // The state has already moved on when the callback runs, but the field is cleared only by
        // the next opening quote, so its text is still whole here.
        Act(HandleByte(*p));
        ++p;
    }
}

CsvAction TCSVParser::HandleByte(char c) {
    // The state classes are final: these calls are direct.
    switch (m_stateIndex) {
    case listora::kCsvWaitBeginField:
        return static_cast<TCSVStateWaitBeginField&>(*m_states[listora::kCsvWaitBeginField]).Handle(c);
    case listora::kCsvWaitEndField:
        return static_cast<TCSVStateWaitEndField&>(*m_states[listora::kCsvWaitEndField]).Handle(c);
    case listora::kCsvWaitDelimetr:
        return static_cast<TCSVStateWaitDelimetr&>(*m_states[listora::kCsvWaitDelimetr]).Handle(c);
    default:
        return static_cast<TCSVStateWaitBeginRecord&>(*m_states[listora::kCsvWaitBeginRecord]).Handle(c);
    }
}

void TCSVParser::Act(CsvAction action) {
    switch (action) {
    case CsvAction::FieldEndedByComma:
    case CsvAction::FieldEndedByLineEnd:
        m_callback->FieldRead(GetFieldText());
        break;
    case CsvAction::RecordStarted:
        m_callback->RecordStarted();
        break;
    case CsvAction::None:
        break;
    }
}

void TCSVParser::AppendToField(const char* bytes, std::size_t count) {
    const std::size_t needed = m_field.size() + count;
    if (needed > m_field.capacity()) {
        std::size_t capacity = std::max({needed, kSmallestField, m_field.capacity() * 2});
        // The field cannot outgrow the input: never reserve past what is left of it.
        if (m_chunkEnd != nullptr) {
            // m_at points at the first byte being added, so the bound counts those bytes too. With
            // 40 bytes held, 30 to add, capacity 64, 50 bytes left in the chunk and nothing behind
            // it, doubling asks for 128, the bound is 90, and 90 is reserved.
            const std::uint64_t bound = m_field.size() + static_cast<std::uint64_t>(m_chunkEnd - m_at) + m_streamAhead;
            if (bound < capacity) {
                capacity = std::max<std::size_t>(needed, static_cast<std::size_t>(bound));
            }
        }
        m_field.reserve(capacity);
    }
    m_field.insert(m_field.end(), bytes, bytes + count);
}

} // namespace listora
