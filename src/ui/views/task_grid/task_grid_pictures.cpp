/*
 * Supplies the small pictures of the grid's cells and header, some drawn here with QPainter and
 * some loaded from SVG resources. Each is made on first use and kept in a static local of its
 * function, so later paints only copy pixels. As they are pixmaps, the first call must come after
 * the GUI application object exists. Priority and Status answer a number out of range with a null
 * pixmap, which the callers can test for.
 */
#include "ui/views/task_grid/task_grid_pictures.h"

#include "core/task_types.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>

// Q_INIT_RESOURCE names the initialiser unqualified: called from the global namespace.
static void RegisterTaskGridResources() {
    Q_INIT_RESOURCE(task_grid);
}

namespace listora {

namespace {

constexpr int kGlyphGap = 1;

void EnsureResources() {
    // The static makes the registration run once. Both loaders call this before they open a
    // ":/icons" path, which cannot be found until its resource is registered.
    static const bool registered = (RegisterTaskGridResources(), true);
    (void)registered;
}

QPixmap Blank() {
    QPixmap pixmap(TaskGridPictures::kSize, TaskGridPictures::kSize);
    // A new QPixmap has undefined contents, so it must be cleared before shapes are drawn over it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

const std::array<QPixmap, 4>& StateGlyphs() {
    static const std::array<QPixmap, 4> glyphs = [] {
        EnsureResources();
        // The order is the bit order that PaintState tests: bit 0 is the note, 1 the reminder, 2
        // the recurring mark and 3 the link.
        const std::array<const char*, 4> names = {"state-note", "state-reminder", "state-recurring", "state-link"};
        std::array<QPixmap, 4> result;
        for (std::size_t i = 0; i < names.size(); ++i) {
            result[i] = QIcon(QStringLiteral(":/icons/grid/") + QString::fromLatin1(names[i]) + QStringLiteral(".svg"))
                            .pixmap(TaskGridPictures::kSize, TaskGridPictures::kSize);
        }
        return result;
    }();
    return glyphs;
}

// An arrow up (raised priority) or down (lowered), count times, in the colour.
QPixmap Arrows(bool up, int count, const QColor& color) {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const double width = count == 1 ? 10.0 : 7.0;
    for (int i = 0; i < count; ++i) {
        // One arrow is 10 wide and runs from 3 to 13; two are 7 wide and stand side by side from 1
        // to 8 and from 8 to 15.
        const double left = count == 1 ? 3.0 : 1.0 + i * 7.0;
        QPolygonF arrow;
        if (up) {
            // Seven points from the tip clockwise: the head spans the full width, the shaft the
            // part from 32 to 68 percent of it. The downward arrow mirrors the heights.
            arrow << QPointF(left + width / 2, 2) << QPointF(left + width, 8) << QPointF(left + width * 0.68, 8)
                  << QPointF(left + width * 0.68, 14) << QPointF(left + width * 0.32, 14)
                  << QPointF(left + width * 0.32, 8) << QPointF(left, 8);
        } else {
            arrow << QPointF(left + width / 2, 14) << QPointF(left + width, 8) << QPointF(left + width * 0.68, 8)
                  << QPointF(left + width * 0.68, 2) << QPointF(left + width * 0.32, 2)
                  << QPointF(left + width * 0.32, 8) << QPointF(left, 8);
        }
        painter.drawPolygon(arrow);
    }
    return pixmap;
}

QPixmap Dot(const QColor& fill, const QColor& rim) {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(rim, 1.2));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    return pixmap;
}

QPixmap Urgent() {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc6, 0x28, 0x28));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    // A white bar and a dot on the red disc form an exclamation mark.
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(7, 3.5, 2, 6.5), 1, 1);
    painter.drawEllipse(QRectF(7, 11, 2, 2));
    return pixmap;
}

// Status: created (hollow), open (blue ring with a dot), waiting (hourglass-like clock), on hold (pause),
// cancelled (cross), ok (tick).
QPixmap StatusPicture(int status) {
    // An unknown status leaves this picture transparent but not null.
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(1.5, 1.5, 13, 13);
    switch (status) {
    case tsCreated:
        painter.setPen(QPen(QColor(0x70, 0x78, 0x80), 1.4));
        // No brush has been set yet, so the circle stays hollow; the ring of tsOpen relies on this
        // too.
        painter.drawEllipse(circle);
        break;
    case tsOpen:
        painter.setPen(QPen(QColor(0x1f, 0x6f, 0xb2), 1.4));
        painter.drawEllipse(circle);
        // The pen is switched off so that the dot keeps its exact size without an outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1f, 0x6f, 0xb2));
        painter.drawEllipse(QRectF(5, 5, 6, 6));
        break;
    case tsWaiting:
        painter.setPen(QPen(QColor(0xb2, 0x7a, 0x10), 1.4));
        painter.drawEllipse(circle);
        painter.drawLine(QPointF(8, 8), QPointF(8, 4));
        painter.drawLine(QPointF(8, 8), QPointF(11, 10));
        break;
    case tsPutOnHold:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x7a, 0x5a, 0xa8));
        painter.drawEllipse(circle);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(5, 4.5, 2, 7));
        painter.drawRect(QRectF(9, 4.5, 2, 7));
        break;
    case tsCancelled:
        painter.setPen(QPen(QColor(0x9a, 0x2a, 0x2a), 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case tsOk:
        painter.setPen(QPen(QColor(0x2a, 0x8a, 0x3a), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF() << QPointF(3, 8.5) << QPointF(6.5, 12) << QPointF(13, 4));
        break;
    default:
        break;
    }
    return pixmap;
}

} // namespace

