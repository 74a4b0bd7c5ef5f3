#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// ASCII letter case: only the letters a-z and A-Z change; every other byte is left as it is, so that text in
// any 8-bit encoding and UTF-8 alike keep their other characters.
constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string LowerCaseAscii(std::string_view text);
std::string UpperCaseAscii(std::string_view text);

bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// Negative, zero or positive as a sorts before, with or after b: letter case of ASCII letters ignored, other
// bytes compared as unsigned values, a text before any longer text it starts.
int CompareTextIgnoringCase(std::string_view a, std::string_view b);

inline bool LessIgnoringCase(std::string_view a, std::string_view b) {
    return CompareTextIgnoringCase(a, b) < 0;
}

// ASCII white space, as the C locale's isspace: space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text without the ASCII white space at its ends (TrimmedAscii) or at its end (TrimmedAsciiEnd).
std::string_view TrimmedAscii(std::string_view text);
std::string_view TrimmedAsciiEnd(std::string_view text);

// Every part of text between the separators, empty ones included: "a,,b" gives "a", "" and "b"; an empty text
// gives one empty part.
std::vector<std::string> SplitText(std::string_view text, char separator);

// UTF-8. The length of the valid sequence at bytes[at], its code point in codePoint, or 0 when none starts
// there: overlong forms, surrogates and code points beyond U+10FFFF are not valid. at must be below bytes.size().
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, char32_t& codePoint);

// True when every byte belongs to a valid UTF-8 sequence.
bool IsValidUtf8(std::string_view bytes);

// A byte that continues a UTF-8 sequence rather than starting one.
constexpr bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Appends the code point's UTF-8 sequence; codePoint must be at most U+10FFFF and no surrogate.
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace listora
