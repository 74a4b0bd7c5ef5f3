/*
 * Turns a grid snapshot into pages made of lines of equal height, for a paged device or, through
 * PrintToPdf, for a PDF. PageLayout measures fonts, heights and column places once from the
 * device, then draws through the painter it shares with GridPrinter::Paint. Paint counts the
 * lines, splits them into pages and hands the y returned by the captions, a row or the footer to
 * the next call as its top. The painter must have begun on the device before anything is drawn,
 * and the device's page size must be settled by then.
 */
#include "ui/views/grid_print/grid_printer.h"

#include "exchange/grid_export/grid_values.h"
#include "ui/display_text.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace listora {

namespace {

constexpr qreal kBodyPoints = 9;
constexpr qreal kTitlePoints = 13;
constexpr qreal kScreenDpi = 96;
// The smallest share a column keeps, so that a column of no width still shows its caption's start.
constexpr int kMinimumColumnPixels = 24;
constexpr int kIndentPixels = 16;
constexpr int kDeepestIndent = 12;
const QColor kCaptionFill(225, 225, 225);
const QColor kGroupFill(242, 242, 242);
const QColor kRule(160, 160, 160);

// More than a page is ever wide: the rest of a longer text is elided anyway.
constexpr std::size_t kLongestShown = 2000;

// A text on one line: line ends and tabs would break it.
QString OneLine(std::string_view text) {
    // Cutting before the conversion bounds the work for a huge text.
    QString shown = ToDisplayText(text.substr(0, kLongestShown));
    for (QChar& c : shown) {
        // The replacement is one for one, so a carriage return and line feed become two spaces.
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    return shown;
}

// Gives the horizontal part only; PaintText adds the vertical centring.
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

class PageLayout {
public:
    // The fonts are tied to the device so that points turn into its own units: at 600 dpi, 9
    // points are 75 units. Sizes must be set before the metrics are taken, and PlaceColumns comes
    // last because it needs m_width.
    PageLayout(const GridSnapshot& grid, QPainter& painter, QPaintDevice& device)
        : m_grid(grid), m_painter(painter), m_body(QApplication::font(), &device),
          m_bold(QApplication::font(), &device), m_title(QApplication::font(), &device) {
        m_body.setPointSizeF(kBodyPoints);
        m_bold.setPointSizeF(kBodyPoints);
        m_bold.setBold(true);
        m_title.setPointSizeF(kTitlePoints);
        m_title.setBold(true);
        const QFontMetricsF body(m_body, &device);
        const QFontMetricsF title(m_title, &device);
        m_width = device.width();
        m_padding = body.averageCharWidth() * 0.6;
        // Rounded up, like the header height, so that every line starts on a whole device unit.
        m_lineHeight = std::ceil(body.height() * 1.35);
        m_headerHeight = std::ceil(title.height() * 1.6);
        m_footerHeight = std::ceil(body.height() * 2);
        // Converts screen pixels to device units: at 600 dpi, 16 * 600 / 96 gives 100.
        m_indent = kIndentPixels * device.logicalDpiX() / kScreenDpi;
        // The last line height taken off is the caption line, which repeats on each page. With a
        // height of 1000, a header of 60, a footer of 40 and lines of 20, 880 is left, which is 44
        // rows.
        const qreal rowsHeight = device.height() - m_headerHeight - m_footerHeight - m_lineHeight;
        // At least 1 even on a tiny page, since Paint divides by it.
        m_rowsPerPage = std::max(1, static_cast<int>(rowsHeight / m_lineHeight));
        m_pageBottom = device.height();
        PlaceColumns();
    }

    int RowsPerPage() const { return m_rowsPerPage; }

    void PaintHeader() {
        m_painter.setFont(m_title);
        m_painter.setPen(Qt::black);
        // The title uses the upper 80% of the header and the rule sits at 85%, which leaves a gap
        // above the captions.
        const QRectF title(0, 0, m_width, m_headerHeight * 0.8);
        m_painter.drawText(
            title, Qt::AlignLeft | Qt::AlignVCenter,
            m_painter.fontMetrics().elidedText(OneLine(m_grid.title), Qt::ElideRight, static_cast<int>(m_width)));
        // A pen of width 0 is cosmetic in Qt: one device pixel at any resolution.
        m_painter.setPen(QPen(kRule, 0));
        m_painter.drawLine(QPointF(0, m_headerHeight * 0.85), QPointF(m_width, m_headerHeight * 0.85));
    }

    qreal PaintCaptions() {
        const qreal top = m_headerHeight;
        m_painter.fillRect(QRectF(0, top, m_width, m_lineHeight), kCaptionFill);
        for (std::size_t i = 0; i < m_grid.columns.size(); ++i) {
            PaintCell(top, i, OneLine(m_grid.columns[i].caption), m_bold);
        }
        Rule(top + m_lineHeight);
        return top + m_lineHeight;
    }

    // A group level of 0 or more makes a group row with one text across the page; a negative level
    // makes a row of cells.
    qreal PaintRow(qreal top, const GridSnapshotRow& row) {
        if (row.groupLevel >= 0) {
            m_painter.fillRect(QRectF(0, top, m_width, m_lineHeight), kGroupFill);
            // Levels beyond the deepest indent share it, so a deep group does not push its text
            // off the page.
            const qreal indent = m_padding + m_indent * std::min(row.groupLevel, kDeepestIndent);
            PaintText(QRectF(indent, top, std::max<qreal>(m_width - indent - m_padding, 0), m_lineHeight),
                      OneLine(row.groupText), m_bold, Qt::AlignLeft);
        } else {
            // A row with fewer cells than columns leaves the rest blank, and surplus cells are
            // dropped because they have no column place.
            for (std::size_t i = 0; i < m_grid.columns.size() && i < row.cells.size(); ++i) {
                PaintCell(top, i, OneLine(row.cells[i].text), m_body);
            }
        }
        Rule(top + m_lineHeight);
        return top + m_lineHeight;
    }

    qreal PaintGridFooter(qreal top) {
        for (std::size_t i = 0; i < m_grid.columns.size(); ++i) {
            PaintCell(top, i, OneLine(FooterTextAt(m_grid, i)), m_bold);
        }
        Rule(top + m_lineHeight);
        return top + m_lineHeight;
    }

    void PaintPageNumber(int page, int pages) {
        m_painter.setFont(m_body);
        m_painter.setPen(Qt::black);
        // Anchored to the page's bottom, not to the last row, so the number stands at the same
        // height on a half-filled page.
        const QRectF foot(0, m_pageBottom - m_footerHeight * 0.8, m_width, m_footerHeight * 0.8);
        m_painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom,
                           QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    }

private:
    // Columns share the page's width in their proportions on the screen.
    void PlaceColumns() {
        // The total is needed before any column can be placed. On a page 1000 wide, widths of 100,
        // 300 and 0 count as 100, 300 and 24, so they get about 236, 708 and 57. Without columns
        // the second loop does not run, so nothing is divided by the zero total.
        qreal total = 0;
        for (const GridSnapshotColumn& column : m_grid.columns) {
            total += std::max(column.width, kMinimumColumnPixels);
        }
        qreal left = 0;
        for (const GridSnapshotColumn& column : m_grid.columns) {
            const qreal width = m_width * std::max(column.width, kMinimumColumnPixels) / total;
            m_columns.push_back({left, width});
            left += width;
        }
    }

    void PaintCell(qreal top, std::size_t column, const QString& text, const QFont& font) {
        const auto [left, width] = m_columns[column];
        // The line is drawn at a cell's left edge, so the first column needs none.
        if (column > 0) {
            m_painter.setPen(QPen(kRule, 0));
            m_painter.drawLine(QPointF(left, top), QPointF(left, top + m_lineHeight));
        }
        // On a column narrower than its padding the width becomes 0, and PaintText then draws
        // nothing.
        PaintText(QRectF(left + m_padding, top, std::max<qreal>(width - 2 * m_padding, 0), m_lineHeight), text, font,
                  AlignmentOf(m_grid.columns[column].align));
    }

    void PaintText(const QRectF& box, const QString& text, const QFont& font, Qt::Alignment align) {
        if (text.isEmpty() || box.width() <= 0) {
            return;
        }
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        // Measured on the painter's device, so the text is shortened by the width it will really
        // take there.
        const QFontMetricsF metrics(font, m_painter.device());
        m_painter.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine,
                           metrics.elidedText(text, Qt::ElideRight, box.width()));
    }

    void Rule(qreal y) {
        m_painter.setPen(QPen(kRule, 0));
        m_painter.drawLine(QPointF(0, y), QPointF(m_width, y));
    }

    struct ColumnPlace {
        qreal left;
        qreal width;
    };

    // The grid and the painter are only referenced and must outlive the layout.
    const GridSnapshot& m_grid;
    QPainter& m_painter;
    QFont m_body;
    QFont m_bold;
    QFont m_title;
    qreal m_width = 0;
    qreal m_padding = 0;
    qreal m_lineHeight = 0;
    qreal m_headerHeight = 0;
    qreal m_footerHeight = 0;
    qreal m_indent = 0;
    qreal m_pageBottom = 0;
    int m_rowsPerPage = 1;
    // Runs parallel to the grid's columns: the same index gives a column and its place.
    std::vector<ColumnPlace> m_columns;
};

} // namespace

