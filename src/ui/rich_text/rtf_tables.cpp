/*
 * Assembles the font and colour tables from the pieces the reader passes in. A font name may
 * arrive in several parts and is stored under its number at a ";", or at the latest when the next
 * font starts or the table ends. Colour components gather the same way until a ";" closes the
 * entry, whose position becomes its index. The bool results report whether a font was stored.
 */
#include "ui/rich_text/rtf_tables.h"

#include "ui/rich_text/rtf_text_decoder.h"

#include <algorithm>

namespace listora {

bool RtfTables::StartFont(int number) {
    // A pending name belongs to the previous number, so it is stored before that number is
    // replaced.
    const bool added = !m_fontName.isEmpty() && CommitFont();
    m_fontEntry = number;
    m_fontCodePage = 0;
    return added;
}

bool RtfTables::FontNameText(QStringView text) {
    bool added = false;
    for (const QChar c : text) {
        if (c == u';') {
            // CommitFont stands first so that an earlier success cannot short-circuit it.
            added = CommitFont() || added;
        } else if (m_fontName.size() < kMaxFontName && IsRtfShownInLine(c)) {
            m_fontName.append(c);
        }
    }
    return added;
}

bool RtfTables::EndFontTable() {
    return !m_fontName.isEmpty() && CommitFont();
}

bool RtfTables::CommitFont() {
    const QString family = m_fontName.trimmed();
    m_fontName.clear();
    // Blanks between the table's entries name no font.
    if (m_fontEntry < 0 || family.isEmpty()) {
        return false;
    }
    m_fonts[m_fontEntry] = Font{family, m_fontCodePage};
    return true;
}

void RtfTables::StartColorTable() {
    m_colors.clear();
    ResetColor();
}

void RtfTables::SetColorComponent(int component, int value) {
    m_components[component] = std::clamp(value, 0, 255);
    // Set even for a value of 0, which keeps an explicit black apart from the automatic colour.
    m_colorGiven = true;
}

void RtfTables::ColorTableText(std::string_view text) {
    for (const char c : text) {
        if (c == ';') {
            // An entry without components is the automatic colour.
            m_colors.push_back(m_colorGiven ? QColor(m_components[0], m_components[1], m_components[2]) : QColor());
            ResetColor();
        }
    }
}

void RtfTables::ResetColor() {
    std::fill(std::begin(m_components), std::end(m_components), 0);
    m_colorGiven = false;
}

QColor RtfTables::Color(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_colors.size()) {
        return QColor();
    }
    return m_colors[static_cast<std::size_t>(index)];
}

} // namespace listora
