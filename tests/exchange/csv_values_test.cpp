/*
 * Checks the conversions between CSV text and values, and the lookup of columns by header, without
 * a parser or a model. Writers append to a string and readers return an empty optional for text
 * they do not accept, so the tables pair each input with either its exact result or nullopt.
 */
#include "csv_test_support.h"

#include "exchange/csv_columns.h"
#include "exchange/csv_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace listora::test {
namespace {

// Zero is 1899-12-30, and earlier days must work as well. Adding 0.4 of a second leaves 03:04:05
// unchanged. Values with no date, such as NaN or 1e12 days, append nothing.
TEST(CsvValues, DateTimesAreWrittenWithSecondsAndHyphens) {
    const std::pair<DateTime, std::string> cases[] = {
        {At(2026, 1, 2, 3, 4, 5), "2026-01-02 03:04:05"},
        {At(2026, 12, 31, 23, 59, 59), "2026-12-31 23:59:59"},
        {0.0, "1899-12-30 00:00:00"},
        {At(1899, 12, 29, 6, 0), "1899-12-29 06:00:00"},
        {At(1, 1, 1), "0001-01-01 00:00:00"},
        {At(2026, 1, 2, 3, 4, 5) + 0.4 / kSecondsPerDay, "2026-01-02 03:04:05"},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {1e12, ""},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        AppendCsvDateTime(out, value);
        EXPECT_EQ(out, text);
    }
}

// The whole text must fit: a date followed by PM or joined to its time by a T is refused, not read
// in part. Single-digit months and days are accepted, but 2026-02-29 is refused because 2026 is
// not a leap year.
TEST(CsvValues, DateTimesAreReadWithOrWithoutTime) {
    const std::pair<std::string, std::optional<DateTime>> cases[] = {
        {"2026-01-02 03:04:05", At(2026, 1, 2, 3, 4, 5)},
        {"2026-1-2 3:04", At(2026, 1, 2, 3, 4)},
        {"2026-01-02", At(2026, 1, 2)},
        {"1899-12-29 06:00:00", At(1899, 12, 29, 6, 0)},
        {"2026-02-29", std::nullopt},
        {"2026-01-02 24:00:00", std::nullopt},
        {"2026-01-02 10:60", std::nullopt},
        {"2026/01/02", std::nullopt},
        {"02.01.2026", std::nullopt},
        {"2026-01-02 03:04:05 PM", std::nullopt},
        {"2026-01-02T03:04:05", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ParseCsvDateTime(text), value) << text;
    }
}

// Leading zeros do not count towards the fifteen digits, so 1/1440 is written with eighteen places
// after the point, the first three being zeros.
TEST(CsvValues, NumbersAreShortestUpToFifteenDigits) {
    const std::pair<double, std::string> cases[] = {
        {0.0, "0"},
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {1.0 / 1440.0, "0.000694444444444444"},
        {100.0, "100"},
        {1e-5, "1e-05"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        AppendCsvNumber(out, value, '.');
        EXPECT_EQ(out, text);
        // The writer appends, so the text of the first call has to go before the second.
        out.clear();
        AppendCsvNumber(out, value, ',');
        std::string comma = text;
        std::replace(comma.begin(), comma.end(), '.', ',');
        EXPECT_EQ(out, comma);
        // The two readings are compared with each other and not with value, because fifteen digits
        // of 1/3 do not give back the same double.
        EXPECT_EQ(ParseCsvNumber(comma, ','), ParseCsvNumber(text, '.'));
    }
}

// A separator that is not the user's makes the text invalid and is never skipped, so 1,5 read with
// a point does not become 1 or 15. Spaces, infinities, NaN and overflow such as 1e400 are refused
// as well.
TEST(CsvValues, NumbersAreReadWithTheUsersSeparatorOnly) {
    struct Case {
        std::string text;
        char separator;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1.5", '.', 1.5},          {"1,5", ',', 1.5},          {"1.5", ',', std::nullopt},
        {"1,5", '.', std::nullopt}, {"+2", '.', 2.0},           {"-0.25", '.', -0.25},
        {"1e-05", '.', 1e-5},       {"", '.', std::nullopt},    {"abc", '.', std::nullopt},
        {"inf", '.', std::nullopt}, {"nan", '.', std::nullopt}, {"1e400", '.', std::nullopt},
        {"+-1", '.', std::nullopt}, {" 1", '.', std::nullopt},  {"1 ", '.', std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCsvNumber(c.text, c.separator), c.value) << c.text << " with " << c.separator;
    }
}

// A fraction is refused and not cut off, and the largest 32-bit value still passes while
// 99999999999 does not wrap around.
TEST(CsvValues, IntegersAreWholeThirtyTwoBitNumbers) {
    const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
        {"40", 40},
        {"+7", 7},
        {"-3", -3},
        {"0", 0},
        {"", std::nullopt},
        {"4.5", std::nullopt},
        {"x", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483647", 2147483647},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ParseCsvInteger(text), value) << text;
    }
}

// The position of a header in the array must equal the value of its enumerator, so a new column
// goes to the same place in both. Case matters: daysLeft is a column, daysleft is ignored.
TEST(CsvColumns, HeadersMapExactlyAndInOrder) {
    for (std::size_t i = 0; i < kCsvColumnHeaders.size(); ++i) {
        EXPECT_EQ(CsvColumnOfHeader(kCsvColumnHeaders[i]), static_cast<CsvColumn>(i));
    }
    EXPECT_EQ(CsvColumnOfHeader("Name"), CsvColumn::Ignored);
    EXPECT_EQ(CsvColumnOfHeader("daysleft"), CsvColumn::Ignored);
    EXPECT_EQ(CsvColumnOfHeader("extra"), CsvColumn::Ignored);
    EXPECT_EQ(CsvColumnOfHeader(""), CsvColumn::Ignored);
}

} // namespace
} // namespace listora::test
