#pragma once

#include <cstddef>
#include <string_view>

namespace listora {

struct RtfToken {
    enum class Kind { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, HexByte, Binary };

    Kind kind = Kind::End;
    // The control word's name, the text run or the binary data.
    std::string_view text;
    bool hasParameter = false;
    int parameter = 0;
    // The control symbol's character or the byte of "\'hh".
    char character = 0;
};

// Splits RTF into tokens, moving on by at least one byte with each, so that a reader built on it takes
// linear time on any input. Line ends between tokens are not text; "\binN" data is one token.
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view rtf) : m_in(rtf) {}

    RtfToken Next();

private:
    RtfToken ReadControl();
    RtfToken ReadText();

    std::string_view m_in;
    std::size_t m_pos = 0;
};

} // namespace listora
