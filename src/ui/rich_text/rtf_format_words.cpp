/*
 * Settles a list style one numbering word at a time, so the result depends on the words before: a
 * bullet, once set, holds against later number styles, while among number styles the last one
 * wins.
 */
#include "ui/rich_text/rtf_format_words.h"

namespace listora {

void ApplyRtfNumberingWord(RtfWord word, QTextListFormat::Style& list) {
    const bool numbered = list != QTextListFormat::ListDisc;
    switch (word) {
    case RtfWord::NumberingBullet:
        list = QTextListFormat::ListDisc;
        break;
    case RtfWord::NumberingBody:
        // Decimal is only a fallback here: a style already chosen, such as lower roman, survives
        // this word.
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
