/*
 * Draws rows of the task grid with QPainter, reading each value from the view model at the moment
 * of painting. A task row goes from its background through PaintCell for the columns in sight,
 * then to the note preview below the cells and last to the lines and focus frame on top. A group
 * row draws its arrow, caption and summaries by itself. Fonts and palette come from the widget,
 * sizes and switches from the options. Painter state such as clip, pen and brush carries over from
 * one step to the next, so the order of the calls matters. Only the check box pictures and the
 * laid-out rich previews are kept between paints.
 */
#include "ui/views/task_grid/task_grid_painter.h"

#include "core/text_toolkit.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "ui/platform/display_text.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/rich_text/rtf_reader.h"
#include "ui/rich_text/rtf_text.h"
#include "ui/views/task_grid/task_grid_pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <string>

namespace listora {

namespace {
constexpr int kPad = 4;
constexpr int kCheckSize = 14;
// The preview never draws more than this much of a note: a huge note costs no more than a screenful.
constexpr std::size_t kPreviewBytes = 8192;

// One line of text in a cell, elided only when it does not fit: the plain path of text drawing, without a
// layout per cell (hundreds of cells are drawn per screen).
void DrawLine(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text) {
    // A column narrower than its two pads leaves a negative width here, so nothing is drawn.
    if (text.isEmpty() || area.width() <= 0) {
        return;
    }
    const QFontMetrics metrics = painter.fontMetrics();
    // drawText at a point takes the baseline, not the top. An area from y 100, 20 high, with a
    // font 16 high and an ascent of 13 gives 100 + 2 + 13 = 115.
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    // Anything but right or centre counts as left, an empty alignment included.
    const bool left = !(alignment & (Qt::AlignRight | Qt::AlignHCenter));
    // Short text in a wide cell fits whatever its letters: drawn without measuring it first.
    if (left && text.size() * metrics.maxWidth() <= area.width()) {
        painter.drawText(QPoint(area.left(), baseline), text);
        return;
    }
    QString shown = text;
    int width = metrics.horizontalAdvance(shown);
    if (width > area.width()) {
        shown = metrics.elidedText(text, Qt::ElideRight, area.width());
        // Measured again because the elided text is narrower, and right and centred text are
        // placed by this width.
        width = metrics.horizontalAdvance(shown);
    }
    int x = area.left();
    if (alignment & Qt::AlignRight) {
        // QRect::right() is the last pixel inside, hence the + 1: an area at 10, 50 wide, has
        // right() 59, and text 20 wide starts at 40 and ends on 59.
        x = area.right() + 1 - width;
    } else if (alignment & Qt::AlignHCenter) {
        x = area.left() + (area.width() - width) / 2;
    }
    painter.drawText(QPoint(x, baseline), shown);
}

// The check box as the style draws it, drawn once per state and size.
const QPixmap& CheckBoxPicture(const QWidget& widget, bool checked) {
    static QPixmap pictures[2];
    static const QStyle* drawnBy = nullptr;
    // Both states are drawn anew together when the widget has another style object than last time;
    // otherwise the stored pictures serve all callers.
    if (drawnBy != widget.style()) {
        drawnBy = widget.style();
        for (int state = 0; state < 2; ++state) {
            const qreal ratio = widget.devicePixelRatioF();
            // The size is in device pixels and the ratio set next lets the painter go on in
            // logical ones: at ratio 2 the pixmap is 28 by 28 and still shows as 14 by 14.
            QPixmap pixmap(QSize(kCheckSize, kCheckSize) * ratio);
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            QStyleOptionButton option;
            option.rect = QRect(0, 0, kCheckSize, kCheckSize);
            option.state = QStyle::State_Enabled | (state == 1 ? QStyle::State_On : QStyle::State_Off);
            option.palette = widget.palette();
            widget.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &widget);
            pictures[state] = pixmap;
        }
    }
    return pictures[checked ? 1 : 0];
}

// No fewer characters than the area shows: no line holds more of them than fit at a quarter of the average
// width (the narrowest letters and marks of a proportional font are wider).
qsizetype ShownCharacters(const QFontMetrics& metrics, const QRect& area) {
    // The + 1 counts a line that is only partly visible, and max() keeps a font reporting zero
    // from dividing by zero. An area of 200 by 60 with spacing 15 and average width 7 gives 5
    // lines of 115, so 575 characters.
    const qsizetype lines = area.height() / std::max(1, metrics.lineSpacing()) + 1;
    const qsizetype perLine = 4 * area.width() / std::max(1, metrics.averageCharWidth()) + 1;
    return std::clamp<qsizetype>(lines * perLine, 1, TaskGridPainter::kPreviewCharacters);
}

} // namespace

