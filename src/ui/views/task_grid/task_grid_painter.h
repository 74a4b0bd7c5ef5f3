#pragma once

#include "ui/models/task_columns.h"
#include "ui/views/task_grid/rich_preview_cache.h"

#include <QFont>
#include <QPalette>
#include <QRect>

#include <vector>

class QPainter;
class QStyle;
class QWidget;

namespace listora {

class TaskGridViewModel;

// A visible column as the header places it, in view coordinates.
struct TaskGridColumnPlace {
    const TaskColumnDesign* design = nullptr;
    int position = -1; // in the view model's column order
    int x = 0;
    int width = 0;
    Qt::Alignment alignment = {}; // none: the shape's own
};

// How rows are drawn besides their data.
struct TaskGridRowState {
    bool selected = false;
    bool focused = false;
    bool hasFocus = false; // the grid has the keyboard focus
    bool alternate = false;
};

// Draws the rows of the task grid: the cells of every column shape, group rows and note previews.
class TaskGridPainter {
public:
    struct Options {
        bool crossOutDone = false;
        bool showPreview = false;
        bool plainPreview = true;
        bool groupSummaries = true;
        int cellHeight = 20;
    };

    TaskGridPainter(const TaskGridViewModel& model, const QWidget& widget);
    void SetOptions(const Options& options) { m_options = options; }
    const Options& GetOptions() const { return m_options; }

    void PaintTaskRow(QPainter& painter, const QRect& rowRect, int record,
                      const std::vector<TaskGridColumnPlace>& columns, const TaskGridRowState& state) const;
    void PaintGroupRow(QPainter& painter, const QRect& rowRect, int row,
                       const std::vector<TaskGridColumnPlace>& columns, const TaskGridRowState& state) const;
    // The area of a cell's check box (Done) and of a group row's expand arrow, for hit tests.
    static QRect CheckBoxRect(const QRect& cell);
    QRect ExpanderRect(const QRect& rowRect, int level) const;
    static constexpr int kGroupIndent = 18;
    // The note as its preview shows it, as far as its first limit characters.
    static constexpr qsizetype kPreviewCharacters = 8192;
    QString PreviewText(int record, qsizetype limit = kPreviewCharacters) const;

private:
    void PaintCell(QPainter& painter, const QRect& cell, int record, const TaskGridColumnPlace& place,
                   const QFont& font, const QColor& text, bool selected) const;
    void PaintPictureText(QPainter& painter, const QRect& cell, const QPixmap& picture, const QString& text) const;

    // Draws the rich reading of the record's RTF note into the area; false when the note has none.
    bool PaintRichPreview(QPainter& painter, const QRect& area, int record, const QColor& color) const;

    const TaskGridViewModel& m_model;
    const QWidget& m_widget;
    Options m_options;
    mutable RichPreviewCache m_richPreviews;
};

} // namespace listora
