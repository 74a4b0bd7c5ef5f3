#pragma once

#include <QHeaderView>

#include <functional>

namespace listora {

class TaskGridViewModel;

// The task grid's column header: captions with the sort order of every sorted column, the filter
// drop-down button of the columns that have one, and columns dragged by their caption (onto another
// place of the header to move them, onto the group-by box to group by them). Logical sections are the
// columns' indexes in TaskColumns(); visual order follows the view model.
class TaskGridHeader final : public QHeaderView {
    Q_OBJECT

public:
    // What a dragged column header carries: the column's index in TaskColumns().
    static const char* const kColumnMimeType;

    TaskGridHeader(const TaskGridViewModel& model, QWidget* parent);

    // The area of a section's filter drop-down button, in header coordinates (empty when it has none).
    QRect FilterButtonRect(int logical) const;
    // The width the caption, sort arrow and drop-down need.
    int CaptionWidth(int logical) const { return sectionSizeFromContents(logical).width(); }
    // The keys held at the last click (Shift adds a sort column).
    Qt::KeyboardModifiers ClickModifiers() const { return m_clickModifiers; }
    // The section the keyboard is on while the header has the focus: Left and Right move it, Space and
    // Enter click it, Shift+F10 and the Menu key open its column menu. -1 before the first visible one.
    int CurrentSection() const { return m_current; }

Q_SIGNALS:
    void filterDropDownRequested(int logical, const QPoint& globalPos);
    // A column was dropped on the header before the section now at visual index `to` (count: at the end).
    void columnDropped(int logical, int to);
    // The keyboard came to the header or moved to another section (logical index).
    void currentSectionChanged(int logical);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    QSize sectionSizeFromContents(int logical) const override;

private:
    bool OnHandle(const QPoint& pos) const;
    int DropIndex(const QPoint& pos) const;
    // The visible section `step` places from the current one in view order (the first for none).
    int StepSection(int step) const;

    const TaskGridViewModel& m_model;
    int m_pressed = -1;
    Qt::KeyboardModifiers m_clickModifiers;
    QPoint m_pressPos;
    int m_current = -1;
};

} // namespace listora
