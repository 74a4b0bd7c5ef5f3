// The task editor's data transfer: the transfer object into the controls and back, validation, and what
// the editor remembers in its placement file.
#include "ui/dialogs/task_dialog.h"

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

// Carries a task between m_data and the dialog's controls and checks what was entered.
// InitControls blanks the controls and fills the resource tables from m_data.Resources, so it has
// to run before DataToControls, which shows the task's other fields, or ApplyNewTaskDefaults,
// which sets only the category and due date. ControlsToData is the way back, and Input() hands the
// entries to ValidateData as plain values. m_loading is raised while code fills the controls, and
// UpdateEnabling follows once it is lowered. m_history holds what is remembered from one task to
// the next.
constexpr int kDueDateRangeDays = 3650;
// Reading and writing the column widths both use this key, so a changed text would no longer find
// the widths already saved.
constexpr const char* kResourceView = "GridAssignTableView";
// The cells of a resource row after its tick.
constexpr std::int32_t kResourceNameCell = 1;
constexpr std::int32_t kResourceEMailCell = 2;
constexpr std::int32_t kResourceJobTitleCell = 3;
// This cell lies beyond the four columns shown and ties a row to its resource when ControlsToData
// reads the ticks.
constexpr std::int32_t kResourceIdCell = 4;
// A name's position is its column number. The id cell is left out, as it has no column on screen
// and so no width.
const std::array<const char*, 4> kResourceColumns{"GridAssignTick", "GridAssignName", "GridAssignEMail",
                                                  "GridAssignJobTitle"};

// The plain note as the box shows it: lines joined by line breaks, without a break after the last.
std::string JoinedLines(const TextLines& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before each line but the first, so two lines get one break, a single line
        // gets none and no lines give an empty text.
        text += (i > 0 ? "\n" : "") + lines[i];
    }
    return text;
}

// Searches by data because index and value differ in the priority box. findData gives -1 for a
// value without an item, and max turns that into 0, the first item.
void SelectData(QComboBox& box, int value) {
    box.setCurrentIndex(std::max(0, box.findData(value)));
}

// Tries one candidate: the first category in the work filter's values, or the remembered one if
// the filter names none. If the manager does not know it, the first child of the root is taken.
// With A remembered and B first in the filter, an unknown B leads to that child, not to A.
std::string NewTaskCategoryId(const ITMKernel& kernel, const std::string& remembered) {
    const ITMCategoryManager* categories = kernel.GetCategoryManager();
    if (categories == nullptr) {
        return {};
    }
    const ITMFilterManager* filters = kernel.GetFilterManager();
    const ITMFilterItem* work = filters != nullptr ? filters->GetWorkItem() : nullptr;
    // The cast gives null when the field is missing or of another kind, and the remembered id then
    // stays the candidate.
    const auto* filter =
        work != nullptr ? dynamic_cast<const TTMFilterItemField_Array*>(work->FindField(std::string(kCategoryFieldKey)))
                        : nullptr;
    std::string id = remembered;
    if (filter != nullptr && !filter->GetValues().empty()) {
        id = filter->GetValues().begin()->first;
    }
    if (categories->FindById(id) != nullptr) {
        return id;
    }
    const ITMCategory* root = categories->GetRoot();
    return root != nullptr && root->GetChildCount() > 0 ? root->GetChild(0)->GetId() : std::string();
}

} // namespace

