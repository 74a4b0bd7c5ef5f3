#pragma once

#include "core/model_context.h"
#include "exchange/csv_callback.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_parser.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace listora {

class ITMTask;
class ITMTaskManager;

class Stream;

// Reads a task CSV file: the first record names the columns, every further record makes a task,
// or changes the existing task its "id" names. Columns are matched by their exact header names;
// unknown ones are skipped.
class TCSVImport final : public ICSVCallback {
public:
    // Neither the stream nor the manager is owned; the context gives the time that stands in for an
    // unreadable date and the user's decimal separator.
    TCSVImport(listora::Stream* stream, ITMTaskManager* taskManager, const listora::ModelContext& context);

    // Reads the whole stream inside one update batch of the manager's kernel. False without a
    // stream or manager, when an error stopped the import (the tasks made until then stay), or when
    // the input ended inside an unterminated quoted field. Never throws.
    bool Import();
    // Told the number of each task record as it begins.
    void SetProgress(std::function<void(std::size_t record)> progress) { m_progress = std::move(progress); }

    void FieldRead(std::string_view text) override;
    void RecordStarted() override;

private:
    bool Run();
    void Assign(listora::CsvColumn column, std::string_view value);
    void AssignId(std::string_view value);
    void AssignCategory(std::string_view value);
    // Tells the manager about the task the record filled.
    void FinishRecord();
    listora::DateTime Now() const;
    listora::DateTime DurationOf(std::string_view text) const;
    listora::DateTime DateOr(std::string_view text) const;

    listora::Stream* m_stream;
    ITMTaskManager* m_taskManager;
    const listora::ModelContext& m_context;
    TCSVParser m_parser;
    std::vector<listora::CsvColumn> m_columns;
    // The task the current record fills, and the one created for it while it still exists.
    ITMTask* m_task = nullptr;
    ITMTask* m_createdTask = nullptr;
    std::size_t m_fieldIndex = 0;
    bool m_headerRead = false;
    bool m_reminderSet = false;
    std::size_t m_recordNumber = 0;
    std::function<void(std::size_t)> m_progress;
};

} // namespace listora
