#include "ui/dialogs/task_editor_transfer.h"

#include "core/clock.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_recurrence_rule.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_struct.h"
#include "model/task_note.h"
#include "ui/views/table_check_controller.h"
#include "ui/dialogs/task_data_object.h"
#include "ui/dialogs/task_editor_controls.h"
#include "ui/dialogs/task_editor_history.h"
#include "ui/dialogs/task_note_text.h"
#include "ui/platform/display_text.h"
#include "ui/models/table_check_data_source.h"
#include "ui/models/qt_date_time.h"
#include "ui/rich_text/rtf_text.h"
#include "ui/views/category_drop_down.h"
#include "ui/views/duration_edit.h"
#include "ui/views/rich_note_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QTableView>

#include <algorithm>
#include <array>

namespace listora {

namespace {

// About ten years, applied on both sides of today.
constexpr int kDueDateRangeDays = 3650;
constexpr const char* kResourceView = "GridAssignTableView";
// The cells of a resource row after its tick.
constexpr std::int32_t kResourceNameCell = 1;
constexpr std::int32_t kResourceEMailCell = 2;
constexpr std::int32_t kResourceJobTitleCell = 3;
// Lies beyond the four displayed columns; ControlsToData uses it to match a row to its resource.
constexpr std::int32_t kResourceIdCell = 4;
// The position in the array is the header section, and the name is part of the settings section
// the width is stored under. Renaming an entry loses its stored width, and reordering gives widths
// to the wrong columns.
const std::array<const char*, 4> kResourceColumns{"GridAssignTick", "GridAssignName", "GridAssignEMail",
                                                  "GridAssignJobTitle"};

// The plain note as the box shows it: lines joined by line breaks, without a break after the last.
std::string JoinedLines(const TextLines& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i > 0 ? "\n" : "") + lines[i];
    }
    return text;
}

// findData returns -1 for a value that is not listed, which max turns into 0, the first item. For
// the priority box that is tpUrgent, not the normal priority.
void SelectData(QComboBox& box, int value) {
    box.setCurrentIndex(std::max(0, box.findData(value)));
}

} // namespace

// Picks the starting category of a new task. The first value of the work filter's category field
// takes precedence over the remembered id; if the chosen id is unknown, the root's first child is
// used, and with no children the result is empty. When the filter's id is the unknown one, the
// remembered id is not tried as well.
std::string NewTaskCategoryId(const ITMKernel& kernel, const std::string& remembered) {
    const ITMCategoryManager* categories = kernel.GetCategoryManager();
    if (categories == nullptr) {
        return {};
    }
    const ITMFilterManager* filters = kernel.GetFilterManager();
    const ITMFilterItem* work = filters != nullptr ? filters->GetWorkItem() : nullptr;
    // The cast gives null when the field is absent or of another type, and the remembered id then
    // stands.
    const auto* filter =
        work != nullptr ? dynamic_cast<const TTMFilterItemField_Array*>(work->FindField(std::string(kCategoryFieldKey)))
                        : nullptr;
    std::string id = remembered;
    if (filter != nullptr && !filter->GetValues().empty()) {
        id = filter->GetValues().begin()->first;
    }
    // A remembered category may have been deleted in the meantime, so the id is looked up before
    // it is returned.
    if (categories->FindById(id) != nullptr) {
        return id;
    }
    const ITMCategory* root = categories->GetRoot();
    return root != nullptr && root->GetChildCount() > 0 ? root->GetChild(0)->GetId() : std::string();
}

TaskEditorTransfer::TaskEditorTransfer(TaskEditorControls& controls, TTaskDataObject& data, TaskEditorHistory& history,
                                       const std::filesystem::path& placementFile)
    : m_ui(controls), m_data(data), m_history(history), m_placementFile(placementFile) {}

