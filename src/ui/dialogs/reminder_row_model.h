#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// The rows of the reminder window, (task id, task name) in the order they were added, as one list
// model. Tens of thousands of reminders may be due at once, so the rows are kept compactly: the bytes of
// all ids and names in one buffer, and no text of a row is made until the view asks for it.
//
// Appended rows are held until ShowAppended, so that a burst of them reaches the view in one insertion.
class TReminderRowModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit TReminderRowModel(QObject* parent = nullptr);

    void Append(std::string_view id, std::string_view name);
    // Tells the view of the rows appended since the last call.
    void ShowAppended();
    // Shows the appended rows first.
    void Remove(int row);
    void Clear();

    // Every row, those not yet shown included.
    int Count() const { return static_cast<int>(m_rows.size()); }
    // Empty for a row that does not exist.
    std::string_view Id(int row) const;
    std::string_view Name(int row) const;
    // The first row with the id, letter case ignored; -1 when there is none.
    int Find(std::string_view id) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        std::size_t offset;
        std::uint32_t idSize;
        std::uint32_t nameSize;
    };

    // Drops the bytes of removed rows once they are most of the buffer.
    void Compact();

    std::vector<Row> m_rows;
    std::string m_text;
    std::size_t m_unusedBytes = 0;
    // Rows the view knows of: the first m_shown of m_rows.
    int m_shown = 0;
};

} // namespace listora
