/*
 * Stores the ids and names of all rows end to end in one string, with a small record per row
 * telling where its bytes start, and serves them to a list view. Append only stores; the view
 * hears of new rows when ShowAppended announces them, and rowCount and data go by m_shown until
 * then. Removing a row leaves its bytes in the buffer until Compact rewrites it. Id and Name
 * return views into that buffer, so a view must not be kept across Append, Remove or Clear.
 */
#include "ui/dialogs/reminder_row_model.h"

#include "scheduling/reminder_task_lookup.h"
#include "ui/platform/display_text.h"

namespace listora {

TReminderRowModel::TReminderRowModel(QObject* parent) : QAbstractListModel(parent) {}

void TReminderRowModel::Append(std::string_view id, std::string_view name) {
    // The record takes the buffer's size as its offset, so it is made before the bytes are added.
    // With 10 bytes stored, an id of 4 starts at 10 and its name at 14.
    m_rows.push_back(
        Row{m_text.size(), static_cast<std::uint32_t>(id.size()), static_cast<std::uint32_t>(name.size())});
    m_text.append(id);
    m_text.append(name);
}

void TReminderRowModel::ShowAppended() {
    if (m_shown == Count()) {
        return;
    }
    beginInsertRows(QModelIndex(), m_shown, Count() - 1);
    m_shown = Count();
    endInsertRows();
}

void TReminderRowModel::Remove(int row) {
    if (row < 0 || row >= Count()) {
        return;
    }
    // The view must know of the row before it can be told of its removal, and row may be one still
    // waiting.
    ShowAppended();
    beginRemoveRows(QModelIndex(), row, row);
    const Row& removed = m_rows[static_cast<std::size_t>(row)];
    m_unusedBytes += removed.idSize + removed.nameSize;
    m_rows.erase(m_rows.begin() + row);
    m_shown = Count();
    endRemoveRows();
    Compact();
}

void TReminderRowModel::Clear() {
    beginResetModel();
    // Release the memory too: the window keeps no trace of a burst once it is closed.
    std::vector<Row>().swap(m_rows);
    std::string().swap(m_text);
    m_unusedBytes = 0;
    m_shown = 0;
    endResetModel();
}

std::string_view TReminderRowModel::Id(int row) const {
    if (row < 0 || row >= Count()) {
        return {};
    }
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return std::string_view(m_text).substr(r.offset, r.idSize);
}

std::string_view TReminderRowModel::Name(int row) const {
    if (row < 0 || row >= Count()) {
        return {};
    }
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return std::string_view(m_text).substr(r.offset + r.idSize, r.nameSize);
}

int TReminderRowModel::Find(std::string_view id) const {
    for (int row = 0; row < Count(); ++row) {
        if (SameTaskId(Id(row), id)) {
            return row;
        }
    }
    return -1;
}

int TReminderRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shown;
}

QVariant TReminderRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shown || role != Qt::DisplayRole) {
        return {};
    }
    return ToDisplayText(Name(index.row()));
}

void TReminderRowModel::Compact() {
    // A buffer of 10000 bytes is rewritten once 5000 are unused; below 4096 unused bytes it is
    // left alone, however small.
    if (m_unusedBytes < 4096 || m_unusedBytes < m_text.size() / 2) {
        return;
    }
    std::string text;
    text.reserve(m_text.size() - m_unusedBytes);
    for (Row& row : m_rows) {
        const std::size_t offset = text.size();
        text.append(m_text, row.offset, row.idSize + row.nameSize);
        row.offset = offset;
    }
    m_text = std::move(text);
    m_unusedBytes = 0;
}

} // namespace listora