// Resets the form for a new task. The category box is not touched; the category reaches this class
// as the id passed to ControlsToData and WriteHistory.
void TaskEditorTransfer::Clear(DateTime today, DateTime now) {
    const QDate day = ToQDate(today);
    const QTime time = ToQTime(now);
    m_ui.name->clear();
    SelectData(*m_ui.priority, tpNormal);
    m_ui.isDueDate->setChecked(false);
    // The range is moved before the date is set, as a range left from an earlier day could
    // otherwise restrict the new date.
    m_ui.dueDate->setDateRange(day.addDays(-kDueDateRangeDays), day.addDays(kDueDateRangeDays));
    m_ui.dueDate->setDate(day);
    m_ui.dueTime->setTime(time);
    m_ui.note->clear();
    m_ui.estimated->SetMinutes(0);
    m_ui.actual->SetMinutes(0);
    m_ui.isReminder->setChecked(false);
    m_ui.reminderDate->setDate(day);
    m_ui.reminderTime->setTime(time);
    m_ui.relativeValue->setValue(1);
    m_ui.relativeKind->setCurrentIndex(ruMinutes);
    m_ui.reminderFile->clear();
    m_ui.email->setEditText({});
    m_ui.msgBox->setChecked(true);
    SelectData(*m_ui.status, tsCreated);
    m_ui.complete->setValue(0);
    m_ui.url->clear();
    for (QLabel* label : {m_ui.dateCreated, m_ui.dateOpened, m_ui.dateDone, m_ui.dateModified}) {
        label->clear();
    }
    m_ui.pages->setCurrentIndex(0);
    m_ui.once->setChecked(true);
    m_ui.at->setChecked(true);
    // Comes after the e-mail text was emptied, because the refill preserves whatever text it
    // finds.
    ShowEmailHistory();

    if (m_ui.assign != nullptr) {
        m_ui.resourceRows.Clear();
        m_ui.emailRows.Clear();
        for (const TaskResourceTick& resource : m_data.Resources) {
            // The index is taken once, before the row is written, so each resource has the same
            // row number in both tables.
            const auto row = m_ui.resourceRows.RowCount();
            m_ui.resourceRows.SetChecked(row, resource.ticked);
            m_ui.resourceRows.SetCell(row, kResourceNameCell, resource.name);
            m_ui.resourceRows.SetCell(row, kResourceEMailCell, resource.email);
            m_ui.resourceRows.SetCell(row, kResourceJobTitleCell, resource.jobTitle);
            m_ui.resourceRows.SetCell(row, kResourceIdCell, resource.id);
            m_ui.emailRows.SetChecked(row, false);
            m_ui.emailRows.SetCell(row, kResourceNameCell, resource.name);
            m_ui.emailRows.SetCell(row, kResourceEMailCell, resource.email);
        }
        m_ui.emailTable->SetData(&m_ui.emailRows);
        m_ui.resourceTable->SetData(&m_ui.resourceRows);
        // Filling the table is not a change by the user, so the flag is cleared once the rows are
        // in place.
        m_ui.resourceTable->DataSource().SetModified(false);
        // The current widths go in as defaults, and columns without a stored width come back
        // unchanged.
        std::vector<std::pair<std::string, int>> widths = ResourceColumnWidths();
        ReadColumnWidths(m_placementFile, kResourceView, widths);
        for (std::size_t column = 0; column < widths.size(); ++column) {
            m_ui.assign->horizontalHeader()->resizeSection(static_cast<int>(column), widths[column].second);
        }
    }
}

// Prefers the RTF form when there is one and it really looks like RTF, and otherwise loads the
// plain lines.
void TaskEditorTransfer::ShowNote() {
    const std::string rtf = NoteText(m_data.NoteRTF);
    const std::string plain = JoinedLines(m_data.Note);
    // The Note page's box decides whether the note is small enough to edit with its formatting; a larger
    // one it shows as a plain stand-in, which the first page's box mirrors without taking edits.
    m_ui.noteBox->SetRtf(!rtf.empty() && IsRtfText(rtf) ? std::string_view(rtf) : std::string_view(plain));
    m_noteStandIn = m_ui.noteBox->ShowsStandIn();
    m_ui.noteSmall->setReadOnly(m_noteStandIn);
    // Loading does not count as editing, so both documents start out unmodified.
    m_ui.note->document()->setModified(false);
    m_ui.noteSmall->document()->setModified(false);
}