void TFrmTask::InitControls() {
    m_loading = true;
    const QDate today = ToQDate(m_services.clock->Today());
    const QTime now = ToQTime(m_services.clock->Now());
    m_name->clear();
    SelectData(*m_priority, tpNormal);
    m_isDueDate->setChecked(false);
    // Allows 3650 days either side of today, about ten years. The range comes before the date,
    // because the box holds its date within the range.
    m_dueDate->setDateRange(today.addDays(-kDueDateRangeDays), today.addDays(kDueDateRangeDays));
    m_dueDate->setDate(today);
    m_dueTime->setTime(now);
    m_note->clear();
    m_estimated->SetMinutes(0);
    m_actual->SetMinutes(0);
    m_isReminder->setChecked(false);
    m_reminderDate->setDate(today);
    m_reminderTime->setTime(now);
    m_relativeValue->setValue(1);
    m_relativeKind->setCurrentIndex(ruMinutes);
    m_reminderFile->clear();
    m_email->setEditText({});
    m_msgBox->setChecked(true);
    SelectData(*m_status, tsCreated);
    m_complete->setValue(0);
    m_url->clear();
    for (QLabel* label : {m_dateCreated, m_dateOpened, m_dateDone, m_dateModified}) {
        label->clear();
    }
    m_categoryId.clear();
    ShowCategoryName();
    m_pages->setCurrentIndex(0);
    m_once->setChecked(true);
    m_at->setChecked(true);
    SetEmailHistory();

    if (m_assign != nullptr) {
        m_resourceRows.Clear();
        m_emailRows.Clear();
        for (const TaskResourceTick& resource : m_data.Resources) {
            // The index just past the last row, so each resource is appended: with two rows
            // filled, the third goes to row 2. Both tables are cleared together and filled in
            // step, so the index fits m_emailRows too.
            const auto row = m_resourceRows.RowCount();
            m_resourceRows.SetChecked(row, resource.ticked);
            m_resourceRows.SetCell(row, kResourceNameCell, resource.name);
            m_resourceRows.SetCell(row, kResourceEMailCell, resource.email);
            m_resourceRows.SetCell(row, kResourceJobTitleCell, resource.jobTitle);
            m_resourceRows.SetCell(row, kResourceIdCell, resource.id);
            m_emailRows.SetChecked(row, false);
            m_emailRows.SetCell(row, kResourceNameCell, resource.name);
            m_emailRows.SetCell(row, kResourceEMailCell, resource.email);
        }
        m_emailTable->SetData(&m_emailRows);
        m_resourceTable->SetData(&m_resourceRows);
        // Filling the rows is not an edit by the user, so the mark is cleared after the data is
        // handed over.
        m_resourceTable->DataSource().SetModified(false);
        // The present widths are the starting values, which ReadColumnWidths can replace with
        // saved ones.
        std::vector<std::pair<std::string, int>> widths = ResourceColumnWidths();
        ReadColumnWidths(m_placementFile, kResourceView, widths);
        for (std::size_t column = 0; column < widths.size(); ++column) {
            m_assign->horizontalHeader()->resizeSection(static_cast<int>(column), widths[column].second);
        }
    }
    ShowNextDue();
    ApplyStatusRule();
    m_loading = false;
    UpdateEnabling();
}

// Shows the RTF form when there is one that IsRtfText accepts, otherwise the plain lines. Both
// texts are kept as locals because the views given to SetRtf point into them.
void TFrmTask::ShowNoteOf(const TTaskDataObject& data) {
    const std::string rtf = NoteText(data.NoteRTF);
    const std::string plain = JoinedLines(data.Note);
    // The Note page's box decides whether the note is small enough to edit with its formatting; a larger
    // one it shows as a plain stand-in, which the first page's box mirrors without taking edits.
    m_noteBox->SetRtf(!rtf.empty() && IsRtfText(rtf) ? std::string_view(rtf) : std::string_view(plain));
    // This is known only after SetRtf, and ControlsToData later chooses by it how the note is
    // taken back.
    m_noteStandIn = m_noteBox->ShowsStandIn();
    m_noteSmall->setReadOnly(m_noteStandIn);
    m_note->document()->setModified(false);
    m_noteSmall->document()->setModified(false);
}

void TFrmTask::DataToControls() {
    m_loading = true;
    m_name->setText(ToDisplayText(m_data.Name));
    SelectData(*m_priority, m_data.Priority);
    m_categoryId = m_data.CategoryId;
    ShowCategoryName();
    SelectData(*m_status, m_data.Status);
    m_complete->setValue(m_data.Complete);
    m_isDueDate->setChecked(m_data.IsDueDate);
    const ITMRecurrenceRule* once = m_data.OnceRule();
    // A one-time task takes its day and time from its rule's start; a recurring one, or one
    // without that rule, takes them from DueDate.
    const DateTime due = !m_data.IsRecurring() && once != nullptr ? once->GetStart() : m_data.DueDate;
    m_dueDate->setDate(ToQDate(due));
    m_dueTime->setTime(ToQTime(due));
    (m_data.IsRecurring() ? m_recurrence : m_once)->setChecked(true);
    ShowNextDue();
    m_estimated->SetDays(m_data.EstimatedTime);
    m_actual->SetDays(m_data.ActualTime);
    ShowNoteOf(m_data);

    m_isReminder->setChecked(m_data.IsReminder);
    (m_data.ReminderKind == rmBefore ? m_before : m_at)->setChecked(true);
    m_reminderDate->setDate(ToQDate(m_data.ReminderDate));
    m_reminderTime->setTime(ToQTime(m_data.ReminderTime));
    m_relativeValue->setValue(m_data.RemindRelativeValue);
    m_relativeKind->setCurrentIndex(m_data.RemindRelativeKind <= ruWeeks ? m_data.RemindRelativeKind : ruMinutes);
    m_reminderFile->setText(ToDisplayText(m_data.ReminderFile));
    m_email->setEditText(ToDisplayText(m_data.ReminderEMail));
    m_msgBox->setChecked(m_data.ReminderMsgBox);
    m_url->setText(ToDisplayText(m_data.URL));
    m_dateCreated->setText(ToDisplayText(m_data.DateCreatedText));
    m_dateOpened->setText(ToDisplayText(m_data.DateOpenedText));
    m_dateDone->setText(ToDisplayText(m_data.DateCompletedText));
    m_dateModified->setText(ToDisplayText(m_data.DateModifiedText));
    ApplyStatusRule();
    m_loading = false;
    UpdateEnabling();
}

