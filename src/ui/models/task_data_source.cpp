/*
 * Presents the task manager's list as a Qt table model. Reads run from data() through Value() to
 * Key(), which fetches the raw value from the task; Value() then turns it into the QVariant type
 * the column shows. Sorting and grouping can call Key() directly and skip the QVariant. Writes run
 * from setData() to SetValue(), which accepts Done alone. No cell value is kept here, so after the
 * task list changes DataChanged() has to be called for attached views to read again.
 */
#include "ui/models/task_data_source.h"

#include "core/text_toolkit.h"
#include "core/clock.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "ui/platform/display_text.h"

#include <cmath>

namespace listora {

namespace {

// Shared by Time Left and Days Left, so both go empty together once a task is done or has no due
// date.
bool HasDueDateLeft(const ITMTask& task) {
    return task.GetIsDueDate() && !task.GetDone();
}

} // namespace

// Both references are kept, so the task manager and the clock must outlive this object.
TTMTaskDataSource::TTMTaskDataSource(ITMTaskManager& tasks, const Clock& clock, QObject* parent)
    : QAbstractTableModel(parent), m_tasks(tasks), m_clock(clock) {}

TTMTaskDataSource::~TTMTaskDataSource() = default;

int TTMTaskDataSource::RecordCount() const {
    return m_tasks.GetCount();
}

ITMTask* TTMTaskDataSource::Task(int record) const {
    if (record < 0 || record >= m_tasks.GetCount()) {
        return nullptr;
    }
    return m_tasks.GetTask(record);
}

int TTMTaskDataSource::RecordOfTask(const ITMTask* task) const {
    if (task == nullptr) {
        return -1;
    }
    // The id lookup alone is not enough, because a different task object may carry the same id.
    // Task() turns an index out of range into null, and as task is not null here, the comparison
    // then fails and gives -1.
    const int index = m_tasks.IndexOfId(task->GetId());
    return Task(index) == task ? index : -1;
}

void TTMTaskDataSource::RefreshAssignments(ITMTask* task) const {
    if (!task->GetAssignmentCacheDirty()) {
        return;
    }
    // The returned text is dropped; Key() reads both texts from the task afterwards. Without an
    // assignment manager the task keeps the texts it has.
    if (ITMAssignmentManager* assignments = m_tasks.GetKernel().GetAssignmentManager()) {
        assignments->GetAssignedResourcesText(task);
    }
}

TaskCellKey TTMTaskDataSource::Key(int record, ColumnId id) const {
    ITMTask* task = Task(record);
    TaskCellKey key;
    if (task == nullptr) {
        return key;
    }
    // A value that is not a number (only damaged data holds one) reads as empty, so it can be ordered.
    auto number = [&key](double value) {
        if (!std::isfinite(value)) {
            return;
        }
        key.kind = TaskCellKey::Kind::Number;
        key.number = value;
    };
    auto text = [&key](std::string_view value) {
        key.kind = TaskCellKey::Kind::Text;
        key.text = value;
    };
    switch (id) {
    case ColumnId::Name:
        text(task->GetName());
        break;
    case ColumnId::Note:
        text(m_noteAsPlainText ? TrimmedAsciiEnd(task->GetNoteText()) : task->GetNoteRTFText());
        break;
    case ColumnId::Priority:
        number(task->GetPriority());
        break;
    case ColumnId::DueDateTime:
    case ColumnId::DueDate:
        // Without a due date the key stays Empty instead of becoming 0, which would read as a real
        // day number.
        if (task->GetIsDueDate()) {
            number(task->GetDueDate());
        }
        break;
    case ColumnId::Done:
        number(task->GetDone() ? 1 : 0);
        break;
    case ColumnId::CategoryName:
        if (const ITMCategory* category = task->GetCategory()) {
            text(category->GetName());
        }
        break;
    case ColumnId::HasReminder:
        number(task->GetIsReminder() ? 1 : 0);
        break;
    case ColumnId::ReminderTime: {
        const DateTime moment = task->GetReminderMoment();
        // A moment of zero or less counts as no reminder and leaves the key empty.
        if (moment > 0) {
            number(moment);
        }
        break;
    }
    case ColumnId::Category:
        if (const ITMCategory* category = task->GetCategory()) {
            text(category->GetId());
        }
        break;
    case ColumnId::Complete:
        number(task->GetComplete());
        break;
    case ColumnId::TimeLeft:
        if (HasDueDateLeft(*task)) {
            // Measured from the current moment with the fraction kept: due at 102.75 with Now() at
            // 100.5 gives 2.25 days. An overdue task gives a negative number.
            number(task->GetDueDate() - m_clock.Now());
        }
        break;
    case ColumnId::Status:
        number(task->GetStatus());
        break;
    case ColumnId::Hyperlink:
        text(task->GetURL());
        break;
    case ColumnId::DateCreated:
        number(task->GetDateCreated());
        break;
    case ColumnId::DateOpened:
        if (task->GetStatus() != tsCreated) {
            number(task->GetDateOpened());
        }
        break;
    case ColumnId::DateCompleted:
        if (task->GetDone()) {
            number(task->GetDateCompleted());
        }
        break;
    case ColumnId::DateModified:
        number(task->GetDateModified());
        break;
    case ColumnId::Resources:
        RefreshAssignments(task);
        text(task->GetAssignedResources());
        break;
    case ColumnId::Department:
        RefreshAssignments(task);
        text(task->GetAssignedDepartments());
        break;
    case ColumnId::State:
        number(task->GetIndicators());
        break;
    case ColumnId::DaysLeft:
        if (HasDueDateLeft(*task)) {
            // Floor instead of a plain cast, so that overdue tasks round away from zero: with
            // Today() at 100, due at 102.75 gives 2 and due at 99.5 gives -1, where truncation
            // would give 0.
            number(std::floor(task->GetDueDate() - m_clock.Today()));
        }
        break;
    case ColumnId::EstimatedTime:
        number(task->GetEstimatedTime());
        break;
    case ColumnId::ActualTime:
        number(task->GetActualTime());
        break;
    case ColumnId::Unused10:
    default:
        break;
    }
    return key;
}

QVariant TTMTaskDataSource::Value(int record, ColumnId id) const {
    const TaskCellKey key = Key(record, id);
    if (key.kind == TaskCellKey::Kind::Empty) {
        return {};
    }
    if (key.kind == TaskCellKey::Kind::Text) {
        // The text of this column is the category's id, not words for the user, so it bypasses the
        // display conversion.
        if (id == ColumnId::Category) {
            return QString::fromLatin1(key.text.data(), static_cast<qsizetype>(key.text.size()));
        }
        return ToDisplayText(key.text);
    }
    switch (id) {
    case ColumnId::Done:
    case ColumnId::HasReminder:
        return key.number != 0;
    case ColumnId::Priority:
    case ColumnId::Status:
    case ColumnId::Complete:
    case ColumnId::State:
    case ColumnId::DaysLeft:
        // Casting a double that does not fit an int is undefined behaviour. The limit lies just
        // under the 32-bit maximum of 2147483647, so 2.5e9 reads as null instead of as a wrong
        // number.
        if (std::isfinite(key.number) && std::fabs(key.number) < 2e9) {
            return static_cast<int>(key.number);
        }
        return {};
    default:
        return key.number;
    }
}

std::string TTMTaskDataSource::RecordId(int record) const {
    const ITMTask* task = Task(record);
    return task != nullptr ? task->GetId() : std::string();
}

bool TTMTaskDataSource::SetValue(int record, ColumnId id, const QVariant& value) {
    ITMTask* task = Task(record);
    if (task == nullptr || id != ColumnId::Done) {
        return false;
    }
    task->SetDone(value.toBool());
    m_modified = true;
    return true;
}

void TTMTaskDataSource::DataChanged() {
    // The rows live in the task manager, so there is nothing to do between the two calls. A reset
    // makes views drop their selection and persistent indexes.
    beginResetModel();
    endResetModel();
}

int TTMTaskDataSource::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RecordCount();
}

int TTMTaskDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(TaskColumns().size());
}

QVariant TTMTaskDataSource::data(const QModelIndex& index, int role) const {
    // Only the column is checked here, because it indexes the table below. A row out of range is
    // caught by Task() further down and gives an empty value.
    if (!index.isValid() || index.column() < 0 || index.column() >= columnCount()) {
        return {};
    }
    const ColumnId id = TaskColumns()[static_cast<std::size_t>(index.column())].id;
    if (role == Qt::CheckStateRole) {
        if (id != ColumnId::Done || Task(index.row()) == nullptr) {
            return {};
        }
        return Value(index.row(), id).toBool() ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return Value(index.row(), id);
    }
    return {};
}

bool TTMTaskDataSource::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() < 0 || index.column() >= columnCount()) {
        return false;
    }
    const ColumnId id = TaskColumns()[static_cast<std::size_t>(index.column())].id;
    QVariant done = value;
    if (role == Qt::CheckStateRole) {
        // Compared with Checked, not converted to bool, so a partially checked state (1) does not
        // mark the task done.
        done = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole) {
        return false;
    }
    if (!SetValue(index.row(), id, done)) {
        return false;
    }
    // The whole row is announced, because finishing a task affects other cells too: Time Left and
    // Days Left go empty, and Date Completed is no longer held back.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags TTMTaskDataSource::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() >= 0 && index.column() < columnCount() &&
        TaskColumns()[static_cast<std::size_t>(index.column())].id == ColumnId::Done) {
        flags |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    }
    return flags;
}

QVariant TTMTaskDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) {
        return {};
    }
    const std::string_view caption = TaskColumns()[static_cast<std::size_t>(section)].caption;
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

} // namespace listora