void TaskEditorTransfer::DataToControls() {
    m_ui.name->setText(ToDisplayText(m_data.Name));
    SelectData(*m_ui.priority, m_data.Priority);
    SelectData(*m_ui.status, m_data.Status);
    m_ui.complete->setValue(m_data.Complete);
    m_ui.isDueDate->setChecked(m_data.IsDueDate);
    const ITMRecurrenceRule* once = m_data.OnceRule();
    // For a task that does not recur, the start of its once rule wins over DueDate. ControlsToData
    // keeps the two equal.
    const DateTime due = !m_data.IsRecurring() && once != nullptr ? once->GetStart() : m_data.DueDate;
    m_ui.dueDate->setDate(ToQDate(due));
    m_ui.dueTime->setTime(ToQTime(due));
    (m_data.IsRecurring() ? m_ui.recurrence : m_ui.once)->setChecked(true);
    m_ui.estimated->SetDays(m_data.EstimatedTime);
    m_ui.actual->SetDays(m_data.ActualTime);
    ShowNote();

    m_ui.isReminder->setChecked(m_data.IsReminder);
    (m_data.ReminderKind == rmBefore ? m_ui.before : m_ui.at)->setChecked(true);
    m_ui.reminderDate->setDate(ToQDate(m_data.ReminderDate));
    m_ui.reminderTime->setTime(ToQTime(m_data.ReminderTime));
    m_ui.relativeValue->setValue(m_data.RemindRelativeValue);
    // The box has four units; a stored unit above ruWeeks has no item and is shown as minutes.
    m_ui.relativeKind->setCurrentIndex(m_data.RemindRelativeKind <= ruWeeks ? m_data.RemindRelativeKind : ruMinutes);
    m_ui.reminderFile->setText(ToDisplayText(m_data.ReminderFile));
    m_ui.email->setEditText(ToDisplayText(m_data.ReminderEMail));
    m_ui.msgBox->setChecked(m_data.ReminderMsgBox);
    m_ui.url->setText(ToDisplayText(m_data.URL));
    m_ui.dateCreated->setText(ToDisplayText(m_data.DateCreatedText));
    m_ui.dateOpened->setText(ToDisplayText(m_data.DateOpenedText));
    m_ui.dateDone->setText(ToDisplayText(m_data.DateCompletedText));
    m_ui.dateModified->setText(ToDisplayText(m_data.DateModifiedText));
}

void TaskEditorTransfer::ControlsToData(const std::string& categoryId) {
    m_data.Name = FromDisplayText(m_ui.name->text());
    // Reads the item data, because the list starts with the highest priority and the index would
    // be wrong.
    m_data.Priority = static_cast<TTaskPriority>(m_ui.priority->currentData().toInt());
    m_data.CategoryId = categoryId;
    if (!m_noteStandIn) {
        std::string plain;
        std::string rtf = NoteText(m_data.NoteRTF);
        TakeNote(*m_ui.note, rtf, plain);
        m_data.Note = NoteLines(plain);
        m_data.NoteRTF = NoteLines(rtf);
    } else if (m_ui.noteBox->StandInEdited()) {
        // Edited, the note is stored as its whole text: the part shown as edited, the rest as it was.
        m_data.Note = NoteLines(m_ui.noteBox->PlainText());
        m_data.NoteRTF = NoteLines(m_ui.noteBox->Rtf());
    }
    m_data.IsDueDate = m_ui.isDueDate->isChecked();
    m_data.DueDate = FromQDate(m_ui.dueDate->date()) + FromQTime(m_ui.dueTime->time());
    if (m_ui.once->isChecked()) {
        m_data.RecurrenceKind = rkOnce;
        // Without this the rule would keep its old start, and DataToControls would show that date
        // again.
        if (ITMRecurrenceRule* once = m_data.OnceRule(); once != nullptr) {
            once->SetStart(m_data.DueDate);
        }
    } else {
        // Only the last kind is noted; RecurrenceKind itself stays as it is in the data object.
        m_data.LastRecurrenceKind = m_data.RecurrenceKind;
    }
    m_data.Complete = m_ui.complete->value();
    m_data.Status = static_cast<TTaskStatus>(m_ui.status->currentData().toInt());
    m_data.IsReminder = m_ui.isReminder->isChecked();
    m_data.ReminderKind = m_ui.before->isChecked() ? rmBefore : rmAt;
    m_data.ReminderDate = FromQDate(m_ui.reminderDate->date());
    m_data.ReminderTime = FromQTime(m_ui.reminderTime->time());
    m_data.RemindRelativeValue = m_ui.relativeValue->value();
    m_data.RemindRelativeKind = static_cast<TReminderUnit>(m_ui.relativeKind->currentIndex());
    m_data.ReminderFile = FromDisplayText(m_ui.reminderFile->text());
    m_data.ReminderEMail = FromDisplayText(m_ui.email->currentText());
    m_data.ReminderMsgBox = m_ui.msgBox->isChecked();
    m_data.URL = FromDisplayText(m_ui.url->text());
    m_data.EstimatedTime = m_ui.estimated->Days();
    m_data.ActualTime = m_ui.actual->Days();
    // Any one of the three suffices: a cancelled task at 40% is done, and so is any task at 100%.
    m_data.Done = m_data.Status == tsCancelled || m_data.Status == tsOk || m_data.Complete == 100;
    if (m_ui.assign != nullptr) {
        for (TaskResourceTick& resource : m_data.Resources) {
            // Rows are matched by id and not by position. A resource without a row ends up
            // unticked.
            resource.ticked = false;
            for (std::int32_t row = 0; row < m_ui.resourceRows.RowCount(); ++row) {
                if (m_ui.resourceRows.GetCell(row, kResourceIdCell) == resource.id) {
                    resource.ticked = m_ui.resourceRows.IsChecked(row);
                    break;
                }
            }
        }
    }
    m_history.AddEmail(m_data.ReminderEMail);
}

