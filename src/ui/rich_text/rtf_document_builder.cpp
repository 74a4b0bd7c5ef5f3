#include "ui/rich_text/rtf_document_builder.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace listora {

bool RtfDocumentLimits::Within(qsizetype characterCount, qsizetype paragraphCount, qsizetype formatRunCount,
                               qsizetype work, qsizetype longestParagraph) const {
    if (paragraphCharacters > 0 && longestParagraph > paragraphCharacters) {
        return false;
    }
    double share = 0;
    const auto add = [&share](qsizetype size, qsizetype limit) {
        if (limit > 0) {
            share += static_cast<double>(size) / static_cast<double>(limit);
        }
    };
    add(characterCount, characters);
    add(paragraphCount, paragraphs);
    add(formatRunCount, formatRuns);
    add(work, runLayoutWork);
    return share <= 1.0;
}

int RtfDocumentBuilder::AddFormat(const QTextCharFormat& format) {
    m_formats.push_back(format);
    return static_cast<int>(m_formats.size()) - 1;
}

void RtfDocumentBuilder::SetFormat(int format) {
    if (format == m_format) {
        return;
    }
    // The pending text still belongs to the old format, so its run is closed before m_format
    // changes.
    CloseRun();
    m_format = format;
}

void RtfDocumentBuilder::AppendText(QStringView text) {
    m_text.append(text);
}

void RtfDocumentBuilder::AppendCharacter(QChar character) {
    m_text.append(character);
}

void RtfDocumentBuilder::StartParagraph() {
    // A separator carries the format of the paragraph it starts, not of the runs around it.
    CloseRun();
    m_longestParagraph = std::max(m_longestParagraph, m_text.size() - m_paragraphStart);
    m_text.append(QChar::ParagraphSeparator);
    m_paragraphStart = m_text.size();
    m_paragraphRuns = 0;
    m_runStart = m_text.size();
    m_paragraphs.push_back(Paragraph{m_format, std::nullopt, QTextListFormat::ListStyleUndefined});
}

void RtfDocumentBuilder::SetParagraphFormat(const std::optional<QTextBlockFormat>& format,
                                            QTextListFormat::Style list) {
    // Applies to the paragraph begun last, so m_paragraphs must not be empty.
    Paragraph& paragraph = m_paragraphs.back();
    paragraph.format = format;
    paragraph.list = list;
}

void RtfDocumentBuilder::CloseRun() {
    if (m_text.size() > m_runStart && m_format >= 0) {
        if (!m_runs.empty() && m_runs.back().end == m_runStart && m_runs.back().format == m_format) {
            m_runs.back().end = m_text.size();
        } else {
            m_runs.push_back(Run{m_runStart, m_text.size(), m_format});
            // From k² to (k + 1)².
            m_runLayoutWork += 2 * m_paragraphRuns + 1;
            ++m_paragraphRuns;
        }
    }
    m_runStart = m_text.size();
}

int RtfDocumentBuilder::MostUsedFormat() const {
    std::vector<qsizetype> used(m_formats.size(), 0);
    for (const Run& run : m_runs) {
        used[static_cast<std::size_t>(run.format)] += run.end - run.start;
    }
    // Usage is counted in characters, and a tie goes to the lower index: counts 3, 10, 10 give 1.
    // Without formats the loop does not run and -1 is returned.
    int most = m_formats.empty() ? -1 : 0;
    for (std::size_t format = 1; format < used.size(); ++format) {
        if (used[format] > used[static_cast<std::size_t>(most)]) {
            most = static_cast<int>(format);
        }
    }
    return most;
}

QString RtfDocumentBuilder::PlainText() const {
    QString text = m_text;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

bool RtfDocumentBuilder::Finish(const RtfDocumentLimits& limits) {
    CloseRun();
    const int base = MostUsedFormat();
    const qsizetype longest = std::max(m_longestParagraph, m_text.size() - m_paragraphStart);
    const auto formatRuns =
        std::count_if(m_runs.begin(), m_runs.end(), [base](const Run& run) { return run.format != base; });
    if (!limits.Within(m_text.size(), static_cast<qsizetype>(m_paragraphs.size()), formatRuns, m_runLayoutWork,
                       longest)) {
        return false;
    }
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    if (!m_text.isEmpty()) {
        cursor.insertText(m_text, base >= 0 ? m_formats[static_cast<std::size_t>(base)] : QTextCharFormat());
    }
    for (const Run& run : m_runs) {
        if (run.format == base) {
            continue;
        }
        cursor.setPosition(static_cast<int>(run.start));
        cursor.setPosition(static_cast<int>(run.end), QTextCursor::KeepAnchor);
        cursor.setCharFormat(m_formats[static_cast<std::size_t>(run.format)]);
    }
    ApplyParagraphs(cursor, base);
    cursor.endEditBlock();
    return true;
}

void RtfDocumentBuilder::ApplyParagraphs(QTextCursor& cursor, int base) {
    QTextList* list = nullptr;
    QTextBlock block = m_document->begin();
    for (const Paragraph& paragraph : m_paragraphs) {
        if (!block.isValid()) {
            break;
        }
        const bool plain = paragraph.charFormat == base || paragraph.charFormat < 0;
        if (!plain || paragraph.format || paragraph.list != QTextListFormat::ListStyleUndefined) {
            cursor.setPosition(block.position());
        }
        // Every separator was written in the base format.
        if (!plain) {
            cursor.setBlockCharFormat(m_formats[static_cast<std::size_t>(paragraph.charFormat)]);
        }
        if (paragraph.format) {
            cursor.setBlockFormat(*paragraph.format);
        }
        if (paragraph.list == QTextListFormat::ListStyleUndefined) {
            list = nullptr;
        } else if (list != nullptr && list->format().style() == paragraph.list) {
            list->add(block);
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(paragraph.list);
            listFormat.setIndent(1);
            list = cursor.createList(listFormat);
        }
        block = block.next();
    }
}

} // namespace listora
