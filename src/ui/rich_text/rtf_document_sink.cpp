/*
 * Turns each character state into a format number held by the builder and each paragraph state
 * into an optional block format, while the text itself passes straight through. Text and
 * StartParagraph select the format first, because the builder applies its current one to what
 * follows. The state last selected is compared before a small cache is searched, so a format is
 * built only when both miss. EndParagraph has to precede the StartParagraph that moves on, since
 * the builder sets the format on its current paragraph.
 */
#include "ui/rich_text/rtf_document_sink.h"

#include "ui/rich_text/rtf_tables.h"

#include <QFont>
#include <QTextBlockFormat>

#include <optional>

namespace listora {

namespace {

// Twips (1/1440 inch) per document pixel (1/96 inch).
constexpr double kTwipsPerPixel = 15.0;

} // namespace

void RtfDocumentSink::Text(QStringView text, const RtfCharState& chars) {
    UseFormat(chars);
    m_builder.AppendText(text);
}

void RtfDocumentSink::StartParagraph(const RtfCharState& chars) {
    UseFormat(chars);
    m_builder.StartParagraph();
}

void RtfDocumentSink::EndParagraph(const RtfParagraphState& paragraph) {
    const bool listed = paragraph.list != QTextListFormat::ListStyleUndefined;
    // A list item drops its indents but still gets a block format when its alignment is not left.
    const bool indented =
        !listed && (paragraph.leftIndent != 0 || paragraph.firstLineIndent != 0 || paragraph.rightIndent != 0);
    // Most paragraphs keep the plain format.
    std::optional<QTextBlockFormat> format;
    if (paragraph.alignment != Qt::AlignLeft || indented) {
        format.emplace();
        format->setAlignment(paragraph.alignment);
        if (indented) {
            // 360 twips of left indent become a margin of 24 pixels.
            format->setLeftMargin(paragraph.leftIndent / kTwipsPerPixel);
            format->setTextIndent(paragraph.firstLineIndent / kTwipsPerPixel);
            format->setRightMargin(paragraph.rightIndent / kTwipsPerPixel);
        }
    }
    m_builder.SetParagraphFormat(format, paragraph.list);
}

void RtfDocumentSink::TablesChanged() {
    m_formatCache.clear();
    // Without this, text in an unchanged state would skip the lookup and keep a format made from
    // the old tables.
    m_formatValid = false;
}

void RtfDocumentSink::UseFormat(const RtfCharState& chars) {
    if (!m_formatValid || !(chars == m_formatChars)) {
        m_builder.SetFormat(CachedFormat(chars));
        m_formatChars = chars;
        m_formatValid = true;
    }
}

int RtfDocumentSink::CachedFormat(const RtfCharState& chars) {
    for (const auto& [cachedChars, format] : m_formatCache) {
        if (cachedChars == chars) {
            return format;
        }
    }
    // Emptying the full cache bounds the linear search; numbers already handed out still refer to
    // the builder's formats.
    if (m_formatCache.size() >= kMaxCachedFormats) {
        m_formatCache.clear();
    }
    m_formatCache.emplace_back(chars, m_builder.AddFormat(BuildFormat(chars)));
    return m_formatCache.back().second;
}

QTextCharFormat RtfDocumentSink::BuildFormat(const RtfCharState& chars) const {
    QTextCharFormat format;
    const RtfTables::Font* font = m_tables->FindFont(chars.font);
    if (font != nullptr && !font->family.isEmpty()) {
        format.setFontFamilies(QStringList{font->family});
    }
    format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.bold) {
        format.setFontWeight(QFont::Bold);
    }
    if (chars.italic) {
        format.setFontItalic(true);
    }
    if (chars.underline) {
        format.setFontUnderline(true);
    }
    if (chars.strike) {
        format.setFontStrikeOut(true);
    }
    // Index 0, like an index without a valid colour, leaves the foreground unset.
    const QColor color = chars.color > 0 ? m_tables->Color(chars.color) : QColor();
    if (color.isValid()) {
        format.setForeground(color);
    }
    return format;
}

} // namespace listora