int GridPrinter::Paint(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    PageLayout layout(m_grid, painter, device);
    const bool hasFooter = HasFooter(m_grid);
    // The grid footer counts as one more line and may therefore land alone on the last page.
    const std::size_t lines = m_grid.rows.size() + (hasFooter ? 1 : 0);
    const auto perPage = static_cast<std::size_t>(layout.RowsPerPage());
    // Rounds up: 45 lines at 44 a page give (45 + 43) / 44 = 2. An empty grid still gets one page
    // with its captions.
    const int pages = static_cast<int>(std::max<std::size_t>(1, (lines + perPage - 1) / perPage));
    std::size_t next = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            // Beginning the painter already opened the first page, so a new one is started only
            // from the second on.
            device.newPage();
        }
        layout.PaintHeader();
        qreal top = layout.PaintCaptions();
        // The line index runs on across pages, while i counts the rows of the current one.
        for (std::size_t i = 0; i < perPage && next < lines; ++i, ++next) {
            // The index reaches the number of rows only when a footer was counted, so the other
            // branch always has a footer to paint.
            top = next < m_grid.rows.size() ? layout.PaintRow(top, m_grid.rows[next]) : layout.PaintGridFooter(top);
        }
        layout.PaintPageNumber(page, pages);
    }
    painter.end();
    return pages;
}

bool PrintToPdf(const GridSnapshot& grid, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Has to precede painting, because the layout takes its width and height from the area inside
    // the margins, here 180 by 267 mm.
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(ToDisplayText(grid.title));
    writer.setCreator(ToDisplayText(grid.title));
    return GridPrinter(grid).Paint(writer) > 0;
}

} // namespace listora
