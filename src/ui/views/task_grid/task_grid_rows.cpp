/*
 * Works out where grid rows lie vertically. Reset must run after the model's rows or the options
 * change, since the other methods read only what it stored. Without previews positions are plain
 * multiplication; with them they come from running sums.
 */
#include "ui/views/task_grid/task_grid_rows.h"

#include "core/itm_task.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_view_model.h"

#include <algorithm>
#include <string_view>

namespace listora {

namespace {
// A note of thousands of lines does not make a row taller than a few screens.
constexpr int kMaxPlainLines = 60;
constexpr int kMaxRichLines = 3;
} // namespace

int TaskGridRows::PreviewLines(const ITMTask* task, bool plainPreview) {
    if (task == nullptr) {
        return 0;
    }
    std::string_view text = task->GetNoteText();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // A note with formatted text but no plain text still gets one line in the rich preview.
    if (text.empty()) {
        return task->GetNoteRTFText().empty() || plainPreview ? 0 : 1;
    }
    const int limit = plainPreview ? kMaxPlainLines : kMaxRichLines;
    int lines = 1;
    for (const char c : text) {
        // Stops counting at the limit: ten lines in a rich preview end at the second line break,
        // with 3.
        if (c == '\n' && ++lines >= limit) {
            break;
        }
    }
    return lines;
}

void TaskGridRows::Reset(const TaskGridViewModel& model, const Options& options) {
    m_options = options;
    m_options.rowHeight = std::max(8, m_options.rowHeight);
    m_count = model.RowCount();
    m_tops.clear();
    if (!options.preview) {
        return;
    }
    // One entry more than there are rows, the last being the total height. With rows of 20, lines
    // of 14 and a group row, a two-line task and a bare task, the tops are 0, 20, 68, 88.
    m_tops.resize(static_cast<std::size_t>(m_count) + 1);
    int top = 0;
    for (int row = 0; row < m_count; ++row) {
        m_tops[static_cast<std::size_t>(row)] = top;
        top += m_options.rowHeight;
        const int record = model.RecordOfRow(row);
        if (record >= 0) {
            top += PreviewLines(model.Source().Task(record), options.plainPreview) * m_options.lineHeight;
        }
    }
    m_tops[static_cast<std::size_t>(m_count)] = top;
}

int TaskGridRows::TotalHeight() const {
    return m_tops.empty() ? m_count * m_options.rowHeight : m_tops.back();
}

int TaskGridRows::RowTop(int row) const {
    if (m_tops.empty()) {
        return row * m_options.rowHeight;
    }
    return m_tops[static_cast<std::size_t>(std::clamp(row, 0, m_count))];
}

int TaskGridRows::RowHeight(int row) const {
    if (m_tops.empty()) {
        return m_options.rowHeight;
    }
    return RowTop(row + 1) - RowTop(row);
}

int TaskGridRows::RowAt(int y) const {
    if (y < 0 || y >= TotalHeight()) {
        return -1;
    }
    if (m_tops.empty()) {
        return y / m_options.rowHeight;
    }
    // Finds the first top beyond y and steps back one: with tops 0, 20, 68, 88, y 67 gives row 1
    // and y 68 row 2.
    const auto found = std::upper_bound(m_tops.begin(), m_tops.end() - 1, y);
    return static_cast<int>(found - m_tops.begin()) - 1;
}

} // namespace listora
