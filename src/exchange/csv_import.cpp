/*
 * Fills the task model from a CSV stream while the parser reads it. Import opens an update batch
 * of the kernel and calls Run, whose parser calls back RecordStarted and FieldRead on this object.
 * The first record gives the columns; each later one makes a new task at once, and Assign stores
 * its fields one by one. When the id names another task already in the manager, the new task is
 * deleted and the following fields go to that one. A record is closed, and the manager told, when
 * the next begins or when Import ends.
 */
#include "exchange/csv_import.h"

#include "core/clock.h"
#include "core/guid.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/task_types.h"
#include "exchange/csv_values.h"
#include "model/task_note.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace listora {

using listora::CsvColumn;

namespace {

constexpr std::string_view kTrue = "True";

// Position of the text among the texts of the first count values; fallback when none matches.
template <class Enum, class TextOf> Enum EnumOfText(std::string_view text, int count, TextOf textOf, Enum fallback) {
    // Relies on the enum's values running from 0 without gaps, as each index is cast to a value.
    for (int i = 0; i < count; ++i) {
        if (textOf(static_cast<Enum>(i)) == text) {
            return static_cast<Enum>(i);
        }
    }
    return fallback;
}

// The first category other than the root with the name, in id order.
ITMCategory* FindNamedCategory(const ITMCategoryManager& categories, const std::string& name) {
    const std::int32_t count = categories.GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        ITMCategory* category = categories.GetByIndex(i);
        if (!category->IsRoot() && category->GetName() == name) {
            return category;
        }
    }
    return nullptr;
}

} // namespace

TCSVImport::TCSVImport(listora::Stream* stream, ITMTaskManager* taskManager, const listora::ModelContext& context)
    : m_stream(stream), m_taskManager(taskManager), m_context(context) {}

bool TCSVImport::Import() {
    if (m_stream == nullptr || m_taskManager == nullptr) {
        return false;
    }
    ITMKernel& kernel = m_taskManager->GetKernel();
    bool result = false;
    // Each step has its own try block, so that a failure in one does not keep the next from
    // running: after a parse error the open record is still finished and the batch still ended.
    try {
        kernel.BeginUpdate();
        result = Run();
    } catch (const std::exception&) {
        result = false;
    }
    try {
        // No further RecordStarted follows the last record, so it is closed here.
        FinishRecord();
    } catch (const std::exception&) {
        result = false;
    }
    try {
        kernel.EndUpdate();
    } catch (const std::exception&) {
        result = false;
    }
    return result;
}

bool TCSVImport::Run() {
    m_headerRead = false;
    // A null m_task is what makes FieldRead take a field as a column name, so it must be null when
    // the header is read.
    m_task = nullptr;
    m_createdTask = nullptr;
    m_columns.clear();
    m_recordNumber = 0;
    m_parser.SetStream(m_stream);
    m_parser.SetCallback(this);
    m_parser.Parse();
    // An input that stops early does not make Parse throw; the state the parser is left in tells
    // how it ended.
    switch (m_parser.GetStateIndex()) {
    case listora::kCsvWaitDelimetr:
        // The closing quote of the last field came, only the line end is missing: the field is whole.
        FieldRead(m_parser.GetFieldText());
        return true;
    case listora::kCsvWaitEndField:
        // An unterminated quote swallowed the rest of the input.
        return false;
    default:
        return true;
    }
}

void TCSVImport::RecordStarted() {
    if (!m_headerRead) {
        m_task = nullptr;
        m_columns.clear();
        m_headerRead = true;
        return;
    }
    // Has to come first, while m_task and m_reminderSet still describe the previous record. For
    // the first task record m_task is null and nothing happens.
    FinishRecord();
    ++m_recordNumber;
    if (m_progress) {
        m_progress(m_recordNumber);
    }
    // The task is made before its id is known; AssignId later gives it that id or replaces it with
    // the existing task.
    m_task = m_taskManager->CreateTask();
    m_createdTask = m_task;
    m_fieldIndex = 0;
    m_reminderSet = false;
}

