#pragma once

#include "ui/rich_text/rtf_control_words.h"
#include "ui/rich_text/rtf_reader_state.h"
#include "ui/rich_text/rtf_tokenizer.h"

#include <algorithm>

namespace listora {

// What the control words of character and paragraph formatting do to a group's state.

namespace rtf_format_words_detail {

// A control word's parameter switches a character style off only when it is 0 ("\b0"); "\b" alone is on.
inline bool SwitchOn(const RtfToken& token) {
    return !token.hasParameter || token.parameter != 0;
}

inline bool CharacterWord(RtfWord word, const RtfToken& token, int defaultFont, RtfCharState& chars) {
    switch (word) {
    case RtfWord::Plain:
        chars = RtfCharState{};
        chars.font = defaultFont;
        return true;
    case RtfWord::Font:
        chars.font = token.parameter;
        return true;
    case RtfWord::FontSize:
        chars.halfPoints = token.parameter > 0 ? std::min(token.parameter, 3276) : kRtfDefaultHalfPoints;
        return true;
    case RtfWord::ForeColor:
        chars.color = token.parameter;
        return true;
    case RtfWord::Bold:
        chars.bold = SwitchOn(token);
        return true;
    case RtfWord::Italic:
        chars.italic = SwitchOn(token);
        return true;
    case RtfWord::Underline:
        chars.underline = SwitchOn(token);
        return true;
    case RtfWord::UnderlineNone:
        chars.underline = false;
        return true;
    case RtfWord::Strike:
        chars.strike = SwitchOn(token);
        return true;
    default:
        return false;
    }
}

inline bool ParagraphWord(RtfWord word, const RtfToken& token, RtfParagraphState& paragraph) {
    switch (word) {
    case RtfWord::ParagraphDefaults:
        paragraph = RtfParagraphState{};
        return true;
    case RtfWord::AlignLeft:
        paragraph.alignment = Qt::AlignLeft;
        return true;
    case RtfWord::AlignCenter:
        paragraph.alignment = Qt::AlignHCenter;
        return true;
    case RtfWord::AlignRight:
        paragraph.alignment = Qt::AlignRight;
        return true;
    case RtfWord::AlignJustify:
        paragraph.alignment = Qt::AlignJustify;
        return true;
    case RtfWord::LeftIndent:
        paragraph.leftIndent = token.parameter;
        return true;
    case RtfWord::FirstLineIndent:
        paragraph.firstLineIndent = token.parameter;
        return true;
    case RtfWord::RightIndent:
        paragraph.rightIndent = token.parameter;
        return true;
    case RtfWord::ListOverride:
        // Word's lists live in a list table this reader does not keep: they show as bullets.
        if (token.parameter > 0 && paragraph.list == QTextListFormat::ListStyleUndefined) {
            paragraph.list = QTextListFormat::ListDisc;
        }
        return true;
    default:
        return false;
    }
}

} // namespace rtf_format_words_detail

// Applies a word of a paragraph numbering ("{\*\pn ...}") to the paragraph's list style.
void ApplyRtfNumberingWord(RtfWord word, QTextListFormat::Style& list);

// Read for every control word, so inline: applies a character format word ("\b", "\fs24", "\plain", ...)
// or a paragraph format word ("\qc", "\li360", "\pard", ...) to the group's state; false when the word is
// neither.
inline bool ApplyRtfFormatWord(RtfWord word, const RtfToken& token, int defaultFont, RtfGroupState& state) {
    return rtf_format_words_detail::CharacterWord(word, token, defaultFont, state.chars) ||
           rtf_format_words_detail::ParagraphWord(word, token, state.paragraph);
}

} // namespace listora