void TFrmTask::ControlsToData() {
    m_data.Name = FromDisplayText(m_name->text());
    m_data.Priority = static_cast<TTaskPriority>(m_priority->currentData().toInt());
    m_data.CategoryId = m_categoryId;
    if (!m_noteStandIn) {
        std::string plain;
        std::string rtf = NoteText(m_data.NoteRTF);
        TakeNote(*m_note, rtf, plain);
        m_data.Note = NoteLines(plain);
        m_data.NoteRTF = NoteLines(rtf);
    } else if (m_noteBox->StandInEdited()) {
        // Edited, the note is stored as its whole text: the part shown as edited, the rest as it was.
        m_data.Note = NoteLines(m_noteBox->PlainText());
        m_data.NoteRTF = NoteLines(m_noteBox->Rtf());
    }
    m_data.IsDueDate = m_isDueDate->isChecked();
    m_data.DueDate = FromQDate(m_dueDate->date()) + FromQTime(m_dueTime->time());
    if (m_once->isChecked()) {
        m_data.RecurrenceKind = rkOnce;
        // DataToControls reads a one-time task's due date from this rule, so the rule must follow
        // the boxes or the old date would show again.
        if (ITMRecurrenceRule* once = m_data.OnceRule(); once != nullptr) {
            once->SetStart(m_data.DueDate);
        }
    } else {
        m_data.LastRecurrenceKind = m_data.RecurrenceKind;
    }
    m_data.Complete = m_complete->value();
    m_data.Status = static_cast<TTaskStatus>(m_status->currentData().toInt());
    m_data.IsReminder = m_isReminder->isChecked();
    m_data.ReminderKind = m_before->isChecked() ? rmBefore : rmAt;
    m_data.ReminderDate = FromQDate(m_reminderDate->date());
    m_data.ReminderTime = FromQTime(m_reminderTime->time());
    m_data.RemindRelativeValue = m_relativeValue->value();
    m_data.RemindRelativeKind = static_cast<TReminderUnit>(m_relativeKind->currentIndex());
    m_data.ReminderFile = FromDisplayText(m_reminderFile->text());
    m_data.ReminderEMail = FromDisplayText(m_email->currentText());
    m_data.ReminderMsgBox = m_msgBox->isChecked();
    m_data.URL = FromDisplayText(m_url->text());
    m_data.EstimatedTime = m_estimated->Days();
    m_data.ActualTime = m_actual->Days();
    // Worked out after status and progress have been taken over. A cancelled task counts as done,
    // and so does one at 100% whatever its status; tsCreated at 95% does not.
    m_data.Done = m_data.Status == tsCancelled || m_data.Status == tsOk || m_data.Complete == 100;
    if (m_assign != nullptr) {
        for (TaskResourceTick& resource : m_data.Resources) {
            // Starts as unticked, then takes the tick of the first row with the same id. Matching
            // does not depend on row order, and a resource without a row ends up unticked.
            resource.ticked = false;
            for (std::int32_t row = 0; row < m_resourceRows.RowCount(); ++row) {
                if (m_resourceRows.GetCell(row, kResourceIdCell) == resource.id) {
                    resource.ticked = m_resourceRows.IsChecked(row);
                    break;
                }
            }
        }
    }
    m_history.AddEmail(m_data.ReminderEMail);
}

