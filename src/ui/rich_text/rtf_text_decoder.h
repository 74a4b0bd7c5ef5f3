#pragma once

#include "ui/rich_text/rtf_tokenizer.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace listora {

// Not a control, nor a separator with which a document would split its blocks or frames by itself.
inline bool IsRtfShownInLine(QChar c) {
    const char16_t unit = c.unicode();
    return (unit >= 0x20 || unit == u'\t') && unit != 0x2029 && unit != 0xFDD0 && unit != 0xFDD1;
}

// Turns an RTF document's text into characters: runs of bytes and "\'hh" in the code page in force, "\uN",
// and the fallback characters after "\uN" that "\ucN" counts, which readers without Unicode show instead.
class RtfTextDecoder {
public:
    // Bytes are gathered until something else comes, so that a double-byte character written as two "\'hh"
    // decodes whole; the code page is the one in force at the first of them.
    bool Gathering() const { return !m_bytes.empty(); }
    void StartBytes(int codePage) { m_bytesCodePage = codePage; }
    void AppendBytes(std::string_view bytes) { m_bytes.append(bytes); }
    // The characters of the gathered bytes, valid until the next call; the gathering starts over.
    QStringView Flush();

    // The UTF-16 unit "\uN" stands for: N is signed 16-bit.
    static char16_t Unicode(int parameter) {
        return static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter);
    }
    // "\uN" was read: the next count characters are its fallback.
    void StartFallback(int count) { m_fallback = count; }
    // A group's brace ends the fallback.
    void EndFallback() { m_fallback = 0; }
    // Drops from the token what is left of the fallback; true when nothing of the token is left to read.
    bool DropFallback(RtfToken& token) { return m_fallback != 0 && DropFallbackOf(token); }

private:
    bool DropFallbackOf(RtfToken& token);

    std::string m_bytes;
    int m_bytesCodePage = 1252;
    QString m_decoded;
    int m_fallback = 0;
};

} // namespace listora
