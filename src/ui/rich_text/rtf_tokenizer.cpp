/*
 * Cuts the input into tokens by the first character at the read position: a brace is a token of
 * its own, a backslash leads to ReadControl and anything else to ReadText. The text of a token is
 * a view into the input, so the input has to outlive it. The position moves forward only, and a
 * token left at its default kind, End, tells the reader to stop.
 */
#include "ui/rich_text/rtf_tokenizer.h"

#include <algorithm>
#include <cstdint>

namespace listora {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

RtfToken RtfTokenizer::Next() {
    // ReadText stops at line ends and this loop drops them, so text broken over two lines gives
    // two text tokens with nothing between.
    while (m_pos < m_in.size() && (m_in[m_pos] == '\r' || m_in[m_pos] == '\n')) {
        ++m_pos;
    }
    RtfToken token;
    if (m_pos >= m_in.size()) {
        return token;
    }
    switch (m_in[m_pos]) {
    case '{':
        ++m_pos;
        token.kind = RtfToken::Kind::GroupStart;
        return token;
    case '}':
        ++m_pos;
        token.kind = RtfToken::Kind::GroupEnd;
        return token;
    case '\\':
        ++m_pos;
        return ReadControl();
    default:
        return ReadText();
    }
}

RtfToken RtfTokenizer::ReadText() {
    const std::size_t start = m_pos;
    while (m_pos < m_in.size()) {
        const char c = m_in[m_pos];
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n') {
            break;
        }
        ++m_pos;
    }
    RtfToken token;
    token.kind = RtfToken::Kind::Text;
    token.text = m_in.substr(start, m_pos - start);
    return token;
}

RtfToken RtfTokenizer::ReadControl() {
    RtfToken token;
    // A lone backslash at the end of the input gives the End token.
    if (m_pos >= m_in.size()) {
        return token;
    }
    const char first = m_in[m_pos];
    if (!IsLetter(first)) {
        ++m_pos;
        if (first == '\'' && m_pos + 1 < m_in.size()) {
            const int high = HexValue(m_in[m_pos]);
            const int low = HexValue(m_in[m_pos + 1]);
            // "\'e9" gives 14 * 16 + 9 = 233. With a wrong digit just the quote is used up, and
            // what follows is read as text.
            if (high >= 0 && low >= 0) {
                m_pos += 2;
                token.kind = RtfToken::Kind::HexByte;
                token.character = static_cast<char>(high * 16 + low);
                return token;
            }
        }
        // A line end after a backslash is a paragraph mark.
        token.kind = RtfToken::Kind::ControlSymbol;
        // After "\r\n" the '\n' is left for Next to drop, so the pair makes one mark, not two.
        token.character = first == '\r' ? '\n' : first;
        return token;
    }
    const std::size_t start = m_pos;
    while (m_pos < m_in.size() && IsLetter(m_in[m_pos])) {
        ++m_pos;
    }
    token.kind = RtfToken::Kind::ControlWord;
    token.text = m_in.substr(start, m_pos - start);
    const bool negative = m_pos < m_in.size() && m_in[m_pos] == '-';
    if (negative) {
        ++m_pos;
    }
    std::int64_t value = 0;
    while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
        token.hasParameter = true;
        // Longer numbers than RTF allows are read to their end but kept within range.
        value = std::min<std::int64_t>(value * 10 + (m_in[m_pos] - '0'), INT32_MAX);
        ++m_pos;
    }
    // The value is at most INT32_MAX, so its negative fits an int as well.
    token.parameter = static_cast<int>(negative ? -value : value);
    // One blank belongs to the word as its end; a second one is text.
    if (m_pos < m_in.size() && m_in[m_pos] == ' ') {
        ++m_pos;
    }
    // Taken out whole, since the data may hold braces and backslashes. A length beyond the input
    // is cut to what is left.
    if (token.text == "bin" && token.parameter > 0) {
        const std::size_t length =
            std::min<std::size_t>(static_cast<std::size_t>(token.parameter), m_in.size() - m_pos);
        token.kind = RtfToken::Kind::Binary;
        token.text = m_in.substr(m_pos, length);
        m_pos += length;
    }
    return token;
}

} // namespace listora