void TCSVImport::FieldRead(std::string_view text) {
    if (m_task == nullptr) {
        m_columns.push_back(listora::CsvColumnOfHeader(text));
        return;
    }
    // A record may have fewer fields than the header; the columns it does not reach leave the task
    // as it is.
    if (m_fieldIndex >= m_columns.size()) {
        throw std::runtime_error("Record " + std::to_string(m_recordNumber) + " has more fields than the header");
    }
    Assign(m_columns[m_fieldIndex], text);
    ++m_fieldIndex;
}

void TCSVImport::FinishRecord() {
    ITMTask* task = m_task;
    // Cleared before any call that can throw, so that the closing FinishRecord in Import does not
    // handle the same task twice.
    m_task = nullptr;
    if (task == nullptr) {
        return;
    }
    if (m_reminderSet && task->GetIsReminder()) {
        // Arms the reminder the record switched on; the record's own modification date stays.
        const listora::DateTime modified = task->GetDateModified();
        task->RecomputeReminder();
        task->SetDateModified(modified);
    }
    // AssignId clears m_createdTask when it switches to an existing task, so equality here means
    // the record's own new task.
    if (task == m_createdTask) {
        m_taskManager->NotifyTaskAdded(task);
    } else {
        m_taskManager->NotifyTaskChanged(task);
    }
    m_createdTask = nullptr;
}

listora::DateTime TCSVImport::Now() const {
    if (m_context.clock != nullptr) {
        return m_context.clock->Now();
    }
    return listora::SystemClock().Now();
}

// A file imported without the check still gives only values a task can hold.
listora::DateTime TCSVImport::DurationOf(std::string_view text) const {
    // Text that is not a number gives 0, and so does a negative one such as -2; anything above
    // kLongestTaskDuration becomes that limit.
    const double days = listora::ParseCsvNumber(text, m_context.locale.decimalSeparator).value_or(0.0);
    return std::clamp(days, 0.0, listora::kLongestTaskDuration);
}

listora::DateTime TCSVImport::DateOr(std::string_view text) const {
    const std::optional<listora::DateTime> parsed = listora::ParseCsvDateTime(text);
    return parsed ? *parsed : Now();
}

void TCSVImport::Assign(CsvColumn column, std::string_view value) {
    ITMTask& task = *m_task;
    switch (column) {
    case CsvColumn::Id:
        AssignId(value);
        break;
    case CsvColumn::Name:
        task.SetName(std::string(value));
        break;
    case CsvColumn::Priority:
        task.SetPriority(EnumOfText(value, listora::kPriorityCount, listora::PriorityText, tpNormal));
        break;
    case CsvColumn::DueDate:
        // The date is set either way; the flag alone tells whether the task has a due date.
        task.SetIsDueDate(!value.empty());
        task.SetDueDate(DateOr(value));
        break;
    case CsvColumn::EstimatedTime:
        task.SetEstimatedTime(DurationOf(value));
        break;
    case CsvColumn::ActualTime:
        task.SetActualTime(DurationOf(value));
        break;
    case CsvColumn::Done:
        // Only the exact text the export writes counts as done; "true" or "1" gives false.
        task.SetDone(value == kTrue);
        break;
    case CsvColumn::Category:
        AssignCategory(value);
        break;
    case CsvColumn::ReminderDateTime:
        // Remembered until FinishRecord, which arms the reminder once all fields of the record are
        // in, so the order of the reminder columns does not matter.
        m_reminderSet = !value.empty();
        if (m_reminderSet) {
            const listora::DateTime moment = DateOr(value);
            task.SetIsReminder(true);
            task.SetReminderDate(listora::DatePart(moment));
            task.SetReminderTime(listora::TimePart(moment));
        } else {
            task.SetIsReminder(false);
        }
        break;
    case CsvColumn::ReminderFile:
        task.SetReminderFile(std::string(value));
        break;
    case CsvColumn::Complete:
        // Text that is not a whole number gives 0, and so does -5; a value above kMostComplete
        // becomes that limit.
        task.SetComplete(std::clamp(listora::ParseCsvInteger(value).value_or(0), 0, listora::kMostComplete));
        break;
    case CsvColumn::Status:
        task.SetStatus(EnumOfText(value, listora::kStatusCount, listora::StatusText, tsCreated));
        break;
    case CsvColumn::ReminderMsgBox:
        task.SetReminderMsgBox(value == kTrue);
        break;
    case CsvColumn::LinkFile:
        task.SetURL(std::string(value));
        break;
    case CsvColumn::Note:
        task.SetNote(listora::NoteLines(value));
        break;
    case CsvColumn::NoteRtf:
        task.SetNoteRTF(listora::NoteLines(value));
        break;
    case CsvColumn::DateCreated:
        task.SetDateCreated(DateOr(value));
        break;
    case CsvColumn::DateOpened:
        task.SetDateOpened(DateOr(value));
        break;
    case CsvColumn::DateModified:
        task.SetDateModified(DateOr(value));
        break;
    case CsvColumn::DateCompleted:
        task.SetDateCompleted(DateOr(value));
        break;
    // Days left is a column the header may name, but its value is read past and not stored.
    case CsvColumn::DaysLeft:
    case CsvColumn::Ignored:
        break;
    }
}

