#pragma once

// The task grid's row source: record i is the task at index i of the task manager's list; one column per
// TaskColumns() entry. Values as the grid's columns show them.

#include "ui/models/task_columns.h"

#include <QAbstractTableModel>
#include <QVariant>

#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

class ITMTask;
class ITMTaskManager;

class Clock;

// A cell's value without allocation, for sorting and grouping. Text points into the task (valid until the
// task changes); Number carries booleans, enumerations, day numbers and durations alike.
struct TaskCellKey {
    enum class Kind : std::uint8_t { Empty, Number, Text };
    Kind kind = Kind::Empty;
    double number = 0;
    std::string_view text;
};

class TTMTaskDataSource final : public QAbstractTableModel {
    Q_OBJECT

public:
    // clock: "now" and "today" of Days Left and Time Left.
    TTMTaskDataSource(ITMTaskManager& tasks, const Clock& clock, QObject* parent = nullptr);
    ~TTMTaskDataSource() override;

    ITMTaskManager& TaskManager() const { return m_tasks; }
    const Clock& GetClock() const { return m_clock; }

    // The task manager's task count.
    int RecordCount() const;
    // None outside 0 .. count - 1.
    ITMTask* Task(int record) const;
    // The record of a task, -1 when the task manager does not list it.
    int RecordOfTask(const ITMTask* task) const;

    // The typed value of the column table (null when empty, for a record out of range and for ids without
    // value): texts as display QStrings, date-times and durations as double day numbers, small numbers as
    // int, Done and Has Reminder as bool, Category as the category's id text.
    QVariant Value(int record, ColumnId id) const;
    // The same value for sorting, without allocating. Category gives the category id text.
    TaskCellKey Key(int record, ColumnId id) const;
    // The task's id text; empty out of range.
    std::string RecordId(int record) const;
    // Only Done is written (the task's SetDone); every write sets the modified flag. False when nothing
    // was written.
    bool SetValue(int record, ColumnId id, const QVariant& value);

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // Note (id 2): the plain note without trailing blanks when on, else the rich-text markup.
    void SetNoteAsPlainText(bool plain) { m_noteAsPlainText = plain; }
    bool NoteAsPlainText() const { return m_noteAsPlainText; }

    // Every row and value may have changed: resets the Qt model.
    void DataChanged();

    // QAbstractTableModel: a row per record, a column per TaskColumns() entry; DisplayRole/EditRole give
    // Value, CheckStateRole the Done box; only the Done column is editable.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Rebuilds the task's resource and department texts when they are marked dirty.
    void RefreshAssignments(ITMTask* task) const;

    ITMTaskManager& m_tasks;
    const Clock& m_clock;
    bool m_modified = false;
    bool m_noteAsPlainText = true;
};

} // namespace listora