// Only references are kept: the model and the widget must outlive the painter.
TaskGridPainter::TaskGridPainter(const TaskGridViewModel& model, const QWidget& widget)
    : m_model(model), m_widget(widget) {}

QRect TaskGridPainter::CheckBoxRect(const QRect& cell) {
    // PaintCell places the picture by this same rectangle, so a hit test agrees with what is seen.
    // In a cell 40 wide at x 100 the box starts at 113.
    return QRect(cell.left() + (cell.width() - kCheckSize) / 2, cell.top() + (cell.height() - kCheckSize) / 2,
                 kCheckSize, kCheckSize);
}

QRect TaskGridPainter::ExpanderRect(const QRect& rowRect, int level) const {
    const int size = 12;
    // Centred in the cell height of the options, not in the row's own height. At level 2 the arrow
    // starts 2 * 18 + 4 = 40 pixels from the row's left edge.
    return QRect(rowRect.left() + level * kGroupIndent + 4, rowRect.top() + (m_options.cellHeight - size) / 2, size,
                 size);
}

// Gives an empty string when the record has no task. With plainPreview off, a note that has RTF is
// read from that; otherwise the plain text is used.
QString TaskGridPainter::PreviewText(int record, qsizetype limit) const {
    const ITMTask* task = m_model.Source().Task(record);
    if (task == nullptr) {
        return {};
    }
    std::string_view plain = TrimmedAsciiEnd(task->GetNoteText());
    if (!m_options.plainPreview) {
        const std::string_view rtf = task->GetNoteRTFText();
        if (!rtf.empty() && IsRtfText(rtf)) {
            // RTF spends many bytes on control words, so four times the plain budget is read,
            // 32768 bytes, while limit still bounds the result.
            return RtfPlainText(rtf.substr(0, std::min(rtf.size(), kPreviewBytes * 4)), limit);
        }
    }
    // A character is at most four bytes.
    const std::size_t bytes = std::min(kPreviewBytes, static_cast<std::size_t>(limit) * 4);
    QString text = ToDisplayText(plain.substr(0, std::min(plain.size(), bytes)));
    // Line ends of CR LF become a bare line feed before the length is compared with the limit.
    text.remove(QLatin1Char('\r'));
    if (text.size() > limit) {
        text.truncate(limit);
    }
    return text;
}

