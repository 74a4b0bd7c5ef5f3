/*
 * Builds random documents from fixed seeds, writes each with WriteRtf, reads it back with ReadRtf
 * and writes it once more. FillRandomDocument draws alignments, lists and runs from the constant
 * arrays through Pick and Coin. One generator is passed by reference through all of them, so the
 * order of the draws is part of what a seed means: adding or moving a draw changes the documents
 * behind the seeds.
 */
#include "ui/rich_text/rtf_reader.h"
#include "ui/rich_text/rtf_writer.h"

#include "ui/rich_text/document_runs.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

namespace listora::test {
namespace {

// Text of every kind a note holds: ASCII with RTF's own special characters, Western accents, Cyrillic,
// Chinese, a character outside the BMP, tabs and line breaks.
const std::array<QString, 9> kTextPieces{
    QStringLiteral("plain words "),  QStringLiteral("{braces} and \\back\\slashes\\ "),
    QStringLiteral(u"café €½ «ß» "), QStringLiteral(u"Привет, мир "),
    QStringLiteral(u"中文字 "),      QStringLiteral(u"😀 "),
    QStringLiteral("a\ttab "),       QStringLiteral(u"line\u2028break "),
    QStringLiteral("; -1 \\u 123 "),
};
const std::array<const char*, 5> kFamilies{"Arial", "Times New Roman", "Courier New", "Tahoma", "Segoe UI"};
// RTF stores sizes in half-points, so only multiples of 0.5 can come back equal: 10.5 is \fs21.
const std::array<double, 7> kPoints{8, 9, 10, 10.5, 12, 16, 36};
// QColor() is the automatic colour and must not come back as the explicit black at the end, nor
// the other way round.
const std::array<QColor, 4> kColors{QColor(), QColor(255, 0, 0), QColor(0x33, 0x66, 0x99), QColor(0, 0, 0)};
const std::array<Qt::Alignment, 4> kAlignments{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
const std::array<QTextListFormat::Style, 3> kLists{QTextListFormat::ListStyleUndefined, QTextListFormat::ListDisc,
                                                   QTextListFormat::ListDecimal};

template <typename T, std::size_t N> const T& Pick(std::mt19937& random, const std::array<T, N>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

bool Coin(std::mt19937& random) {
    return std::uniform_int_distribution<int>(0, 1)(random) == 1;
}

QString RandomText(std::mt19937& random) {
    QString text = Pick(random, kTextPieces);
    // Cut the piece anywhere, except between the halves of a surrogate pair.
    qsizetype length = std::uniform_int_distribution<qsizetype>(1, text.size())(random);
    // The emoji piece is three units long: a cut at 1 would end on the high half, so it moves to
    // 2. A low half follows each high one in the pieces, so the length stays within the text.
    if (text.at(length - 1).isHighSurrogate()) {
        ++length;
    }
    return text.left(length);
}

QTextCharFormat RandomFormat(std::mt19937& random) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{QString::fromUtf8(Pick(random, kFamilies))});
    format.setFontPointSize(Pick(random, kPoints));
    if (const QColor& color = Pick(random, kColors); color.isValid()) {
        format.setForeground(color);
    }
    format.setFontWeight(Coin(random) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(Coin(random));
    format.setFontUnderline(Coin(random));
    format.setFontStrikeOut(Coin(random));
    return format;
}

void FillRandomDocument(std::mt19937& random, QTextDocument& document) {
    QTextCursor cursor(&document);
    const int paragraphs = std::uniform_int_distribution<int>(1, 8)(random);
    QTextList* list = nullptr;
    for (int p = 0; p < paragraphs; ++p) {
        QTextBlockFormat block;
        block.setAlignment(Pick(random, kAlignments));
        if (p == 0) {
            // A new document already has one empty paragraph; inserting another here would leave
            // that one in front.
            cursor.setBlockFormat(block);
        } else {
            cursor.insertBlock(block);
        }
        const QTextListFormat::Style style = Pick(random, kLists);
        if (style == QTextListFormat::ListStyleUndefined) {
            // A paragraph outside any list ends the list before it, so a later item starts a new
            // one even in the same style.
            list = nullptr;
        } else if (list != nullptr && list->format().style() == style) {
            list->add(cursor.block());
        } else {
            list = cursor.createList(style);
        }
        // Zero runs leave an empty paragraph, which must survive the round trip too.
        const int runs = std::uniform_int_distribution<int>(0, 5)(random);
        for (int r = 0; r < runs; ++r) {
            cursor.insertText(RandomText(random), RandomFormat(random));
        }
    }
}

TEST(RtfRoundTripTest, RandomDocumentsReadBackAsWrittenAndWriteTheSameAgain) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        QTextDocument original;
        FillRandomDocument(random, original);

        const std::string rtf = WriteRtf(original);
        QTextDocument read;
        ReadRtf(rtf, read);

        ASSERT_EQ(read.toPlainText(), original.toPlainText()) << rtf;
        ASSERT_EQ(ParagraphsOf(read), ParagraphsOf(original)) << rtf;
        // Equal bytes from the second writing also catch differences that ParagraphsOf does not
        // compare.
        ASSERT_EQ(WriteRtf(read), rtf);
    }
}

} // namespace
} // namespace listora::test
