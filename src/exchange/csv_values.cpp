/*
 * Converts dates and numbers to and from the text of CSV fields. The parsers shorten a string_view
 * from the front with the Take helpers or hand it to from_chars, and give a value only when the
 * whole text has been used up. Numbers go through to_chars and from_chars, which ignore the
 * locale, so the decimal separator is swapped by hand on the way out and in.
 */
#include "exchange/csv_values.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace listora {

namespace {

// Day numbers of 1 January of year 1 and of the day after 31 December 9999.
constexpr double kFirstDay = -693593.0;
constexpr double kPastLastDay = 2958466.0;

// Reads 1 to maxDigits decimal digits at the front of text.
bool TakeNumber(std::string_view& text, std::size_t maxDigits, int& value) {
    std::size_t count = 0;
    value = 0;
    // Stopping at maxDigits keeps value far from overflow and leaves extra digits to fail the next
    // check: "20245-01-01" gives 2024, then finds 5 where the hyphen should be.
    while (count < text.size() && count < maxDigits && text[count] >= '0' && text[count] <= '9') {
        value = value * 10 + (text[count] - '0');
        ++count;
    }
    text.remove_prefix(count);
    return count > 0;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// Drops one leading plus sign; false when another sign follows it.
bool TakePlusSign(std::string_view& text) {
    if (text.empty() || text.front() != '+') {
        return true;
    }
    text.remove_prefix(1);
    // from_chars accepts a minus but no plus, which is why the plus is dropped; without this test
    // "+-5" would read as -5.
    return text.empty() || (text.front() != '+' && text.front() != '-');
}

} // namespace

void AppendCsvDateTime(std::string& out, DateTime value) {
    // The range is tested before decoding. The lower bound is one day looser than kFirstDay, so
    // -693593.75 is still decoded and the year check below decides.
    if (!std::isfinite(value) || value <= kFirstDay - 1.0 || value >= kPastLastDay) {
        return;
    }
    const DateParts p = DecodeDateTime(value);
    if (p.year < 1 || p.year > 9999) {
        return;
    }
    AppendDateTimeText(out, p);
}

std::optional<DateTime> ParseCsvDateTime(std::string_view text) {
    DateParts p;
    if (!TakeNumber(text, 4, p.year) || !TakeChar(text, '-') || !TakeNumber(text, 2, p.month) || !TakeChar(text, '-') ||
        !TakeNumber(text, 2, p.day)) {
        return std::nullopt;
    }
    // The time is optional, so a date alone means midnight, and "2024-03-05 14:30" keeps second 0.
    p.hour = p.minute = p.second = 0;
    if (TakeChar(text, ' ')) {
        if (!TakeNumber(text, 2, p.hour) || !TakeChar(text, ':') || !TakeNumber(text, 2, p.minute)) {
            return std::nullopt;
        }
        // A second colon commits the text to seconds: "14:30" passes, "14:30:" does not.
        if (TakeChar(text, ':') && !TakeNumber(text, 2, p.second)) {
            return std::nullopt;
        }
    }
    if (!text.empty() || !IsValidDate(p.year, p.month, p.day) || p.hour > 23 || p.minute > 59 || p.second > 59) {
        return std::nullopt;
    }
    return EncodeDateTime(p);
}

void AppendCsvNumber(std::string& out, double value, char decimalSeparator) {
    // 15 digits with sign, point and exponent fit easily, so the result needs no error check. 0.1
    // + 0.2 comes out as 0.3.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    for (const char* c = buffer; c != result.ptr; ++c) {
        out.push_back(*c == '.' ? decimalSeparator : *c);
    }
}

std::optional<double> ParseCsvNumber(std::string_view text, char decimalSeparator) {
    if (!TakePlusSign(text)) {
        return std::nullopt;
    }
    // Declared outside the block because text points into it until from_chars is done.
    std::string converted;
    if (decimalSeparator != '.') {
        // A point is not this user's separator: "1.5" does not read as 1.5 where the comma is.
        if (text.find('.') != std::string_view::npos) {
            return std::nullopt;
        }
        converted.assign(text);
        for (char& c : converted) {
            if (c == decimalSeparator) {
                c = '.';
            }
        }
        text = converted;
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "1.5.2" is caught by the end test.
    // It also reads "inf" and "nan", which isfinite refuses.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ParseCsvInteger(std::string_view text) {
    if (!TakePlusSign(text)) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // 2147483648 fails through the error code, "12.0" through the end test, as reading stops at
    // the point.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace listora