int TaskGridPictures::StateWidth() {
    // Room for the four glyphs of StateGlyphs and the three gaps between them; another glyph there
    // needs this sum changed as well.
    return 4 * kSize + 3 * kGlyphGap;
}

void TaskGridPictures::PaintState(QPainter& painter, const QRect& cell, std::uint8_t indicators) {
    const auto& glyphs = StateGlyphs();
    int x = cell.left() + 1;
    const int y = cell.top() + (cell.height() - kSize) / 2;
    for (std::size_t bit = 0; bit < glyphs.size(); ++bit) {
        if ((indicators & (1u << bit)) != 0) {
            painter.drawPixmap(x, y, glyphs[bit]);
        }
        // Moves on even when the glyph is absent, so each mark keeps its own place down the
        // column. Indicators of 5, bits 0 and 2, show the note and the recurring mark with the
        // reminder's place empty between them.
        x += kSize + kGlyphGap;
    }
}

const QPixmap& TaskGridPictures::Priority(int priority) {
    // The priority number is the index: 0 is two arrows down, 2 the grey dot and 5 the urgent
    // sign. The entries must stay in that order, and a larger kPriorityCount would leave null
    // pictures at the end.
    static const std::array<QPixmap, kPriorityCount> pictures = {
        Arrows(false, 2, QColor(0x4a, 0x7a, 0xb8)),
        Arrows(false, 1, QColor(0x4a, 0x7a, 0xb8)),
        Dot(QColor(0xd8, 0xdc, 0xe0), QColor(0x80, 0x88, 0x90)),
        Arrows(true, 1, QColor(0xd8, 0x6a, 0x10)),
        Arrows(true, 2, QColor(0xd0, 0x40, 0x10)),
        Urgent()};
    static const QPixmap none;
    return priority >= 0 && priority < kPriorityCount ? pictures[static_cast<std::size_t>(priority)] : none;
}

const QPixmap& TaskGridPictures::Status(int status) {
    // Entry n holds the picture StatusPicture draws for status n, so the index and the status
    // values must stay the same.
    static const std::array<QPixmap, kStatusCount> pictures = {StatusPicture(0), StatusPicture(1), StatusPicture(2),
                                                               StatusPicture(3), StatusPicture(4), StatusPicture(5)};
    static const QPixmap none;
    return status >= 0 && status < kStatusCount ? pictures[static_cast<std::size_t>(status)] : none;
}

QPixmap TaskGridPictures::Category(int imageIndex) {
    // A folder tab in one of a dozen hues, so neighbouring picture indexes are told apart.
    static std::array<QPixmap, 12> cache;
    // Indexes repeat after twelve and negative ones share slot 0: 14 gives slot 2, and its hue is
    // 2 * 30 = 60.
    const std::size_t slot = static_cast<std::size_t>(imageIndex < 0 ? 0 : imageIndex % 12);
    // A null entry means this hue has not been drawn yet; each slot is filled when first asked
    // for.
    if (cache[slot].isNull()) {
        QPixmap pixmap = Blank();
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = QColor::fromHsv(static_cast<int>(slot) * 30, 150, 215);
        painter.setPen(QPen(color.darker(160), 1));
        painter.setBrush(color);
        QPainterPath folder;
        folder.moveTo(1.5, 4);
        folder.lineTo(6, 4);
        folder.lineTo(7.5, 5.5);
        folder.lineTo(14.5, 5.5);
        folder.lineTo(14.5, 13.5);
        folder.lineTo(1.5, 13.5);
        folder.closeSubpath();
        painter.drawPath(folder);
        cache[slot] = pixmap;
    }
    // Returned by value, which is cheap because QPixmap shares its pixels between copies.
    return cache[slot];
}

const QPixmap& TaskGridPictures::FilterDropDown() {
    static const QPixmap picture = [] {
        EnsureResources();
        // Asked for at 12 by 12, independent of kSize.
        return QIcon(QStringLiteral(":/icons/grid/filter-drop-down.svg")).pixmap(12, 12);
    }();
    return picture;
}

} // namespace listora
