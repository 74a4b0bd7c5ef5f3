#pragma once

#include "ui/models/task_columns.h"
#include "ui/views/task_grid/task_grid_painter.h"
#include "ui/views/task_grid/task_grid_scrolling.h"

#include <QAbstractScrollArea>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAbstractItemModel;
class QMimeData;

namespace listora {

class ITMTask;

class TaskGridFooter;
class TaskGridGroupBox;
class TaskGridHeader;
class TaskGridViewModel;
class TaskGridInput;
class TaskGridViewColumns;
class TaskGridViewInput;

// What the grid accepts dropped on a task row from elsewhere (resources from the assignment list). The
// grid's own rows are never dropped on it.
class TaskGridDropTarget {
public:
    virtual ~TaskGridDropTarget() = default;

    virtual bool TaskGridAcceptsDrop(const QMimeData& data, const QObject* source) const = 0;
    // The data was dropped on the task's row, which is focused by then.
    virtual void DroppedOnTask(const QMimeData& data, const QObject* source, ITMTask* task) = 0;
};

// The task grid: the view model's flat rows (group rows and task rows) drawn directly, only those in
// sight, under a header of movable, sizable, sortable columns, with the group-by box above and the
// summary footer below. Input is forwarded to the controller, which decides.
class TaskGridView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The MIME type of dragged rows: the tasks' id texts, one a line.
    static const char* const kTaskIdsMimeType;

    // A header's filter drop-down: its entries (text, value) for a column, and what choosing one does.
    using FilterEntries = std::function<std::vector<std::pair<QString, int>>(ColumnId)>;
    using FilterChoice = std::function<void(ColumnId, int value, const QString& text)>;

    explicit TaskGridView(TaskGridInput& controller, QWidget* parent = nullptr);
    ~TaskGridView() override;

    TaskGridInput& Controller() const { return m_controller; }
    TaskGridViewModel& Model() const;
    TaskGridHeader* Header() const { return m_header; }
    TaskGridGroupBox* GroupBox() const { return m_groupBox; }
    TaskGridFooter* Footer() const { return m_footer; }

    // --- View options.
    // 0: a height that suits the font.
    void SetRowHeight(int height);
    void SetCrossOutDone(bool on);
    // The note's preview line under each task row ("Show Notes").
    void SetShowNotes(bool show);
    bool ShowNotes() const { return m_painterOptions.showPreview; }
    // A record's note as its preview line shows it; empty while the previews are hidden.
    QString NotePreview(int record) const { return ShowNotes() ? m_painter.PreviewText(record) : QString(); }
    // Plain text: the preview shows the whole note; otherwise the rich-text note's first lines.
    void SetNoteAsPlainText(bool plain);
    void SetGroupBoxVisible(bool visible);
    bool GroupBoxVisible() const { return m_groupBoxVisible; }
    void SetFooterVisible(bool visible);
    bool FooterVisible() const { return m_footerVisible; }
    void SetGroupFootersVisible(bool visible);
    bool GroupFootersVisible() const { return m_painterOptions.groupSummaries; }
    // 0 restores the column's natural alignment.
    void SetColumnAlignment(int position, Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(int position) const;
    // Adds the column to the grouping (at its end) or takes it out.
    void GroupByColumn(int position, bool group);
    void BestFit(int position);
    void BestFitAll();
    void SetFilterHooks(FilterEntries entries, FilterChoice choose);
    // None: nothing may be dropped on the grid.
    void SetDropTarget(TaskGridDropTarget* target);
    bool HasFilterHooks() const;
    // The filter drop-down's entries for a column, "(All)" first.
    std::vector<std::pair<QString, int>> FilterEntriesOf(ColumnId id) const;
    void ChooseFilterEntry(ColumnId id, int value, const QString& text);
    // Whether the column (view model position) has a filter drop-down in its header.
    bool HasFilterDropDown(int position) const;
    // Opens the column's filter drop-down under its header; nothing for a column without one.
    void OpenFilterDropDown(int position);
    // Where a menu for the column opens when asked from the keyboard: under its header section.
    QPoint HeaderMenuPoint(int position) const;
    // What a click on the column's header does: sorts by it (flipping the direction when it is sorted
    // already); with `add` it joins the sorted columns.
    void SortByHeader(int position, bool add);

    // --- Places, in viewport coordinates (for the menus and for tests).
    std::vector<TaskGridColumnPlace> ColumnPlaces() const;
    QRect RowRect(int row) const;
    // The cell of a row and column; empty when the column is hidden.
    QRect CellRect(int row, ColumnId id) const;
    int RowAt(const QPoint& viewportPos) const;
    void ScrollToRow(int row);
    // The incremental search typed so far.
    const QString& SearchText() const;

Q_SIGNALS:
    // Enter, or a double click on a row: edit; a double click with no focused row: create.
    void editRequested();
    void newRequested();
    void contextMenuRequested(const QPoint& globalPos);
    void headerMenuRequested(int position, const QPoint& globalPos);
    // Ctrl+Shift+F10: the keyboard's way to the column header menus and filter drop-downs.
    void columnsMenuRequested(const QPoint& globalPos);
    void footerMenuRequested(int position, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SyncColumns();
    void RowsReset();
    void UpdateGeometries();
    void ApplyRowOptions();
    void FocusChanged();

    TaskGridInput& m_controller;
    QAbstractItemModel* m_headerModel = nullptr;
    TaskGridHeader* m_header = nullptr;
    TaskGridGroupBox* m_groupBox = nullptr;
    TaskGridFooter* m_footer = nullptr;
    TaskGridPainter m_painter;
    TaskGridPainter::Options m_painterOptions;
    std::unique_ptr<TaskGridScrolling> m_scrolling; // made with the header
    int m_rowHeightOption = 0;
    bool m_groupBoxVisible = true;
    bool m_footerVisible = true;
    bool m_frozen = false;
    std::unique_ptr<TaskGridViewColumns> m_columns; // made with the header, group box and footer
    std::unique_ptr<TaskGridViewInput> m_input;     // made with the scrolling
};

} // namespace listora
