/*
 * Feeds quoted text to TCSVParser and compares the exact order of callbacks it makes. Parse()
 * joins a MemoryStream, an EventLog and a parser, and returns the log as flat strings, so a
 * grammar case is just an input and its expected events. The parser gets the stream and the
 * callback by address, and both must be set before Parse(); each test keeps them alive in its own
 * scope. Other tests build the parser by hand to reach errors, end states, chunk borders and
 * one-byte reads.
 */
#include "exchange/csv_callback.h"
#include "exchange/csv_parser.h"
#include "io/memory_stream.h"
#include "support/failing_stream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Writes "R" for each record start and "F:" plus the text for each field.
class EventLog final : public ICSVCallback {
public:
    std::vector<std::string> events;
    void FieldRead(std::string_view text) override { events.push_back("F:" + std::string(text)); }
    void RecordStarted() override { events.push_back("R"); }
};

std::vector<std::string> Parse(const std::string& input) {
    MemoryStream stream(input);
    EventLog log;
    TCSVParser parser;
    parser.SetStream(&stream);
    parser.SetCallback(&log);
    // Input that ends inside an open field still gives true here, as the case "a"" shows. In these
    // tests false comes only from a missing stream or callback, so a cut-off input has to be
    // recognised by GetStateIndex().
    EXPECT_TRUE(parser.Parse());
    return log.events;
}

struct EngineCase {
    const char* name;
    std::string input;
    std::vector<std::string> events;
};

class CsvEngine : public ::testing::TestWithParam<EngineCase> {};

TEST_P(CsvEngine, DeliversTheFieldsAndRecordStarts) {
    EXPECT_EQ(Parse(GetParam().input), GetParam().events);
}

