#include "ui/views/note_rich_text.h"

#include "ui/display_text.h"
#include "ui/rtf_plain_text.h"

#include <QTextDocument>

#include <cstdint>
#include <string>

namespace listora {

// For now the note's text travels without its formatting: the text read from the RTF, and a plain RTF
// document of the text written back.

void LoadRichText(std::string_view rtf, QTextDocument& document) {
    document.setPlainText(ToDisplayText(IsRtfText(rtf) ? RtfToPlainText(rtf) : std::string(rtf)));
}

std::string SaveRichText(const QTextDocument& document) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset1 MS Sans Serif;}}\r\n\\f0\\fs16 ";
    const QString text = document.toPlainText();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\n') {
            rtf += "\\par\r\n";
        } else if (unit == u'\t') {
            rtf += "\\tab ";
        } else if (unit == u'\\' || unit == u'{' || unit == u'}') {
            rtf += '\\';
            rtf += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x80) {
            rtf += static_cast<char>(unit);
        } else if (unit >= 0x80) {
            // RTF counts in signed 16-bit units; "?" is what a reader without Unicode shows.
            rtf += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
        }
    }
    rtf += "\r\n}";
    return rtf;
}

} // namespace listora
