#pragma once

#include <QColor>
#include <QString>
#include <QTextListFormat>

#include <ostream>
#include <vector>

class QTextDocument;

namespace listora::test {

// A document as the tests compare it: per paragraph its alignment, list style and runs of equally
// formatted text (adjacent fragments with the same format are one run, however the document split them).
struct TextRun {
    QString text;
    QString family;
    double points = 0;
    // Invalid: the automatic colour.
    QColor color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool SameFormat(const TextRun& other) const;
    bool operator==(const TextRun& other) const { return text == other.text && SameFormat(other); }
};

struct Paragraph {
    std::vector<TextRun> runs;
    Qt::Alignment alignment = Qt::AlignLeft;
    QTextListFormat::Style list = QTextListFormat::ListStyleUndefined;

    QString Text() const;
    bool operator==(const Paragraph& other) const = default;
};

std::vector<Paragraph> ParagraphsOf(const QTextDocument& document);

void PrintTo(const TextRun& run, std::ostream* out);
void PrintTo(const Paragraph& paragraph, std::ostream* out);

} // namespace listora::test
