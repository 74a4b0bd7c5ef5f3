#pragma once

#include <vector>

namespace listora {

class ITMTask;

class TaskGridViewModel;

// Where each row of the grid lies vertically. Rows are one height unless note previews are shown; then a
// task row with a note grows by its preview lines and the row tops are kept as running sums.
class TaskGridRows {
public:
    struct Options {
        int rowHeight = 20;
        int lineHeight = 14;
        bool preview = false;
        // A plain-text preview shows the whole note; the rich-text one a few lines.
        bool plainPreview = true;
    };

    // The preview lines a task's note needs (0 for none).
    static int PreviewLines(const ITMTask* task, bool plainPreview);

    void Reset(const TaskGridViewModel& model, const Options& options);
    int RowCount() const { return m_count; }
    int TotalHeight() const;
    int RowTop(int row) const;
    int RowHeight(int row) const;
    // Height of the cells part (without the preview).
    int CellHeight() const { return m_options.rowHeight; }
    // The row at y (0 = top of the first row), -1 below the last.
    int RowAt(int y) const;
    const Options& GetOptions() const { return m_options; }

private:
    Options m_options;
    int m_count = 0;
    std::vector<int> m_tops; // empty when every row has the same height
};

} // namespace listora