TaskEditorInput TFrmTask::Input() const {
    const ITMCategoryManager* categories = m_services.kernel->GetCategoryManager();
    TaskEditorInput input;
    input.name = FromDisplayText(m_name->text());
    input.hasCategory = categories != nullptr && categories->FindById(m_categoryId) != nullptr;
    input.dueDate = m_isDueDate->isChecked();
    input.dueDateEmpty = !m_dueDate->date().isValid();
    input.reminder = m_isReminder->isChecked();
    input.before = m_before->isChecked();
    input.reminderDateEmpty = !m_reminderDate->date().isValid();
    input.reminderTimeEmpty = !m_reminderTime->time().isValid();
    // A spin box keeps its value even when its text is deleted, so the text is tested instead of
    // value(). When it is blank, beforeValue keeps its default.
    if (!m_relativeValue->cleanText().trimmed().isEmpty()) {
        input.beforeValue = m_relativeValue->cleanText().trimmed().toInt();
    }
    input.beforeUnitChosen = m_relativeKind->currentIndex() >= 0;
    input.soundFile = FromDisplayText(m_reminderFile->text());
    return input;
}

// Touches ok and message only when there is a problem, so the caller has to set ok to true
// beforehand.
void TFrmTask::ValidateData(bool& ok, std::string& message, bool interactive) {
    const std::optional<TaskEditorProblem> problem =
        FindTaskEditorProblem(Input(), [](const std::string& path) { return QFileInfo(ToDisplayText(path)).isFile(); });
    if (!problem) {
        return;
    }
    ok = false;
    message = problem->message;
    if (interactive) {
        m_pages->setCurrentWidget(Page(problem->page));
        // Finds the control by the object name its Build method gave it, so a rename there must
        // also reach the names FindTaskEditorProblem returns. If nothing is found, the page is
        // still brought forward.
        if (auto* control = findChild<QWidget*>(QString::fromStdString(problem->control))) {
            control->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Refills the list without losing the text: clear() and the first addItem() both change what an
// editable box shows, so the text is saved first and put back last. Blocked signals hide these
// passing states from listeners.
void TFrmTask::SetEmailHistory() {
    const QString text = m_email->currentText();
    const bool blocked = m_email->blockSignals(true);
    m_email->clear();
    for (const std::string& address : m_history.emails) {
        m_email->addItem(ToDisplayText(address));
    }
    m_email->setEditText(text);
    // Restores the earlier state instead of simply unblocking, in case the caller had blocked the
    // signals already.
    m_email->blockSignals(blocked);
}

void TFrmTask::ApplyNewTaskDefaults() {
    m_loading = true;
    m_categoryId = NewTaskCategoryId(*m_services.kernel, m_history.categoryId);
    ShowCategoryName();
    m_isDueDate->setChecked(m_history.isDueDate);
    // A day or time that is not remembered leaves the value InitControls set, today or the current
    // time.
    if (m_history.dueDate) {
        m_dueDate->setDate(ToQDate(*m_history.dueDate));
    }
    if (m_history.dueTime) {
        m_dueTime->setTime(ToQTime(*m_history.dueTime));
    }
    m_loading = false;
    UpdateEnabling();
}

// Reads the table on screen, so m_assign must not be null; InitControls and WriteHistory test it
// before they call this.
std::vector<std::pair<std::string, int>> TFrmTask::ResourceColumnWidths() const {
    std::vector<std::pair<std::string, int>> widths;
    for (std::size_t column = 0; column < kResourceColumns.size(); ++column) {
        widths.emplace_back(kResourceColumns[column],
                            m_assign->horizontalHeader()->sectionSize(static_cast<int>(column)));
    }
    return widths;
}

void TFrmTask::WriteHistory() {
    m_history.categoryId = m_categoryId;
    m_history.isDueDate = m_isDueDate->isChecked();
    m_history.dueDate = FromQDate(m_dueDate->date());
    m_history.dueTime = FromQTime(m_dueTime->time());
    m_history.AddEmail(FromDisplayText(m_email->currentText()));
    // Without a placement file only the writing is skipped; m_history is already up to date for
    // ApplyNewTaskDefaults.
    if (m_placementFile.empty()) {
        return;
    }
    WriteTaskEditorHistory(m_placementFile, m_history);
    if (m_assign != nullptr) {
        WriteColumnWidths(m_placementFile, kResourceView, ResourceColumnWidths());
    }
}

} // namespace listora
