/*
 * Breaks text greedily. Lines first builds running sums of the character advances, so the width of
 * any stretch is a single subtraction, then cuts off one fitting piece after another until the
 * text or the line allowance is used up. Advance supplies the widths and remembers them in mutable
 * caches, so even const calls write to the object, and threads sharing one breaker would need a
 * lock.
 */
#include "ui/views/grid_print/line_breaker.h"

#include <QFont>

#include <algorithm>

namespace listora {

LineBreaker::LineBreaker(const QFont& font, QPaintDevice* device) : m_metrics(font, device) {
    // Zero could not mark an unmeasured entry, because a combining mark can really have no
    // advance.
    m_common.fill(-1);
}

qreal LineBreaker::Advance(char32_t character) const {
    if (character < m_common.size()) {
        qreal& known = m_common[character];
        if (known < 0) {
            known = m_metrics.horizontalAdvance(QString::fromUcs4(&character, 1));
        }
        return known;
    }
    const auto found = m_other.constFind(character);
    if (found != m_other.constEnd()) {
        return found.value();
    }
    const qreal advance = m_metrics.horizontalAdvance(QString::fromUcs4(&character, 1));
    m_other.insert(character, advance);
    return advance;
}

std::vector<QString> LineBreaker::Lines(const QString& text, qreal width, int most) const {
    // start[i]: the width of the text before code unit i; the second half of a pair adds nothing.
    std::vector<qreal> start(static_cast<std::size_t>(text.size()) + 1, 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        qreal advance = 0;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            advance = Advance(QChar::surrogateToUcs4(c, text.at(i + 1)));
        } else if (!c.isLowSurrogate()) {
            advance = Advance(c.unicode());
        }
        // Advances of 5, 7 and 4 give the sums 0, 5, 12, 16; the last two characters then measure
        // 16 - 5 = 11.
        start[static_cast<std::size_t>(i) + 1] = start[static_cast<std::size_t>(i)] + advance;
    }
    auto widthOf = [&start](qsizetype from, qsizetype to) {
        return start[static_cast<std::size_t>(to)] - start[static_cast<std::size_t>(from)];
    };
    std::vector<QString> lines;
    qsizetype at = 0;
    while (at < text.size()) {
        // Blanks at a break are dropped, but the first line keeps its indentation.
        while (!lines.empty() && at < text.size() && text.at(at) == QLatin1Char(' ')) {
            ++at;
        }
        if (at >= text.size()) {
            break;
        }
        if (widthOf(at, text.size()) <= width) {
            lines.push_back(text.mid(at));
            break;
        }
        if (static_cast<int>(lines.size()) >= most - 1) {
            lines.push_back(m_metrics.elidedText(text.mid(at), Qt::ElideRight, width));
            break;
        }
        // The longest start that fits, at least one character, never half a pair.
        const auto after =
            std::upper_bound(start.begin() + at + 1, start.end(), start[static_cast<std::size_t>(at)] + width);
        // With sums 0, 5, 12, 16 and a width of 13 from 0, the first sum beyond is at index 3, so
        // the line ends at 2. Taking at least one character keeps the loop moving when even that
        // is too wide.
        qsizetype end = std::max<qsizetype>(at + 1, static_cast<qsizetype>(after - start.begin()) - 1);
        if (end < text.size() && text.at(end).isLowSurrogate()) {
            end = end - 1 > at ? end - 1 : end + 1;
        }
        const qsizetype fits = end - at;
        if (end < text.size() && text.at(end) != QLatin1Char(' ')) {
            const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), end - 1);
            // A blank in the first third would leave the line mostly empty: with 12 units fitting
            // from 0, a blank at 4 is passed over and one at 5 is used.
            if (blank > at + fits / 3) {
                end = blank;
            }
        }
        qsizetype last = end;
        while (last > at + 1 && text.at(last - 1) == QLatin1Char(' ')) {
            --last;
        }
        lines.push_back(text.mid(at, last - at));
        at = end;
    }
    return lines;
}

} // namespace listora
