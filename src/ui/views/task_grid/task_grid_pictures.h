#pragma once

#include <QPixmap>

#include <cstdint>

class QPainter;
class QRect;

namespace listora {

// The small pictures of the task grid's cells, drawn once per size and kept.
class TaskGridPictures {
public:
    static constexpr int kSize = 16;

    // The Info cell: a glyph per indicator bit (note, reminder, recurring, link), side by side from the left.
    static void PaintState(QPainter& painter, const QRect& cell, std::uint8_t indicators);
    // Width the four glyphs take.
    static int StateWidth();
    // 0 "Lowest" .. 5 "Urgent"; a null picture for a value outside (a damaged file).
    static const QPixmap& Priority(int priority);
    // 0 "Created" .. 5 "Ok".
    static const QPixmap& Status(int status);
    // A category's picture by its picture index (any number gives a picture).
    static QPixmap Category(int imageIndex);
    // The small arrow of a header's filter drop-down.
    static const QPixmap& FilterDropDown();
};

} // namespace listora
