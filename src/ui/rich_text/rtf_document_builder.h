#pragma once

#include <QString>
#include <QStringView>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>

#include <optional>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace listora {

// What a text editor can lay out in a moment: each size alone may reach its limit, and together their shares
// of their limits add up to at most one (with tens of thousands of paragraphs, a paragraph of a hundred
// thousand characters or thousands of format runs in one paragraph an editor takes seconds; beyond some
// hundred thousand paragraphs minutes). A paragraph longer than paragraphCharacters is beyond on its own.
// Zero: no limit.
struct RtfDocumentLimits {
    qsizetype characters = 0;
    qsizetype paragraphs = 0;
    // Runs of text in a format other than the most used one.
    qsizetype formatRuns = 0;
    // The sum over the paragraphs of the square of their runs of text (whatever their format): laying a
    // paragraph out costs about the square of its runs.
    qsizetype runLayoutWork = 0;
    qsizetype paragraphCharacters = 0;

    // Whether a document of these sizes keeps within the limits.
    bool Within(qsizetype characterCount, qsizetype paragraphCount, qsizetype formatRunCount, qsizetype work,
                qsizetype longestParagraph) const;
};

// Gathers what the RTF reader finds (text, the character format of each run, paragraphs with their
// formats and lists) and puts it into the document at the end in a few large steps: all the text at
// once in the format most of it has, then the other formats over their runs. Each separate insertion
// costs a document about as much as a run of text, and a note has a run every few words, so this is
// several times fewer insertions than writing run by run.
class RtfDocumentBuilder {
public:
    // The document must be empty; it is written only by Finish.
    explicit RtfDocumentBuilder(QTextDocument& document) : m_document(&document) {}

    // A format the runs can use; its number for SetFormat.
    int AddFormat(const QTextCharFormat& format);
    // The format of the text appended from now on.
    void SetFormat(int format);
    int Format() const { return m_format; }

    // Text to show in the current paragraph: no paragraph or frame separators.
    void AppendText(QStringView text);
    void AppendCharacter(QChar character);
    // Ends the current paragraph and starts the next one, whose own character format is the current one.
    void StartParagraph();
    // The current paragraph's format (none: the plain one) and its list style (ListStyleUndefined: none).
    void SetParagraphFormat(const std::optional<QTextBlockFormat>& format, QTextListFormat::Style list);

    // Writes everything into the document as one edit; when what was gathered goes beyond a limit, writes
    // nothing and returns false.
    bool Finish(const RtfDocumentLimits& limits = {});
    // The text gathered, paragraphs ended by "\n".
    QString PlainText() const;
    // Characters gathered so far, paragraph separators included.
    qsizetype TextSize() const { return m_text.size(); }

private:
    struct Run {
        qsizetype start = 0;
        qsizetype end = 0;
        int format = 0;
    };
    struct Paragraph {
        // The format of the separator that starts it; none for the document's first paragraph.
        int charFormat = -1;
        std::optional<QTextBlockFormat> format;
        QTextListFormat::Style list = QTextListFormat::ListStyleUndefined;
    };

    void CloseRun();
    int MostUsedFormat() const;
    void ApplyParagraphs(QTextCursor& cursor, int base);

    QTextDocument* m_document;
    std::vector<QTextCharFormat> m_formats;
    QString m_text;
    std::vector<Run> m_runs;
    std::vector<Paragraph> m_paragraphs{Paragraph{}};
    int m_format = -1;
    qsizetype m_runStart = 0;
    qsizetype m_paragraphStart = 0;
    qsizetype m_longestParagraph = 0;
    qsizetype m_paragraphRuns = 0;
    qsizetype m_runLayoutWork = 0;
};

} // namespace listora
