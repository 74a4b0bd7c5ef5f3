#include "ui/views/grid_print/line_breaker.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace listora::test {
namespace {

// Characters of one width, so that a line's room is counted in characters.
TEST(LineBreaker, BreaksAtBlanksNearTheEndElseInsideAWord) {
    QImage page(100, 100, QImage::Format_RGB32);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(9);
    const qreal character = QFontMetricsF(font, &page).horizontalAdvance(QLatin1Char('x'));
    const LineBreaker breaker(font, &page);
    const struct {
        const char* what;
        QString text;
        int room; // characters
        int most;
        QStringList lines;
    } cases[] = {
        {"fits", QStringLiteral("Pay rent"), 10, 6, {QStringLiteral("Pay rent")}},
        {"at the last blank",
         QStringLiteral("Prepare the quarterly budget"),
         12,
         6,
         {QStringLiteral("Prepare the"), QStringLiteral("quarterly"), QStringLiteral("budget")}},
        {"blanks at a line's start are dropped",
         QStringLiteral("ab   cd"),
         3,
         6,
         {QStringLiteral("ab"), QStringLiteral("cd")}},
        {"a word longer than the line fills its lines",
         QStringLiteral("Start wwwwwwwwwwwwwwwwwwww"),
         20,
         6,
         {QStringLiteral("Start wwwwwwwwwwwwww"), QStringLiteral("wwwwww")}},
        {"never half of a character made of two",
         QStringLiteral("ab\U0001F600cd"),
         1,
         6,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("\U0001F600"), QStringLiteral("c"),
          QStringLiteral("d")}},
        {"at most so many lines, the last elided",
         QStringLiteral("one two three four five"),
         5,
         2,
         {QStringLiteral("one"), QStringLiteral("two \u2026")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QString> lines = breaker.Lines(c.text, c.room * character + character / 4, c.most);
        EXPECT_EQ(QStringList(lines.begin(), lines.end()), c.lines);
    }
}

} // namespace
} // namespace listora::test