void TCSVImport::AssignId(std::string_view value) {
    // Ids are compared in their one stored form, so a lower-case copy of an id updates that task
    // instead of making a second task with the same id.
    const std::optional<listora::Guid> guid = listora::Guid::Parse(value);
    // Text that does not parse as a GUID is looked up and stored just as it stands.
    const std::string id = guid ? guid->ToString() : std::string(value);
    ITMTask* found = m_taskManager->FindById(id);
    if (found == m_task) {
        return;
    }
    if (found != nullptr) {
        // Null when an earlier id field of the same record has already made the switch; there is
        // then no new task to delete.
        if (m_createdTask != nullptr) {
            ITMTask* created = m_createdTask;
            m_createdTask = nullptr;
            // Deletion goes by index. The new task is looked for at the end of the list first,
            // which saves a search; if another task is there, its id gives the index.
            std::int32_t index = m_taskManager->GetCount() - 1;
            if (index < 0 || m_taskManager->GetTask(index) != created) {
                index = m_taskManager->IndexOfId(created->GetId());
            }
            m_taskManager->DeleteTask(index, false);
        }
        // Only fields after the id reach the found task; values read before it went to the deleted
        // one. The export writes the id first.
        m_task = found;
    } else if (m_task == m_createdTask) {
        // Only the record's own new task takes the id; an existing task chosen by an earlier id
        // field keeps its own.
        m_task->SetId(id);
    }
}

// A category the task already has wins over the file, so updating an existing task does not move
// it to another category.
void TCSVImport::AssignCategory(std::string_view value) {
    // An empty name is a task without category, not a category without a name.
    if (m_task->GetCategory() != nullptr || value.empty()) {
        return;
    }
    ITMCategoryManager* categories = m_taskManager->GetKernel().GetCategoryManager();
    const std::string name(value);
    bool created = false;
    ITMCategory* category = categories->FindOrCreateByName(name, created);
    if (category->IsRoot()) {
        // The hidden root holds no tasks: a category the user called by the root's name is meant.
        category = FindNamedCategory(*categories, name);
        // Worked out again because it picks the notification below: a child found by name counts
        // as changed, one made here as added.
        created = category == nullptr;
        if (created) {
            category = categories->GetRoot()->AddChild();
            category->SetName(name);
        }
    }
    // Done before the notification, so that whoever handles it finds the task already in its
    // category.
    m_task->SetCategory(category);
    if (created) {
        categories->NotifyCategoryAdded(category);
    } else {
        categories->NotifyCategoryChanged(category);
    }
}

} // namespace listora
