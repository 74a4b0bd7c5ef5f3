#include "ui/rich_text/document_runs.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

namespace listora::test {

bool TextRun::SameFormat(const TextRun& other) const {
    const bool sameColor =
        color.isValid() == other.color.isValid() && (!color.isValid() || color.rgb() == other.color.rgb());
    return family == other.family && points == other.points && sameColor && bold == other.bold &&
           italic == other.italic && underline == other.underline && strike == other.strike;
}

QString Paragraph::Text() const {
    QString text;
    for (const TextRun& run : runs) {
        text += run.text;
    }
    return text;
}

std::vector<Paragraph> ParagraphsOf(const QTextDocument& document) {
    std::vector<Paragraph> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Paragraph paragraph;
        // Keeps the horizontal flags only, so a vertical flag cannot make two equal paragraphs
        // differ.
        paragraph.alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (const QTextList* list = block.textList()) {
            paragraph.list = list->format().style();
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            TextRun run;
            run.text = fragment.text();
            const QStringList families = format.fontFamilies().toStringList();
            // Only the first family counts; text without one gets an empty name.
            run.family = families.isEmpty() ? QString() : families.front();
            run.points = format.fontPointSize();
            // Without a brush the text has no colour of its own, and run.color stays invalid
            // instead of turning black.
            if (format.foreground().style() != Qt::NoBrush) {
                run.color = format.foreground().color();
            }
            // Weights above Medium count as bold, so DemiBold does too.
            run.bold = format.fontWeight() > QFont::Medium;
            run.italic = format.fontItalic();
            run.underline = format.fontUnderline();
            run.strike = format.fontStrikeOut();
            // The last run is extended instead of adding a new one, so "ab" split into two equal
            // fragments still gives one run.
            if (!paragraph.runs.empty() && paragraph.runs.back().SameFormat(run)) {
                paragraph.runs.back().text += run.text;
            } else {
                paragraph.runs.push_back(run);
            }
        }
        paragraphs.push_back(paragraph);
    }
    return paragraphs;
}

void PrintTo(const TextRun& run, std::ostream* out) {
    *out << '"' << run.text.toStdString() << "\" " << run.family.toStdString() << ' ' << run.points << "pt"
         << (run.color.isValid() ? " " + run.color.name().toStdString() : std::string()) << (run.bold ? " bold" : "")
         << (run.italic ? " italic" : "") << (run.underline ? " underline" : "") << (run.strike ? " strike" : "");
}

void PrintTo(const Paragraph& paragraph, std::ostream* out) {
    *out << "{align " << paragraph.alignment.toInt() << ", list " << paragraph.list << ":";
    for (const TextRun& run : paragraph.runs) {
        *out << ' ';
        PrintTo(run, out);
    }
    *out << '}';
}

} // namespace listora::test
