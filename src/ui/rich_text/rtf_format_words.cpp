#include "ui/rich_text/rtf_format_words.h"

#include <algorithm>

namespace listora {

namespace {

// A control word's parameter switches a character style off only when it is 0 ("\b0"); "\b" alone is on.
bool SwitchOn(const RtfToken& token) {
    return !token.hasParameter || token.parameter != 0;
}

bool CharacterWord(RtfWord word, const RtfToken& token, int defaultFont, RtfCharState& chars) {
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

bool ParagraphWord(RtfWord word, const RtfToken& token, RtfParagraphState& paragraph) {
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

} // namespace

bool ApplyRtfFormatWord(RtfWord word, const RtfToken& token, int defaultFont, RtfGroupState& state) {
    return CharacterWord(word, token, defaultFont, state.chars) || ParagraphWord(word, token, state.paragraph);
}

void ApplyRtfNumberingWord(RtfWord word, QTextListFormat::Style& list) {
    const bool numbered = list != QTextListFormat::ListDisc;
    switch (word) {
    case RtfWord::NumberingBullet:
        list = QTextListFormat::ListDisc;
        break;
    case RtfWord::NumberingBody:
        if (list == QTextListFormat::ListStyleUndefined) {
            list = QTextListFormat::ListDecimal;
        }
        break;
    case RtfWord::NumberingDecimal:
        list = numbered ? QTextListFormat::ListDecimal : list;
        break;
    case RtfWord::NumberingLowerLetter:
        list = numbered ? QTextListFormat::ListLowerAlpha : list;
        break;
    case RtfWord::NumberingUpperLetter:
        list = numbered ? QTextListFormat::ListUpperAlpha : list;
        break;
    case RtfWord::NumberingLowerRoman:
        list = numbered ? QTextListFormat::ListLowerRoman : list;
        break;
    case RtfWord::NumberingUpperRoman:
        list = numbered ? QTextListFormat::ListUpperRoman : list;
        break;
    default:
        break;
    }
}

} // namespace listora
