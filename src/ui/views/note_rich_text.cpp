/*
 * Forwards a note's conversions to the RTF reader and writer, keeping both behind one narrow
 * interface.
 */
#include "ui/views/note_rich_text.h"

#include "ui/rich_text/rtf_reader.h"
#include "ui/rich_text/rtf_writer.h"

namespace listora {

void LoadRichText(std::string_view rtf, QTextDocument& document) {
    ReadRtf(rtf, document);
}

std::string SaveRichText(const QTextDocument& document) {
    return WriteRtf(document);
}

} // namespace listora