TaskEditorInput TaskEditorTransfer::Input(bool hasCategory) const {
    TaskEditorInput input;
    input.name = FromDisplayText(m_ui.name->text());
    input.hasCategory = hasCategory;
    input.dueDate = m_ui.isDueDate->isChecked();
    input.dueDateEmpty = !m_ui.dueDate->date().isValid();
    input.reminder = m_ui.isReminder->isChecked();
    input.before = m_ui.before->isChecked();
    input.reminderDateEmpty = !m_ui.reminderDate->date().isValid();
    input.reminderTimeEmpty = !m_ui.reminderTime->time().isValid();
    // value() would still return a number for an emptied box, so the typed text decides whether
    // there is a value at all.
    if (!m_ui.relativeValue->cleanText().trimmed().isEmpty()) {
        input.beforeValue = m_ui.relativeValue->cleanText().trimmed().toInt();
    }
    // The index is -1 when no unit is selected.
    input.beforeUnitChosen = m_ui.relativeKind->currentIndex() >= 0;
    input.soundFile = FromDisplayText(m_ui.reminderFile->text());
    return input;
}

// Clearing an editable combo box also clears its text, and adding the first item selects it, so
// the typed text is saved and put back last. Signals are blocked meanwhile so that handlers do not
// see the passing states; restoring the previous flag respects a block set by the caller.
void TaskEditorTransfer::ShowEmailHistory() {
    const QString text = m_ui.email->currentText();
    const bool blocked = m_ui.email->blockSignals(true);
    m_ui.email->clear();
    for (const std::string& address : m_history.emails) {
        m_ui.email->addItem(ToDisplayText(address));
    }
    m_ui.email->setEditText(text);
    m_ui.email->blockSignals(blocked);
}

// A date or time missing from the history leaves its box alone, so after Clear it still shows
// today or the current time. The remembered category is not applied here.
void TaskEditorTransfer::ApplyHistory() {
    m_ui.isDueDate->setChecked(m_history.isDueDate);
    if (m_history.dueDate) {
        m_ui.dueDate->setDate(ToQDate(*m_history.dueDate));
    }
    if (m_history.dueTime) {
        m_ui.dueTime->setTime(ToQTime(*m_history.dueTime));
    }
}

// Needs the resource table to exist; both callers test m_ui.assign first.
std::vector<std::pair<std::string, int>> TaskEditorTransfer::ResourceColumnWidths() const {
    std::vector<std::pair<std::string, int>> widths;
    for (std::size_t column = 0; column < kResourceColumns.size(); ++column) {
        widths.emplace_back(kResourceColumns[column],
                            m_ui.assign->horizontalHeader()->sectionSize(static_cast<int>(column)));
    }
    return widths;
}

void TaskEditorTransfer::WriteHistory(const std::string& categoryId) {
    m_history.categoryId = categoryId;
    m_history.isDueDate = m_ui.isDueDate->isChecked();
    m_history.dueDate = FromQDate(m_ui.dueDate->date());
    m_history.dueTime = FromQTime(m_ui.dueTime->time());
    // ControlsToData may already have added this address; adding it again just keeps it in front.
    m_history.AddEmail(FromDisplayText(m_ui.email->currentText()));
    // With no placement file the history is still updated in memory, but nothing is written.
    if (m_placementFile.empty()) {
        return;
    }
    WriteTaskEditorHistory(m_placementFile, m_history);
    if (m_ui.assign != nullptr) {
        WriteColumnWidths(m_placementFile, kResourceView, ResourceColumnWidths());
    }
}

} // namespace listora
