/*
 * Packs a list of strings into one line of text and takes it apart again, so that a list fits a
 * single settings value. Joining quotes the entries that contain separators or quotes, and
 * splitting undoes it. Spaces and control characters separate entries just as commas do, which is
 * why a path with a space needs quotes.
 */
#include "app/comma_text.h"

namespace listora {

namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

bool IsSpaceOrControl(char c) {
    // The cast keeps bytes above 127, such as those of UTF-8 letters, from comparing as negative
    // and passing for spaces.
    return static_cast<unsigned char>(c) <= ' ';
}

bool NeedsQuotes(std::string_view entry) {
    for (char c : entry) {
        if (IsSpaceOrControl(c) || c == kQuote || c == kDelimiter)
            return true;
    }
    return false;
}

std::string Quoted(std::string_view entry) {
    std::string result(1, kQuote);
    for (char c : entry) {
        result += c;
        // A quote inside is doubled: a"b becomes "a""b".
        if (c == kQuote)
            result += kQuote;
    }
    result += kQuote;
    return result;
}

// Reads a quoted entry starting at the opening quote; `pos` ends past the closing quote.
std::string ReadQuoted(std::string_view text, std::size_t& pos) {
    std::string entry;
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c != kQuote) {
            entry += c;
        } else if (pos < text.size() && text[pos] == kQuote) {
            entry += kQuote;
            ++pos;
        } else {
            // A single quote closes the entry. If it never comes, the entry runs to the end of the
            // text.
            break;
        }
    }
    return entry;
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsSpaceOrControl(text[pos]))
        ++pos;
}

} // namespace

std::string JoinCommaText(const std::vector<std::string>& entries) {
    // Without the quotes a list of one empty entry would give empty text, which splits into no
    // entries.
    if (entries.size() == 1 && entries.front().empty())
        return std::string(2, kQuote);
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            text += kDelimiter;
        text += NeedsQuotes(entries[i]) ? Quoted(entries[i]) : entries[i];
    }
    return text;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t pos = 0;
    SkipSpaces(text, pos);
    while (pos < text.size()) {
        if (text[pos] == kQuote) {
            entries.push_back(ReadQuoted(text, pos));
        } else {
            const std::size_t start = pos;
            // May stop at once: for "a,,b" the second entry is empty, and the comma consumed below
            // keeps the loop moving.
            while (pos < text.size() && !IsSpaceOrControl(text[pos]) && text[pos] != kDelimiter)
                ++pos;
            entries.emplace_back(text.substr(start, pos - start));
        }
        SkipSpaces(text, pos);
        if (pos < text.size() && text[pos] == kDelimiter) {
            // A comma that ends the text still separates an empty last entry.
            if (pos + 1 == text.size())
                entries.emplace_back();
            ++pos;
            SkipSpaces(text, pos);
        }
    }
    return entries;
}

} // namespace listora