// Takes a document laid out for the area's width from the cache and lets its layout draw it. On
// false nothing has been drawn, and PaintTaskRow falls back to plain text.
bool TaskGridPainter::PaintRichPreview(QPainter& painter, const QRect& area, int record, const QColor& color) const {
    const ITMTask* task = m_model.Source().Task(record);
    const std::string_view rtf = task != nullptr ? task->GetNoteRTFText() : std::string_view();
    if (rtf.empty() || !IsRtfText(rtf) || area.width() <= 0) {
        return false;
    }
    // A cut-off note reads as far as it goes: the preview shows its start only.
    QTextDocument& document =
        m_richPreviews.Document(rtf.substr(0, std::min(rtf.size(), kPreviewBytes * 4)), area.width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = m_widget.palette();
    context.palette.setColor(QPalette::Text, color);
    // The clip is in document coordinates, which begin at 0, 0. It matches the painter only after
    // the translate below, so the painter's clip is set after that step.
    context.clip = QRectF(0, 0, area.width(), area.height());
    painter.save();
    painter.translate(area.topLeft());
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
    // Undoes the shift and the clip; without it the row's lines and focus frame would be drawn out
    // of place and cut to the preview.
    painter.restore();
    return true;
}

void TaskGridPainter::PaintTaskRow(QPainter& painter, const QRect& rowRect, int record,
                                   const std::vector<TaskGridColumnPlace>& columns,
                                   const TaskGridRowState& state) const {
    const QPalette& palette = m_widget.palette();
    const QPalette::ColorGroup group = state.hasFocus ? QPalette::Active : QPalette::Inactive;
    QColor background =
        state.alternate ? palette.color(group, QPalette::AlternateBase) : palette.color(group, QPalette::Base);
    QColor text = palette.color(group, QPalette::Text);
    // Selection overrides the alternate colour, and the text colour has to change along with the
    // background.
    if (state.selected) {
        background = palette.color(group, QPalette::Highlight);
        text = palette.color(group, QPalette::HighlightedText);
    }
    painter.fillRect(rowRect, background);

    QFont font = m_widget.font();
    if (m_options.crossOutDone && m_model.IsDone(record)) {
        // Only this copy, handed to the cells, is struck out; the preview starts again from the
        // widget's font.
        font.setStrikeOut(true);
    }
    // What the row has beyond this height belongs to the preview; a lower row shrinks its cells
    // instead.
    const int cellHeight = std::min(m_options.cellHeight, rowRect.height());
    const QColor gridLine = palette.color(QPalette::Mid).lighter(130);
    for (const TaskGridColumnPlace& column : columns) {
        const QRect cell(column.x, rowRect.top(), column.width, cellHeight);
        // Columns scrolled wholly out of the row are skipped before their values are asked for.
        if (cell.right() < rowRect.left() || cell.left() > rowRect.right()) {
            continue;
        }
        painter.setClipRect(cell.adjusted(0, 0, -1, 0));
        PaintCell(painter, cell, record, column, font, text, state.selected);
        painter.setPen(gridLine);
        painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    }
    // The clip of the last cell drawn is still set here and would cut off the preview and the
    // lines across the row.
    painter.setClipping(false);
    if (m_options.showPreview && rowRect.height() > cellHeight) {
        // The preview lines up with the third visible column, or starts 24 pixels in when there
        // are fewer than three.
        const int indent = columns.size() > 2 ? columns[2].x : rowRect.left() + 24;
        const QRect area(indent + kPad, rowRect.top() + cellHeight, rowRect.right() - indent - 2 * kPad,
                         rowRect.height() - cellHeight);
        QColor previewColor = state.selected ? text : palette.color(group, QPalette::PlaceholderText);
        // PaintRichPreview runs only with plainPreview off; its false result leads to the plain
        // text in italics.
        if (m_options.plainPreview || !PaintRichPreview(painter, area, record, previewColor)) {
            painter.setPen(previewColor);
            QFont previewFont = m_widget.font();
            previewFont.setItalic(true);
            painter.setFont(previewFont);
            // The italic font must be set by now, as the character estimate uses the painter's
            // current metrics.
            const QString preview = PreviewText(record, ShownCharacters(painter.fontMetrics(), area));
            painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, preview);
        }
    }
    painter.setPen(gridLine);
    painter.drawLine(rowRect.left(), rowRect.bottom(), rowRect.right(), rowRect.bottom());
    if (state.focused) {
        QPen pen(state.selected ? text : palette.color(group, QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // A progress cell leaves its brush on the painter, and drawRect would fill the whole row
        // with it.
        painter.setBrush(Qt::NoBrush);
        // A one pixel outline reaches one pixel beyond the rectangle's width and height, so both
        // are reduced to keep the frame inside the row.
        painter.drawRect(rowRect.adjusted(0, 0, -1, -1));
    }
}

// Shapes with a drawing of their own return from the switch; the others go on to the shared text
// path at the end. place.design must not be null.
void TaskGridPainter::PaintCell(QPainter& painter, const QRect& cell, int record, const TaskGridColumnPlace& place,
                                const QFont& font, const QColor& text, bool selected) const {
    const TaskColumnDesign& design = *place.design;
    painter.setFont(font);
    painter.setPen(text);
    const QRect inner = cell.adjusted(kPad, 0, -kPad, 0);
    switch (design.shape) {
    case ColumnShape::CheckBox: {
        painter.drawPixmap(CheckBoxRect(cell).topLeft(), CheckBoxPicture(m_widget, m_model.IsDone(record)));
        return;
    }
    case ColumnShape::StatePicture: {
        const ITMTask* task = m_model.Source().Task(record);
        TaskGridPictures::PaintState(painter, cell, task != nullptr ? task->GetIndicators() : 0);
        return;
    }
    case ColumnShape::Priority:
    case ColumnShape::Status: {
        const QVariant value = m_model.Value(record, design.id);
        // A null value would turn into 0, which is a real priority and status. With -1 the lookup
        // gives an empty picture and only the text is drawn.
        const int number = value.isNull() ? -1 : value.toInt();
        PaintPictureText(painter, inner,
                         design.shape == ColumnShape::Priority ? TaskGridPictures::Priority(number)
                                                               : TaskGridPictures::Status(number),
                         m_model.DisplayText(record, design.id));
        return;
    }
    case ColumnShape::Category: {
        const ITMTask* task = m_model.Source().Task(record);
        const ITMCategory* category = task != nullptr ? task->GetCategory() : nullptr;
        PaintPictureText(painter, inner,
                         category != nullptr ? TaskGridPictures::Category(category->GetImageIndex()) : QPixmap(),
                         m_model.DisplayText(record, design.id));
        return;
    }
    case ColumnShape::Progress: {
        const int percent = std::clamp(m_model.Value(record, design.id).toInt(), 0, 100);
        const QRect bar = inner.adjusted(0, 3, 0, -4);
        painter.setPen(m_widget.palette().color(QPalette::Mid));
        painter.setBrush(m_widget.palette().color(QPalette::Base));
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
        if (percent > 0) {
            QRect done = bar.adjusted(1, 1, -1, -1);
            // Integer share of the space inside the frame: a bar 100 wide leaves 98, and 33
            // percent fills 98 * 33 / 100 = 32 pixels.
            done.setWidth(done.width() * percent / 100);
            painter.fillRect(done, QColor(0x6a, 0xb0, 0x6a));
        }
        // The bar has the Base colour even in a selected row, so the percentage takes the normal
        // text colour rather than the row's.
        painter.setPen(m_widget.palette().color(QPalette::Text));
        DrawLine(painter, bar, Qt::AlignHCenter, QString::number(percent) + QLatin1Char('%'));
        return;
    }
    case ColumnShape::Hyperlink: {
        // Copied from the cell font, so a finished task's link keeps its strike-out.
        QFont link = font;
        link.setUnderline(true);
        painter.setFont(link);
        painter.setPen(selected ? text : m_widget.palette().color(QPalette::Link));
        DrawLine(painter, inner, Qt::AlignLeft, m_model.DisplayText(record, design.id));
        return;
    }
    default:
        break;
    }
    QString shown = m_model.DisplayText(record, design.id);
    if (design.shape == ColumnShape::Note) {
        // Only the first line fits a cell: "Milk\r\nEggs" shows as "Milk".
        shown = shown.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    }
    const bool overdue =
        (design.id == ColumnId::TimeLeft || design.id == ColumnId::DaysLeft) && m_model.IsOverdue(record);
    if (overdue) {
        // A pale red stands out on the highlight of a selected row, a dark one on the normal
        // background.
        painter.setPen(selected ? QColor(0xff, 0xd0, 0xd0) : QColor(0xc0, 0x10, 0x10));
    }
    const bool number = design.shape == ColumnShape::Number || design.shape == ColumnShape::Duration;
    // The column's own alignment comes first; without one, numbers and durations go right and the
    // rest left.
    const Qt::Alignment horizontal = place.alignment != Qt::Alignment() ? place.alignment
                                     : number                           ? Qt::AlignRight
                                                                        : Qt::AlignLeft;
    DrawLine(painter, inner, horizontal, shown);
}

void TaskGridPainter::PaintPictureText(QPainter& painter, const QRect& cell, const QPixmap& picture,
                                       const QString& text) const {
    int left = cell.left();
    if (!picture.isNull()) {
        painter.drawPixmap(left, cell.top() + (cell.height() - TaskGridPictures::kSize) / 2, picture);
        // Text moves right only when there is a picture; without one it starts at the cell's edge.
        left += TaskGridPictures::kSize + kPad;
    }
    const QRect area(left, cell.top(), cell.right() - left, cell.height());
    DrawLine(painter, area, Qt::AlignLeft, text);
}

// Here row is a row of the view model, not a record as in PaintTaskRow.
void TaskGridPainter::PaintGroupRow(QPainter& painter, const QRect& rowRect, int row,
                                    const std::vector<TaskGridColumnPlace>& columns,
                                    const TaskGridRowState& state) const {
    const QPalette& palette = m_widget.palette();
    const QPalette::ColorGroup group = state.hasFocus ? QPalette::Active : QPalette::Inactive;
    QColor background = palette.color(group, QPalette::Button);
    QColor text = palette.color(group, QPalette::ButtonText);
    if (state.selected || state.focused) {
        background = palette.color(group, QPalette::Highlight);
        text = palette.color(group, QPalette::HighlightedText);
    }
    painter.fillRect(rowRect, background);
    const int level = m_model.GroupLevel(row);
    const QRect arrow = ExpanderRect(rowRect, level);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(text);
    QPolygonF triangle;
    if (m_model.IsExpanded(row)) {
        triangle << QPointF(arrow.left() + 1, arrow.top() + 3) << QPointF(arrow.right(), arrow.top() + 3)
                 << QPointF(arrow.center().x() + 0.5, arrow.bottom() - 1);
    } else {
        triangle << QPointF(arrow.left() + 3, arrow.top() + 1) << QPointF(arrow.left() + 3, arrow.bottom())
                 << QPointF(arrow.right() - 1, arrow.center().y() + 0.5);
    }
    painter.drawPolygon(triangle);
    // Smoothing is for the triangle only; the line under the row stays sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);

    QFont bold = m_widget.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(text);
    const QString caption = m_model.GroupRowText(row);
    const QRect textRect(arrow.right() + 6, rowRect.top(), rowRect.right() - arrow.right() - 6, m_options.cellHeight);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, caption);
    // Measured while the bold font is still set, since the summaries switch to the normal one. A
    // caption starting at 40 and 100 wide ends at 152 with its gap: a column at 140 loses its
    // summary, one at 160 shows it.
    const int textEnd = textRect.left() + painter.fontMetrics().horizontalAdvance(caption) + 12;
    if (m_options.groupSummaries) {
        painter.setFont(m_widget.font());
        for (const TaskGridColumnPlace& column : columns) {
            if (column.x < textEnd) {
                continue;
            }
            // position is the column's place in the view model, which need not be its index in
            // this list.
            const QString summary = m_model.GroupSummaryText(row, column.position);
            if (!summary.isEmpty()) {
                painter.drawText(QRect(column.x + kPad, rowRect.top(), column.width - 2 * kPad, m_options.cellHeight),
                                 Qt::AlignRight | Qt::AlignVCenter, summary);
            }
        }
    }
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLine(rowRect.left(), rowRect.bottom(), rowRect.right(), rowRect.bottom());
}

} // namespace listora