// A field whose closing quote is the last byte of the input is not delivered, because that quote
// could still be half of a doubled one: "a","b" gives F:a but no F:b. Six quotes in a row are an
// opening quote, two doubled quotes and a closing quote, so the text is two quotes. The case with
// a zero byte passes explicit lengths, 7 for the input and 6 for the event, since a string built
// from the literal alone would stop at that byte.
const EngineCase kEngineCases[] = {
    {"QuotesDoubledAndEmptyField", "\"a\",\"b\"\"c\",\"\"\r", {"R", "F:a", "F:b\"c", "F:"}},
    {"CrLfEndsOneRecord", "\"a\"\r\n\"b\"\r\n", {"R", "F:a", "R", "F:b"}},
    {"LineFeedEndsARecord", "\"a\"\n\"b\"\n", {"R", "F:a", "R", "F:b"}},
    {"CarriageReturnEndsARecord", "\"a\",\"b\"\r\"c\"\r", {"R", "F:a", "F:b", "R", "F:c"}},
    {"LineWithoutQuotesIsSkipped", "a b c\r\n", {}},
    {"UnquotedFieldAndItsCommaAreSkipped", "\"a\",x,\"c\"\r", {"R", "F:a", "F:c"}},
    {"SpacesBeforeTheCommaAreIgnored", "\"a\"  ,\"b\" \r", {"R", "F:a", "F:b"}},
    {"LineBreaksAndCommasInsideQuotes", "\"a,b\r\nc\",\"\n\"\r", {"R", "F:a,b\r\nc", "F:\n"}},
    {"LastFieldWithoutLineEndIsNotDelivered", "\"a\",\"b\"", {"R", "F:a"}},
    {"TrailingDoubledQuoteStaysOpen", "\"a\"\"", {"R"}},
    {"UnterminatedFieldSwallowsTheRest", "\"a\",\"b\r\"c\"\r", {"R", "F:a"}},
    {"EmptyInput", "", {}},
    {"BlankLinesBetweenRecords", "\"a\"\r\n\r\n\n\"b\"\r", {"R", "F:a", "R", "F:b"}},
    {"JunkBeforeTheFirstQuote", "xyz\"a\"\r", {"R", "F:a"}},
    {"EightBitAndZeroBytesAreKept", std::string("\"\xE4\xF6\0\xFF\"\r", 7), {"R", std::string("F:\xE4\xF6\0\xFF", 6)}},
    {"OnlyQuotes", "\"\"\"\"\"\"\r", {"R", "F:\"\""}},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CsvEngine, ::testing::ValuesIn(kEngineCases),
                         [](const ::testing::TestParamInfo<EngineCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(CsvEngineSetup, WithoutStreamOrCallbackNothingHappens) {
    MemoryStream stream(std::string("\"a\"\r"));
    EventLog log;
    TCSVParser noStream;
    noStream.SetCallback(&log);
    EXPECT_FALSE(noStream.Parse());
    TCSVParser noCallback;
    noCallback.SetStream(&stream);
    EXPECT_FALSE(noCallback.Parse());
    // The parser must notice the missing callback before it reads, so the stream has not moved.
    EXPECT_EQ(stream.Position(), 0u);
    EXPECT_TRUE(log.events.empty());
}

TEST(CsvEngineSetup, ErrorsOfTheCallbackReachTheCaller) {
    class Refusing final : public ICSVCallback {
    public:
        void FieldRead(std::string_view) override { throw std::runtime_error("refused"); }
        void RecordStarted() override {}
    } refusing;
    MemoryStream stream(std::string("\"a\"\r"));
    TCSVParser parser;
    parser.SetStream(&stream);
    parser.SetCallback(&refusing);
    EXPECT_THROW(parser.Parse(), std::runtime_error);
}

TEST(CsvEngineSetup, ReadErrorsReachTheCaller) {
    FailingStream stream(FailingStream::kNoLimit, "\"a\",\"b\"\r\"c\"\r");
    stream.SetReadLimit(5);
    EventLog log;
    TCSVParser parser;
    parser.SetStream(&stream);
    parser.SetCallback(&log);
    // The failure has to arrive as the stream's own exception; a plain false or a quiet early end
    // would make half a file look like a whole one.
    EXPECT_THROW(parser.Parse(), StreamError);
}

TEST(CsvEngineSetup, EndStateTellsWhereTheInputStopped) {
    const std::pair<std::string, int> cases[] = {
        {"\"a\"\r", kCsvWaitBeginRecord},
        {"\"a\",", kCsvWaitBeginField},
        {"\"a", kCsvWaitEndField},
        {"\"a\"", kCsvWaitDelimetr},
    };
    for (const auto& [input, state] : cases) {
        MemoryStream stream(input);
        EventLog log;
        TCSVParser parser;
        parser.SetStream(&stream);
        parser.SetCallback(&log);
        parser.Parse();
        EXPECT_EQ(parser.GetStateIndex(), state) << input;
    }
}

// Fields long enough to cross the parser's read chunks, with doubled quotes, commas and line ends
// falling on every offset around a boundary.
TEST(CsvEngineChunks, FieldsAcrossReadBoundariesAreWhole) {
    // The opening quote takes offset 0, so the doubled quote lies at offsets size-1 and size. With
    // shift 3 the size is 65536 and the pair falls on 65535 and 65536, one quote on each side of a
    // 64 KiB border; with shift 0 the closing quote is at 65535 and the comma at 65536.
    for (std::size_t shift = 0; shift < 6; ++shift) {
        std::string first(64 * 1024 - 3 + shift, 'x');
        first[first.size() - 2] = '"';
        const std::string second = "y\"z";
        std::string input = "\"";
        for (char c : first) {
            input += c;
            if (c == '"') {
                input += '"';
            }
        }
        input += "\",\"y\"\"z\"\r\n\"w\"\r";
        EXPECT_EQ(Parse(input), (std::vector<std::string>{"R", "F:" + first, "F:" + second, "R", "F:w"}))
            << "shift " << shift;
    }
}

// Hands out one byte per read, as a slow device may.
class TrickleStream final : public Stream {
public:
    // An empty window leaves the base class no buffered bytes to serve, so reads go through
    // ReadSlow(). It is set again after each seek and read to follow the inner position.
    explicit TrickleStream(std::string bytes) : m_inner(std::move(bytes)) { SetEmptyWindow(0); }
    std::uint64_t Size() const override { return m_inner.Size(); }
    void Seek(std::uint64_t position) override {
        m_inner.Seek(position);
        SetEmptyWindow(position);
    }
    void SetSize(std::uint64_t size) override { m_inner.SetSize(size); }

protected:
    std::size_t ReadSlow(void* buffer, std::size_t count) override {
        // A request for zero bytes must stay zero, as the buffer may have no room for even one.
        const std::size_t got = m_inner.Read(buffer, count == 0 ? 0 : 1);
        SetEmptyWindow(m_inner.Position());
        return got;
    }
    void WriteSlow(const void*, std::size_t) override { throw std::logic_error("read only"); }

private:
    MemoryStream m_inner;
};

// The same bytes read one at a time give the same events.
TEST(CsvEngineChunks, ShortReadsGiveTheSameEvents) {
    // The last record has no line end, so it gives R without a field. The doubled quote and the CR
    // LF are each split over two reads.
    const std::string input = "\"id\",\"na\"\"me\"\r\n\"1\",x,\"a\rb\"  \r\"2\"";
    TrickleStream stream(input);
    EventLog log;
    TCSVParser parser;
    parser.SetStream(&stream);
    parser.SetCallback(&log);
    ASSERT_TRUE(parser.Parse());
    EXPECT_EQ(log.events, Parse(input));
    EXPECT_EQ(log.events, (std::vector<std::string>{"R", "F:id", "F:na\"me", "R", "F:1", "F:a\rb", "R"}));
}

} // namespace
} // namespace listora::test
