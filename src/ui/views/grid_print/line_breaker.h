#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <vector>

class QFont;
class QPaintDevice;

namespace listora {

// Breaks texts of one font into lines of a width. Thousands of cells are broken for a printout, so a
// character's advance is measured once and a line's width is the sum of its characters' (kerning
// only ever narrows a line a little).
class LineBreaker {
public:
    LineBreaker(const QFont& font, QPaintDevice* device);

    // At a blank near the line's end, else inside a word, so that a very long word still fills its
    // lines; at most `most` lines, the last ending in an ellipsis when more remains.
    std::vector<QString> Lines(const QString& text, qreal width, int most) const;

private:
    qreal Advance(char32_t character) const;

    QFontMetricsF m_metrics;
    // Latin, Greek and Cyrillic letters are looked up in the table, others in the hash; negative: not
    // measured yet.
    mutable std::array<qreal, 0x500> m_common;
    mutable QHash<char32_t, qreal> m_other;
};

} // namespace listora
