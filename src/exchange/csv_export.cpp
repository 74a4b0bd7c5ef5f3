/*
 * Turns tasks into CSV records and writes them to a stream one record at a time. Both Execute
 * overloads go through Write, which puts out the header and then the tasks, taken from the given
 * list or from the manager. Each record is built up in m_record, which WriteRecord sends and
 * empties. The order of the fields in WriteTask has to match kCsvColumnHeaders, because nothing
 * else ties a value to its column name.
 */
#include "exchange/csv_export.h"

#include "core/atomic_file.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_text.h"
#include "exchange/csv_values.h"
#include "model/task_note.h"
#include "io/file_stream.h"
#include "io/stream.h"

#include <exception>

namespace listora {

using listora::AppendCSVField;

namespace {

constexpr char kRecordEnd = '\r';

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

// Date and time of day as one moment, the way a reminder combines them.
listora::DateTime Combine(listora::DateTime date, listora::DateTime time) {
    // On a negative day the time of day counts away from zero, so it is subtracted: day -2 at
    // 06:00 is -2.25. Adding would give -1.75, which is day -1 at 18:00.
    const listora::DateTime day = listora::DatePart(date);
    const listora::DateTime timeOfDay = listora::TimePart(time);
    return day < 0 ? day - timeOfDay : day + timeOfDay;
}

} // namespace

TCSVExport::TCSVExport(ITMTaskManager* taskManager, listora::Stream* stream, const listora::ModelContext& context)
    : m_taskManager(taskManager), m_stream(stream), m_context(context) {}

bool TCSVExport::Execute() {
    return Write(nullptr);
}

bool TCSVExport::Execute(const std::vector<ITMTask*>& tasks) {
    return Write(&tasks);
}

bool TCSVExport::Write(const std::vector<ITMTask*>* tasks) {
    // A given list is refused without a manager too, although its tasks are then written without
    // asking the manager.
    if (m_taskManager == nullptr || m_stream == nullptr) {
        return false;
    }
    WriteHeader();
    if (tasks != nullptr) {
        for (const ITMTask* task : *tasks) {
            if (task != nullptr) {
                WriteTask(*task);
            }
        }
    } else {
        const std::int32_t count = m_taskManager->GetCount();
        for (std::int32_t i = 0; i < count; ++i) {
            WriteTask(*m_taskManager->GetTask(i));
        }
    }
    // Records may still sit in the stream's buffer; flushing here lets a write error surface
    // before the caller commits the file.
    m_stream->Flush();
    return true;
}

void TCSVExport::WriteRecord() {
    m_record.push_back(kRecordEnd);
    m_stream->Write(m_record.data(), m_record.size());
    m_record.clear();
}

void TCSVExport::WriteHeader() {
    for (std::size_t i = 0; i < listora::kCsvColumnHeaders.size(); ++i) {
        AppendCSVField(m_record, listora::kCsvColumnHeaders[i], i + 1 == listora::kCsvColumnHeaders.size());
    }
    WriteRecord();
}

void TCSVExport::WriteTask(const ITMTask& task) {
    const char separator = m_context.locale.decimalSeparator;
    // One buffer serves several fields in turn; each text is appended to m_record before the next
    // one overwrites it.
    std::string value;
    auto field = [&](std::string_view text) { AppendCSVField(m_record, text, false); };
    auto dateField = [&](bool present, listora::DateTime moment) {
        value.clear();
        if (present) {
            listora::AppendCsvDateTime(value, moment);
        }
        field(value);
    };
    auto numberField = [&](double number) {
        value.clear();
        listora::AppendCsvNumber(value, number, separator);
        field(value);
    };

    field(task.GetId());
    field(task.GetName());
    field(task.GetPriorityText());
    dateField(task.GetIsDueDate(), task.GetDueDate());
    numberField(task.GetEstimatedTime());
    numberField(task.GetActualTime());
    field(BoolText(task.GetDone()));
    const ITMCategory* category = task.GetCategory();
    field(category != nullptr ? std::string_view(category->GetName()) : std::string_view());
    // Only a reminder of kind rmAt has a moment to write. For the others the date and file fields
    // stay empty, and the import takes the empty date as no reminder.
    const bool fixedReminder = task.GetIsReminder() && task.GetReminderKind() == rmAt;
    dateField(fixedReminder, Combine(task.GetReminderDate(), task.GetReminderTime()));
    field(fixedReminder ? std::string_view(task.GetReminderFile()) : std::string_view());
    value = std::to_string(task.GetComplete());
    field(value);
    field(task.GetDaysLeftText());
    field(task.GetStatusText());
    field(BoolText(task.GetReminderMsgBox()));
    field(task.GetURL());
    field(task.GetNoteText());
    field(task.GetNoteRTFText());
    dateField(true, task.GetDateCreated());
    dateField(true, task.GetDateOpened());
    dateField(true, task.GetDateModified());
    // Written out instead of using dateField, because the final field of the record has to pass
    // true to AppendCSVField.
    value.clear();
    listora::AppendCsvDateTime(value, task.GetDateCompleted());
    AppendCSVField(m_record, value, true);
    WriteRecord();
}

bool ExportTasksToFile(const std::vector<ITMTask*>& tasks, const std::string& path, const ModelContext& context) {
    // The first task is asked for its manager below, so it must not be null; null entries further
    // on are skipped by Write.
    if (tasks.empty() || path.empty() || tasks.front() == nullptr) {
        return false;
    }
    try {
        AtomicFile file(path, ExportFileOptions());
        FileStream stream(file.ReleaseDescriptor(), file.TemporaryPath(), FileMode::ReadWrite);
        TCSVExport exporter(tasks.front()->GetManager(), &stream, context);
        if (!exporter.Execute(tasks)) {
            return false;
        }
        file.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace listora
