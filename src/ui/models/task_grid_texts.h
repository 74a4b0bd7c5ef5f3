#pragma once

#include "core/locale_formats.h"
#include "exchange/grid_snapshot.h"
#include "ui/models/task_columns.h"

#include <QString>

namespace listora {

class TTMTaskDataSource;

// The view options the model's texts depend on.
struct TaskGridTextOptions {
    int roundEA = 0; // duration form of Estimated and Actual Time
    bool noteAsPlainText = true;
};

// The task grid's texts of one record: its cells as they show, its value in a group row, its cell in a
// snapshot, after the text options and the date and time formats.
class TaskGridTexts {
public:
    explicit TaskGridTexts(TTMTaskDataSource& source);

    void SetOptions(const TaskGridTextOptions& options) { m_options = options; }
    const TaskGridTextOptions& Options() const { return m_options; }
    void SetLocaleFormats(const LocaleFormats& formats) { m_locale = formats; }

    QString DisplayText(int record, ColumnId id) const;
    // The record's value as its group row names it (a date without its time, a category by its path).
    QString GroupValueText(int designIndex, int record) const;
    GridSnapshotCell SnapshotCell(int record, ColumnId id) const;
    QString DateText(double value, bool withTime) const;
    bool IsOverdue(int record) const;
    bool IsDone(int record) const;

private:
    TTMTaskDataSource& m_source;
    TaskGridTextOptions m_options;
    LocaleFormats m_locale;
};

} // namespace listora
