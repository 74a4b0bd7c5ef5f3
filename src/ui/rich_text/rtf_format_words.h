#pragma once

#include "ui/rich_text/rtf_control_words.h"
#include "ui/rich_text/rtf_reader_state.h"
#include "ui/rich_text/rtf_tokenizer.h"

namespace listora {

// What the control words of character and paragraph formatting do to a group's state.

// Applies a character format word ("\b", "\fs24", "\plain", ...) or a paragraph format word ("\qc",
// "\li360", "\pard", ...) to the group's state; false when the word is neither.
bool ApplyRtfFormatWord(RtfWord word, const RtfToken& token, int defaultFont, RtfGroupState& state);

// Applies a word of a paragraph numbering ("{\*\pn ...}") to the paragraph's list style.
void ApplyRtfNumberingWord(RtfWord word, QTextListFormat::Style& list);

} // namespace listora
