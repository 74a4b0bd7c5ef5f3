#pragma once

#include "ui/rich_text/rtf_reader_state.h"

#include <QStringView>

namespace listora {

// What reading an RTF document finds, in the order it finds it: the text to show and where its
// paragraphs end. One walk over the tokens serves both the document and the plain text of a note.
class RtfReadSink {
public:
    virtual ~RtfReadSink() = default;

    // Text to show in the current paragraph, in the characters' format: no controls, paragraph or frame
    // separators. May be empty.
    virtual void Text(QStringView text, const RtfCharState& chars) = 0;
    // Ends the current paragraph and starts the next one, whose mark has the characters' format.
    virtual void StartParagraph(const RtfCharState& chars) = 0;
    // The current paragraph's format, as it stands where the paragraph ends.
    virtual void EndParagraph(const RtfParagraphState& paragraph) = 0;
    // The font or colour table changed: formats made from the old tables no longer hold.
    virtual void TablesChanged() = 0;
};

} // namespace listora
