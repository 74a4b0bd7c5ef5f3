/*
 * Lays a grid out on pages and paints them on a paged device such as a PDF file. PageLayout does
 * its measuring in the constructor: one-line text widths first, then a font size at which the
 * columns fit, then column places, row heights and page starts. Painting afterwards relies on
 * these results, so a text must be measured and drawn with the same font, width and line breaker,
 * or rows would overlap. Cell widths are measured once at kBodyPoints and scaled for smaller
 * sizes. GridPrinter::Paint creates the layout on an active painter and goes through its pages in
 * order.
 */
#include "ui/views/grid_print/grid_printer.h"

#include "exchange/grid_export/grid_values.h"
#include "ui/platform/display_text.h"
#include "ui/models/task_rows_text.h"
#include "ui/views/grid_print/column_fit.h"
#include "ui/views/grid_print/line_breaker.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace listora {

namespace {

constexpr qreal kBodyPoints = 9;
constexpr qreal kSmallestPoints = 6;
constexpr qreal kTitlePoints = 13;
constexpr qreal kScreenDpi = 96;
// Indent of one group level at kScreenDpi; the constructor scales it to the device, so at 600 dpi
// 16 pixels become 100.
constexpr int kIndentPixels = 16;
constexpr int kDeepestIndent = 12;
// A column that gives way keeps room for about this many characters.
constexpr qreal kNarrowestCharacters = 16;
// A wrapped text shows at most this many lines; the last one ends in an ellipsis when there is more.
constexpr int kMostLines = 10;
const QColor kCaptionFill(225, 225, 225);
const QColor kGroupFill(242, 242, 242);
const QColor kRule(160, 160, 160);
const QColor kPreviewText(80, 80, 80);
// The tick of a done task's box: a character, so that the printout's text tells done tasks apart too.
const QString kTick = QString::fromUtf8(kDoneMark);

// More than a page ever holds: the rest of a longer text is elided anyway.
constexpr std::size_t kLongestShown = 2000;

// A text on one line: line ends and tabs would break it.
QString OneLine(std::string_view text) {
    // Cut before the conversion, so a very long text costs no more than its first kLongestShown
    // bytes; cells are measured and painted through here and so see the same text.
    QString shown = ToDisplayText(text.substr(0, kLongestShown));
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    return shown;
}

Qt::Alignment AlignmentOf(GridSnapshotColumn::Align align) {
    switch (align) {
    case GridSnapshotColumn::Align::Center:
        return Qt::AlignHCenter;
    case GridSnapshotColumn::Align::Right:
        return Qt::AlignRight;
    case GridSnapshotColumn::Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// A row may hold fewer cells than the grid has columns; the bound check lets callers ask about
// every column and read the cell's value after a true answer.
bool IsCheckBox(const GridSnapshotRow& row, std::size_t column) {
    return column < row.cells.size() && row.cells[column].kind == GridSnapshotCell::Kind::Boolean;
}

// Dates, numbers and check boxes read wrong when broken; other texts wrap.
bool Wraps(GridSnapshotCell::Kind kind) {
    switch (kind) {
    case GridSnapshotCell::Kind::Number:
    case GridSnapshotCell::Kind::DateTime:
    case GridSnapshotCell::Kind::Date:
    case GridSnapshotCell::Kind::Boolean:
        return false;
    case GridSnapshotCell::Kind::Text:
    case GridSnapshotCell::Kind::Empty:
        break;
    }
    return true;
}

// The layout of one print run. It keeps references to the grid and the painter, so both must
// outlive it, and the grid must not change between construction and the last PaintPage, since
// stored heights and page starts are found by row index.
class PageLayout {
public:
    PageLayout(const GridSnapshot& grid, QPainter& painter, QPaintDevice& device)
        : m_grid(grid), m_painter(painter), m_body(QApplication::font(), &device),
          m_bold(QApplication::font(), &device), m_title(QApplication::font(), &device), m_hasFooter(HasFooter(grid)) {
        m_bold.setBold(true);
        m_title.setPointSizeF(kTitlePoints);
        m_title.setBold(true);
        const QFontMetricsF title(m_title, &device);
        m_width = device.width();
        m_headerHeight = std::ceil(title.height() * 1.6);
        m_indent = kIndentPixels * device.logicalDpiX() / kScreenDpi;
        m_pageBottom = device.height();
        // Has to precede NeedsAt, which reads the widest cells and the wrap flags that this
        // leaves.
        MeasureCells();
        // Columns too many for the page even when their texts wrap print smaller, as far as still reads.
        qreal points = kBodyPoints;
        std::vector<ColumnNeed> needs = NeedsAt(points);
        // From 9 points down in halves to 6, at most six steps. Each NeedsAt call also resets the
        // fonts and breakers, so the last one has to be for the size that is printed. If 6 points
        // are still too wide, FitColumns squeezes the columns.
        while (LeastWidth(needs) > m_width && points > kSmallestPoints) {
            points = std::max(kSmallestPoints, points - 0.5);
            needs = NeedsAt(points);
        }
        qreal left = 0;
        for (const double width : FitColumns(needs, m_width)) {
            m_columns.push_back({left, width});
            left += width;
        }
        Paginate();
    }

    int PageCount() const { return static_cast<int>(m_pageStarts.size()); }

    // Takes a zero-based page. Title and captions are repeated on each page; PaintRow and
    // PaintGridFooter return the bottom edge of what they drew, which is the top of the next line.
    void PaintPage(int page) {
        PaintHeader();
        qreal top = PaintCaptions();
        const std::size_t begin = m_pageStarts[static_cast<std::size_t>(page)];
        const std::size_t end = page + 1 < PageCount() ? m_pageStarts[static_cast<std::size_t>(page) + 1] : LineCount();
        for (std::size_t line = begin; line < end; ++line) {
            top = line < m_grid.rows.size() ? PaintRow(top, line) : PaintGridFooter(top);
        }
        PaintPageNumber(page + 1, PageCount());
    }

private:
    // The task and group rows, then the footer.
    std::size_t LineCount() const { return m_grid.rows.size() + (m_hasFooter ? 1 : 0); }
    std::size_t ColumnCount() const { return m_grid.columns.size(); }

    // Every cell's one-line width in the body font of kBodyPoints, each column's widest, and whether the
    // column's texts may wrap. Text widths grow with the font's size, so these serve every size.
    void MeasureCells() {
        m_body.setPointSizeF(kBodyPoints);
        const QFontMetricsF body(m_body, m_painter.device());
        const std::size_t columns = ColumnCount();
        m_advance.assign(m_grid.rows.size() * columns, 0);
        m_widestCell.assign(columns, 0);
        m_wraps.assign(columns, false);
        std::vector<bool> anyCell(columns, false);
        for (std::size_t r = 0; r < m_grid.rows.size(); ++r) {
            const GridSnapshotRow& row = m_grid.rows[r];
            // Group rows span the page and must not widen a column; their advances stay 0.
            if (row.groupLevel >= 0) {
                continue;
            }
            for (std::size_t c = 0; c < columns; ++c) {
                const GridSnapshotCell::Kind kind =
                    c < row.cells.size() ? row.cells[c].kind : GridSnapshotCell::Kind::Empty;
                anyCell[c] = anyCell[c] || kind != GridSnapshotCell::Kind::Empty;
                // A single text cell is enough to let the column wrap, even among dates; empty
                // cells do not count, although Wraps says true for them.
                m_wraps[c] = m_wraps[c] || (Wraps(kind) && kind != GridSnapshotCell::Kind::Empty);
                if (!IsCheckBox(row, c)) {
                    const qreal advance = body.horizontalAdvance(OneLine(CellTextAt(row, c)));
                    m_advance[r * columns + c] = advance;
                    m_widestCell[c] = std::max(m_widestCell[c], advance);
                }
            }
        }
        for (std::size_t c = 0; c < columns; ++c) {
            // A column without any value has only its caption, which may wrap.
            m_wraps[c] = m_wraps[c] || !anyCell[c];
        }
    }

    // The fonts in this size, and what each column needs in it: its widest text as its natural width,
    // its widest cell or caption word as its compact width, and at the least room for the longest word
    // of its caption and a few characters.
    std::vector<ColumnNeed> NeedsAt(qreal points) {
        // More than a query: the fonts, breakers, paddings and line heights set here stay in force
        // for Paginate and the painting.
        m_body.setPointSizeF(points);
        m_bold.setPointSizeF(points);
        // At 7.5 points the scale is 7.5 / 9, so a cell measured 300 wide counts as 250.
        m_cellScale = points / kBodyPoints;
        const QFontMetricsF body(m_body, m_painter.device());
        const QFontMetricsF bold(m_bold, m_painter.device());
        m_bodyLines.emplace(m_body, m_painter.device());
        m_italic = m_body;
        m_italic.setItalic(true);
        m_italicLines.emplace(m_italic, m_painter.device());
        m_italicMetrics.emplace(m_italic, m_painter.device());
        m_boldLines.emplace(m_bold, m_painter.device());
        m_padding = body.averageCharWidth() * 0.6;
        m_textLine = std::ceil(body.lineSpacing());
        m_rowPadding = std::ceil(body.height() * 0.35);
        m_boxSide = std::ceil(body.ascent() * 0.9);
        m_footerHeight = std::ceil(body.height() * 2);
        const std::size_t columns = ColumnCount();
        std::vector<ColumnNeed> needs(columns);
        m_captionAdvance.resize(columns);
        m_footerAdvance.assign(columns, 0);
        for (std::size_t c = 0; c < columns; ++c) {
            ColumnNeed& need = needs[c];
            const QString caption = OneLine(m_grid.columns[c].caption);
            m_captionAdvance[c] = bold.horizontalAdvance(caption);
            for (const QString& word : caption.split(QLatin1Char(' '))) {
                need.compact = std::max(need.compact, bold.horizontalAdvance(word));
            }
            // Taken here, while compact holds nothing but the widest caption word: the footer and
            // cell widths added below would stop a wrapping column from giving way.
            need.least = std::max<qreal>(kNarrowestCharacters * body.averageCharWidth(), need.compact);
            if (m_hasFooter) {
                m_footerAdvance[c] = bold.horizontalAdvance(OneLine(FooterTextAt(m_grid, c)));
                need.compact = std::max(need.compact, m_footerAdvance[c]);
            }
            need.compact = std::max({need.compact, m_widestCell[c] * m_cellScale, m_boxSide});
            need.wraps = m_wraps[c];
            // A pixel to spare: a text measured as wide as its cell must not wrap by a rounding.
            need.natural = std::ceil(std::max(m_captionAdvance[c], need.compact) + 2 * m_padding) + 1;
            // Padded only after natural was worked out from the bare compact width, otherwise
            // natural would count the padding twice.
            need.compact = std::ceil(need.compact + 2 * m_padding) + 1;
            need.least = std::ceil(need.least + 2 * m_padding) + 1;
        }
        return needs;
    }

    qreal CellAdvance(std::size_t line, std::size_t column) const {
        return m_advance[line * ColumnCount() + column] * m_cellScale;
    }

    // At least 1, so the breaker is not handed a zero or negative width when a column is squeezed
    // below its padding.
    qreal TextWidth(std::size_t column) const { return std::max<qreal>(m_columns[column].width - 2 * m_padding, 1); }

    // A text that fits by its measured width skips the breaker. PaintCell decides by the same
    // comparison and the same line limit, which keeps the height reserved here equal to what it
    // draws.
    int LinesOf(std::string_view text, qreal advance, std::size_t column, const LineBreaker& breaker) const {
        if (advance <= TextWidth(column)) {
            return 1;
        }
        return std::max<int>(1, static_cast<int>(breaker.Lines(OneLine(text), TextWidth(column), kMostLines).size()));
    }

    // Half of m_rowPadding lies above the first line and half below the last: with lines of 20 and
    // a padding of 10, two lines take 50.
    qreal HeightOf(int lines) const { return lines * m_textLine + m_rowPadding; }

    // The height of the cells alone, without the note preview, which Paginate adds. An index past
    // the rows stands for the grid's footer.
    qreal LineHeight(std::size_t line) const {
        if (line >= m_grid.rows.size()) {
            int lines = 1;
            for (std::size_t c = 0; c < ColumnCount(); ++c) {
                lines = std::max(lines, LinesOf(FooterTextAt(m_grid, c), m_footerAdvance[c], c, *m_boldLines));
            }
            return HeightOf(lines);
        }
        const GridSnapshotRow& row = m_grid.rows[line];
        int lines = 1;
        if (row.groupLevel < 0) {
            for (std::size_t c = 0; c < ColumnCount(); ++c) {
                if (!IsCheckBox(row, c)) {
                    lines = std::max(lines, LinesOf(CellTextAt(row, c), CellAdvance(line, c), c, *m_bodyLines));
                }
            }
        }
        return HeightOf(lines);
    }

    // The preview lies under the cells from the first text column on, as on the screen.
    qreal PreviewLeft() const {
        // Goes by m_wraps, so leading columns of only check boxes, numbers or dates are passed
        // over; without any wrapping column the preview starts at the page's left edge.
        for (std::size_t c = 0; c < ColumnCount(); ++c) {
            if (m_wraps[c]) {
                return m_columns[c].left;
            }
        }
        return 0;
    }

    qreal PreviewWidth() const { return std::max<qreal>(m_width - PreviewLeft() - 2 * m_padding, 1); }

    // A task's note preview: its lines as they are, each wrapped, at most kMostLines in all.
    std::vector<QString> PreviewLines(std::size_t line) const {
        std::vector<QString> lines;
        if (line >= m_grid.previews.size() || m_grid.previews[line].empty() || m_grid.rows[line].groupLevel >= 0) {
            return lines;
        }
        const std::string_view preview = m_grid.previews[line];
        // OneLine would turn the line ends into blanks, so the text is split first and control
        // characters are replaced in each paragraph afterwards.
        const QStringList paragraphs = ToDisplayText(preview.substr(0, kLongestShown)).split(QLatin1Char('\n'));
        for (qsizetype p = 0; p < paragraphs.size(); ++p) {
            QString paragraph = paragraphs[p];
            for (QChar& c : paragraph) {
                if (c.category() == QChar::Other_Control) {
                    c = QLatin1Char(' ');
                }
            }
            // Skipped before the room is checked, so blank lines at the end of a full preview do
            // not bring on an ellipsis.
            if (paragraph.trimmed().isEmpty()) {
                continue;
            }
            // What earlier paragraphs left: after 7 lines the next may take 3. Room can only be 0
            // once lines were added, so lines.back() below exists.
            const int room = kMostLines - static_cast<int>(lines.size());
            if (room <= 0) {
                // More than the preview shows: its last line says so.
                lines.back() = m_italicMetrics->elidedText(lines.back() + QStringLiteral(" \u2026"), Qt::ElideRight,
                                                           PreviewWidth());
                break;
            }
            for (QString& wrapped : m_italicLines->Lines(paragraph, PreviewWidth(), room)) {
                lines.push_back(std::move(wrapped));
            }
        }
        return lines;
    }

    // Rows go onto a page while they fit below the captions; a page holds at least one row.
    void Paginate() {
        int captionLines = 1;
        for (std::size_t c = 0; c < ColumnCount(); ++c) {
            captionLines =
                std::max(captionLines, LinesOf(m_grid.columns[c].caption, m_captionAdvance[c], c, *m_boldLines));
        }
        m_captionHeight = HeightOf(captionLines);
        // m_footerHeight is the strip for the page number; the grid's own footer is a line like
        // the rows and takes its height from the room.
        const qreal room = m_pageBottom - m_headerHeight - m_footerHeight - m_captionHeight;
        // Set before the loop, so a grid without any line still prints one page with title and
        // captions.
        m_pageStarts.push_back(0);
        qreal used = 0;
        for (std::size_t line = 0; line < LineCount(); ++line) {
            const qreal cells = LineHeight(line);
            m_cellHeights.push_back(cells);
            const qreal height = cells + static_cast<qreal>(PreviewLines(line).size()) * m_textLine;
            // With a room of 100, lines of 40, 40 and 30 break before the third, as 80 + 30 is too
            // much. A line of 120 stays on its still empty page because used is 0, and the next
            // line starts another.
            if (used > 0 && used + height > room) {
                m_pageStarts.push_back(line);
                used = 0;
            }
            used += height;
            m_heights.push_back(height);
        }
    }

    void PaintHeader() {
        m_painter.setFont(m_title);
        m_painter.setPen(Qt::black);
        const QRectF title(0, 0, m_width, m_headerHeight * 0.8);
        m_painter.drawText(
            title, Qt::AlignLeft | Qt::AlignVCenter,
            m_painter.fontMetrics().elidedText(OneLine(m_grid.title), Qt::ElideRight, static_cast<int>(m_width)));
        m_painter.setPen(QPen(kRule, 0));
        m_painter.drawLine(QPointF(0, m_headerHeight * 0.85), QPointF(m_width, m_headerHeight * 0.85));
    }

    qreal PaintCaptions() {
        const qreal top = m_headerHeight;
        m_painter.fillRect(QRectF(0, top, m_width, m_captionHeight), kCaptionFill);
        for (std::size_t c = 0; c < ColumnCount(); ++c) {
            PaintCell(top, m_captionHeight, c, OneLine(m_grid.columns[c].caption), m_captionAdvance[c], m_bold,
                      *m_boldLines);
        }
        Rule(top + m_captionHeight);
        return top + m_captionHeight;
    }

    qreal PaintRow(qreal top, std::size_t line) {
        const GridSnapshotRow& row = m_grid.rows[line];
        const qreal height = m_heights[line];
        if (row.groupLevel >= 0) {
            m_painter.fillRect(QRectF(0, top, m_width, height), kGroupFill);
            const qreal indent = m_padding + m_indent * std::min(row.groupLevel, kDeepestIndent);
            const QString text = OneLine(row.groupText);
            const qreal width = std::max<qreal>(m_width - indent - m_padding, 0);
            if (!text.isEmpty() && width > 0) {
                m_painter.setFont(m_bold);
                m_painter.setPen(Qt::black);
                const QFontMetricsF metrics(m_bold, m_painter.device());
                m_painter.drawText(QRectF(indent, top + m_rowPadding / 2, width, m_textLine),
                                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                   metrics.elidedText(text, Qt::ElideRight, width));
            }
        } else {
            // The cells end above the preview, so column rules do not run through the note.
            const qreal cells = m_cellHeights[line];
            for (std::size_t c = 0; c < ColumnCount(); ++c) {
                if (IsCheckBox(row, c)) {
                    PaintCheckBox(top, cells, c, row.cells[c].value != 0);
                } else {
                    PaintCell(top, cells, c, OneLine(CellTextAt(row, c)), CellAdvance(line, c), m_body, *m_bodyLines);
                }
            }
            // The preview moves up into the lower half of the cells' padding, which leaves that
            // half below it instead: with cells 50 high, a padding of 10 and two lines of 20, it
            // covers 45 to 85 of a row 90 high.
            PaintPreview(top + cells - m_rowPadding / 2, line);
        }
        Rule(top + height);
        return top + height;
    }

    qreal PaintGridFooter(qreal top) {
        // Paginate measures the footer after the rows, so its height is the last one; this is
        // reached only when m_hasFooter added that line.
        const qreal height = m_heights.back();
        for (std::size_t c = 0; c < ColumnCount(); ++c) {
            PaintCell(top, height, c, OneLine(FooterTextAt(m_grid, c)), m_footerAdvance[c], m_bold, *m_boldLines);
        }
        Rule(top + height);
        return top + height;
    }

    void PaintPageNumber(int page, int pages) {
        m_painter.setFont(m_body);
        m_painter.setPen(Qt::black);
        // Measured up from the page's bottom, not from the last row, so the number stands at one
        // height on every page.
        const QRectF foot(0, m_pageBottom - m_footerHeight * 0.8, m_width, m_footerHeight * 0.8);
        m_painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom,
                           QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    }

    void ColumnRule(qreal top, qreal height, std::size_t column) {
        if (column > 0) {
            m_painter.setPen(QPen(kRule, 0));
            m_painter.drawLine(QPointF(m_columns[column].left, top), QPointF(m_columns[column].left, top + height));
        }
    }

    // A text on its line when it fits, else wrapped onto as many lines as it needs (up to the most).
    void PaintCell(qreal top, qreal height, std::size_t column, const QString& text, qreal advance, const QFont& font,
                   const LineBreaker& breaker) {
        // Drawn before the early return, so an empty cell still has its rule.
        ColumnRule(top, height, column);
        const qreal width = TextWidth(column);
        if (text.isEmpty() || m_columns[column].width <= 2 * m_padding) {
            return;
        }
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        // Single line even for wrapped texts: the breaker has chosen the breaks, and Qt must not
        // add its own.
        const int flags =
            static_cast<int>(AlignmentOf(m_grid.columns[column].align) | Qt::AlignVCenter) | Qt::TextSingleLine;
        const qreal left = m_columns[column].left + m_padding;
        qreal y = top + m_rowPadding / 2;
        if (advance <= width) {
            m_painter.drawText(QRectF(left, y, width, m_textLine), flags, text);
            return;
        }
        for (const QString& line : breaker.Lines(text, width, kMostLines)) {
            m_painter.drawText(QRectF(left, y, width, m_textLine), flags, line);
            y += m_textLine;
        }
    }

    void PaintPreview(qreal top, std::size_t line) {
        const std::vector<QString> lines = PreviewLines(line);
        if (lines.empty()) {
            return;
        }
        m_painter.setFont(m_italic);
        m_painter.setPen(kPreviewText);
        const qreal left = PreviewLeft() + m_padding;
        for (const QString& text : lines) {
            m_painter.drawText(QRectF(left, top, PreviewWidth(), m_textLine),
                               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            top += m_textLine;
        }
    }

    void PaintCheckBox(qreal top, qreal height, std::size_t column, bool ticked) {
        ColumnRule(top, height, column);
        const auto [left, width] = m_columns[column];
        // Centred unless the column says left or right: in a column at 100 that is 50 wide, a box
        // of 20 starts at 115.
        qreal x = left + (width - m_boxSide) / 2;
        if (m_grid.columns[column].align == GridSnapshotColumn::Align::Left) {
            x = left + m_padding;
        } else if (m_grid.columns[column].align == GridSnapshotColumn::Align::Right) {
            x = left + width - m_padding - m_boxSide;
        }
        // Centred on the first text line, not on the row, so the box stays level with the texts of
        // a row that wraps.
        const QRectF box(x, top + m_rowPadding / 2 + (m_textLine - m_boxSide) / 2, m_boxSide, m_boxSide);
        m_painter.setPen(QPen(Qt::black, 0));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(box);
        if (ticked) {
            m_painter.setFont(m_bold);
            m_painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, kTick);
        }
    }

    void Rule(qreal y) {
        m_painter.setPen(QPen(kRule, 0));
        m_painter.drawLine(QPointF(0, y), QPointF(m_width, y));
    }

    // In device units from the page's left edge. PaintCheckBox unpacks the two by position, so
    // their order matters.
    struct ColumnPlace {
        qreal left;
        qreal width;
    };

    const GridSnapshot& m_grid;
    QPainter& m_painter;
    QFont m_body;
    QFont m_bold;
    QFont m_title;
    bool m_hasFooter;
    qreal m_width = 0;
    qreal m_padding = 0;
    qreal m_textLine = 0;
    qreal m_rowPadding = 0;
    qreal m_boxSide = 0;
    qreal m_headerHeight = 0;
    qreal m_footerHeight = 0;
    qreal m_captionHeight = 0;
    qreal m_indent = 0;
    qreal m_pageBottom = 0;
    std::vector<ColumnPlace> m_columns;
    // The measured one-line widths of the captions, the cells (row by row, in kBodyPoints) and the footer
    // texts.
    std::vector<qreal> m_captionAdvance;
    std::vector<qreal> m_advance;
    std::vector<qreal> m_widestCell;
    std::vector<bool> m_wraps;
    // The body font's size over the size the cells were measured in.
    qreal m_cellScale = 1;
    // Empty until NeedsAt first runs; everything that dereferences them comes after that call.
    std::optional<LineBreaker> m_bodyLines;
    std::optional<LineBreaker> m_boldLines;
    QFont m_italic;
    std::optional<LineBreaker> m_italicLines;
    std::optional<QFontMetricsF> m_italicMetrics;
    std::vector<qreal> m_cellHeights;
    std::vector<qreal> m_footerAdvance;
    std::vector<qreal> m_heights;
    std::vector<std::size_t> m_pageStarts;
};

} // namespace

int GridPrinter::Paint(QPagedPaintDevice& device) const {
    QPainter painter;
    // Has to succeed before the layout is built, which asks the painter for its device to measure
    // with.
    if (!painter.begin(&device)) {
        return 0;
    }
    PageLayout layout(m_grid, painter, device);
    const int pages = layout.PageCount();
    for (int page = 0; page < pages; ++page) {
        // begin has already opened the first page; a break before it would leave a blank sheet.
        if (page > 0) {
            device.newPage();
        }
        layout.PaintPage(page);
    }
    painter.end();
    return pages;
}

bool PrintToPdf(const GridSnapshot& grid, const QString& path, QPageLayout::Orientation orientation) {
    QPdfWriter writer(path);
    // Size, orientation and margins come before Paint, which lays out to the device's width and
    // height: A4 upright with 15 mm margins leaves 180 by 267 mm.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(orientation);
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(ToDisplayText(grid.title));
    writer.setCreator(ToDisplayText(grid.title));
    // No page means that painting could not begin on the file; a grid without rows still counts
    // one.
    return GridPrinter(grid).Paint(writer) > 0;
}

} // namespace listora
