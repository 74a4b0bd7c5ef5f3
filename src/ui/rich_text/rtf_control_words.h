#pragma once

#include <string_view>

namespace listora {

// The RTF control words the reader acts on; every other word is passed over.
enum class RtfWord {
    Unknown,
    // Document
    Rtf,
    Ansi,
    AnsiCodePage,
    DefaultFont,
    FontTable,
    ColorTable,
    // Font and colour tables
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // Characters
    Plain,
    FontSize,
    ForeColor,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    UnicodeSkip,
    Unicode,
    // Paragraphs
    ParagraphDefaults,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    FirstLineIndent,
    RightIndent,
    Paragraph,
    ListOverride,
    // Paragraph numbering ("\pn")
    Numbering,
    NumberingBullet,
    NumberingBody,
    NumberingDecimal,
    NumberingLowerLetter,
    NumberingUpperLetter,
    NumberingLowerRoman,
    NumberingUpperRoman,
    // Characters written as words; their character is given by RtfWordCharacter.
    Character,
    // Groups whose content is never shown.
    Hidden,
};

RtfWord LookUpRtfWord(std::string_view word);

// The character a word of kind Character stands for.
char16_t RtfWordCharacter(std::string_view word);

} // namespace listora
