/*
 * Drives the task editor form over a TTaskDataObject. The constructor builds the pages, wires the
 * category picker, reads the remembered history and connects the control signals before
 * SetEditData runs. After that, a control's signal runs the rule that depends on it (status
 * against completion, enabling, recurrence, the mirrored note) and then Changed. Rules that set
 * controls themselves raise the same signals again, so flags such as m_inStatusRule, m_inEnabling
 * and m_mirroring stop them from re-entering, while m_loading keeps values set by the editor from
 * counting as the user's. The recurrence handlers write straight into the data object, and the
 * other controls reach it through m_transfer in ControlsToData.
 */
#include "ui/dialogs/task_dialog.h"

#include "core/application_kind.h"
#include "core/clock.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_recurrence_rule.h"
#include "core/ports/prompter.h"
#include "ui/views/table_check_controller.h"
#include "ui/models/date_time_text.h"
#include "ui/dialogs/task_data_object.h"
#include "ui/dialogs/task_editor_pages.h"
#include "ui/platform/display_text.h"
#include "ui/platform/category_pictures.h"
#include "ui/platform/file_dialogs.h"
#include "ui/models/qt_date_time.h"
#include "ui/views/category_drop_down.h"
#include "ui/views/check_table_popup.h"
#include "ui/views/duration_edit.h"
#include "ui/views/task_grid/task_grid_link.h"
#include "ui/models/model_signals.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QTableView>
#include <QVBoxLayout>

namespace listora {

namespace {
// DateTime counts in days, so a minute is 1/1440, about 0.000694.
constexpr DateTime kMinute = 1.0 / kMinutesPerDay;
} // namespace

// The base class is built first and gets placementFile while it is still whole; only then is it
// moved into m_placementFile. The transfer is given m_ui, m_data, m_history and m_placementFile,
// so those members must stay declared before m_transfer in the class.
TFrmTask::TFrmTask(EditMode mode, TTaskDataObject& edited, std::filesystem::path placementFile,
                   const TaskEditorServices& services, QWidget* parent)
    : TFrmBaseEdit(mode, QStringLiteral("Task"), placementFile, *services.prompter, parent), m_data(edited),
      m_services(services), m_placementFile(std::move(placementFile)),
      m_picker(services.categoryPicker(*services.prompter)), m_transfer(m_ui, m_data, m_history, m_placementFile) {
    setObjectName(QStringLiteral("TFrmTask"));
    // m_services is the dialog's own copy, so filling in the default dialogs here leaves the
    // caller's struct unchanged. m_ownFileDialogs keeps the fallback alive as long as the form.
    if (m_services.fileDialogs == nullptr) {
        m_ownFileDialogs = std::make_unique<QtFileDialogs>(this);
        m_services.fileDialogs = m_ownFileDialogs.get();
    }
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("Pages"));
    pages->setAccessibleName(QStringLiteral("Pages"));
    BuildTaskEditorPages(*pages, Team(), *this, m_ui);
    ContentLayout()->addWidget(m_ui.pages, 1);
    auto* hint = new QLabel(QStringLiteral("Hint: Use shortcut Ctrl+Tab to switch between pages"), this);
    hint->setObjectName(QStringLiteral("lHint"));
    hint->setEnabled(false);
    ContentLayout()->addWidget(hint);
    OkButton()->setToolTip(QStringLiteral("OK (Ctrl+Enter)"));

    auto* nextPage = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // The remainder wraps the last page to the first: with five pages, index 4 gives 5 % 5 = 0.
    connect(nextPage, &QShortcut::activated, this,
            [this] { m_ui.pages->setCurrentIndex((m_ui.pages->currentIndex() + 1) % m_ui.pages->count()); });
    // Qt reports Tab pressed together with Shift as Key_Backtab, so a sequence with Key_Tab would
    // not match here.
    auto* previousPage = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(previousPage, &QShortcut::activated, this, [this] {
        // Adding the count before taking one away keeps the left side from going negative, as -1 %
        // 5 is -1 in C++. With five pages, index 0 gives 4 % 5 = 4, the last page.
        m_ui.pages->setCurrentIndex((m_ui.pages->currentIndex() + m_ui.pages->count() - 1) % m_ui.pages->count());
    });

    ITMKernel* kernel = m_services.kernel;
    m_picker->SetApplicationKind(m_services.applicationKind);
    m_picker->SetFlatMode(m_services.applicationKind == akSingleUser);
    m_picker->SetModelSignals(m_services.modelSignals);
    m_picker->SetCategoryManager(kernel->GetCategoryManager());
    m_picker->SetPickerEdit(m_ui.category);
    m_picker->SetTreeList(&m_ui.category->Tree());
    // The id is stored before the popup is hidden, because CategoryPopupClosed works from
    // m_categoryId when it checks the choice and shows its name.
    m_picker->SetOnPick([this] {
        if (const ITMCategory* category = m_picker->GetFocusedCategory(); category != nullptr) {
            PickCategory(category->GetId());
            m_ui.category->HidePopup();
        }
    });
    // Opening the list puts the focus on the category in use. An empty or unknown id finds nothing
    // and leaves the focus where the picker has it.
    connect(m_ui.category, &TCategoryDropDown::popupOpened, this, [this] {
        m_picker->SetDropDownOpen(true);
        const ITMCategoryManager* categories = m_services.kernel->GetCategoryManager();
        if (const ITMCategory* category = categories != nullptr ? categories->FindById(m_categoryId) : nullptr) {
            m_picker->FocusCategory(category);
        }
    });
    connect(m_ui.category, &TCategoryDropDown::popupClosed, this, &TFrmTask::CategoryPopupClosed);

    // The history has to be read before the form is first shown, since ApplyNewTaskDefaults takes
    // the remembered category from it.
    m_history = ReadTaskEditorHistory(m_placementFile);
    ConnectChanges();
    SetEditData();
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);
}

// This body runs before m_picker is destroyed and before Qt deletes the child widgets, so the
// picker lets go of the tree while the tree still exists. The category manager and the model
// signals belong to others and are detached here too.
TFrmTask::~TFrmTask() {
    m_picker->SetTreeList(nullptr);
    m_picker->SetCategoryManager(nullptr);
    m_picker->SetModelSignals(nullptr);
}

bool TFrmTask::Team() const {
    return m_services.applicationKind == akTeam;
}

QWidget* TFrmTask::Page(TaskEditorPage page) const {
    switch (page) {
    case TaskEditorPage::General:
        return m_ui.generalPage;
    case TaskEditorPage::Reminder:
        return m_ui.reminderPage;
    case TaskEditorPage::Resources:
        return m_ui.resourcesPage;
    case TaskEditorPage::Hyperlink:
        return m_ui.linkPage;
    case TaskEditorPage::Note:
        return m_ui.notePage;
    case TaskEditorPage::Info:
        return m_ui.infoPage;
    }
    return nullptr;
}

// m_loading silences only this report. The status and enabling rules still run while controls are
// being filled.
void TFrmTask::Changed() {
    if (!m_loading) {
        SetModified();
    }
}

void TFrmTask::InitControls() {
    m_loading = true;
    m_transfer.Clear(m_services.clock->Today(), m_services.clock->Now());
    m_categoryId.clear();
    ShowCategoryName();
    ShowNextDue();
    ApplyStatusRule();
    // Loading ends before UpdateEnabling, which reads the final state of the check boxes and radio
    // buttons.
    m_loading = false;
    UpdateEnabling();
}

void TFrmTask::DataToControls() {
    m_loading = true;
    m_categoryId = m_data.CategoryId;
    ShowCategoryName();
    m_transfer.DataToControls();
    ShowNextDue();
    // The completion box gets its enabled state from the status just loaded, and its value is
    // brought in line with that status.
    ApplyStatusRule();
    m_loading = false;
    UpdateEnabling();
}

void TFrmTask::ControlsToData() {
    // The category box shows only a name, so the id is handed over separately.
    m_transfer.ControlsToData(m_categoryId);
}

// False for an empty id and also for an id whose category no longer exists, so validation judges
// the kernel's present list and not just the stored text.
bool TFrmTask::HasCategory() const {
    const ITMCategoryManager* categories = m_services.kernel->GetCategoryManager();
    return categories != nullptr && categories->FindById(m_categoryId) != nullptr;
}

// Reports one problem at a time. With no problem, ok and message keep the values the caller gave
// them. Only an interactive check moves the user to the place of the problem.
void TFrmTask::ValidateData(bool& ok, std::string& message, bool interactive) {
    const std::optional<TaskEditorProblem> problem =
        FindTaskEditorProblem(m_transfer.Input(HasCategory()),
                              [](const std::string& path) { return QFileInfo(ToDisplayText(path)).isFile(); });
    if (!problem) {
        return;
    }
    ok = false;
    message = problem->message;
    if (interactive) {
        // The page is brought to the front first, since a control on a hidden page cannot take the
        // visible focus. The control is looked up by its object name, so renaming a control in the
        // page builder must be matched in the rules; when the name is not found, only the page
        // changes.
        m_ui.pages->setCurrentWidget(Page(problem->page));
        if (auto* control = findChild<QWidget*>(QString::fromStdString(problem->control))) {
            control->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Runs under m_loading, so that remembered values put into a new task do not mark it as modified.
void TFrmTask::ApplyNewTaskDefaults() {
    m_loading = true;
    m_categoryId = NewTaskCategoryId(*m_services.kernel, m_history.categoryId);
    ShowCategoryName();
    m_transfer.ApplyHistory();
    m_loading = false;
    UpdateEnabling();
}

// Called once from the constructor; a second call would connect each signal twice. Buttons that
// express a user's choice use clicked, which setChecked does not raise, while state that must be
// followed whoever sets it uses toggled.
void TFrmTask::ConnectChanges() {
    const auto changed = [this] { Changed(); };
    connect(m_ui.name, &QLineEdit::textChanged, this, changed);
    connect(m_ui.priority, &QComboBox::currentIndexChanged, this, changed);
    connect(m_ui.status, &QComboBox::currentIndexChanged, this, &TFrmTask::StatusChanged);
    connect(m_ui.complete, &QSpinBox::valueChanged, this, &TFrmTask::CompleteChanged);
    // Only the status is set here; its index change then runs StatusChanged, which brings the
    // completion along.
    connect(m_ui.check, &QToolButton::clicked, this,
            [this] { m_ui.status->setCurrentIndex(m_ui.status->findData(tsOk)); });
    connect(m_ui.isDueDate, &QCheckBox::toggled, this, [this] {
        UpdateEnabling();
        Changed();
    });
    // Because these two listen to clicked, RecurrenceChosen and EditRecurrence can check either
    // button without running OnceChosen or RecurrenceChosen again.
    connect(m_ui.once, &QRadioButton::clicked, this, &TFrmTask::OnceChosen);
    connect(m_ui.recurrence, &QRadioButton::clicked, this, &TFrmTask::RecurrenceChosen);
    connect(m_ui.dueDate, &QDateEdit::dateChanged, this, changed);
    connect(m_ui.dueTime, &QTimeEdit::timeChanged, this, changed);
    connect(m_ui.today, &QToolButton::clicked, this,
            [this] { m_ui.dueDate->setDate(ToQDate(m_services.clock->Today())); });
    connect(m_ui.editRecurrence, &QToolButton::clicked, this, &TFrmTask::EditRecurrence);
    connect(m_ui.describeRecurrence, &QToolButton::clicked, this, &TFrmTask::DescribeRecurrence);
    connect(m_ui.estimated, &TDurationEdit::minutesChanged, this, changed);
    connect(m_ui.actual, &TDurationEdit::minutesChanged, this, changed);
    connect(m_ui.noteSmall, &QTextEdit::textChanged, this, [this] { MirrorNote(*m_ui.noteSmall, *m_ui.note); });
    connect(m_ui.note, &QTextEdit::textChanged, this, [this] { MirrorNote(*m_ui.note, *m_ui.noteSmall); });

    connect(m_ui.isReminder, &QCheckBox::toggled, this, [this] {
        UpdateEnabling();
        Changed();
    });
    // Qt raises toggled before clicked, so the enabling is already up to date when
    // ReminderSwitched fills in the moment. Loading a task raises toggled alone and so keeps its
    // stored reminder time.
    connect(m_ui.isReminder, &QCheckBox::clicked, this, &TFrmTask::ReminderSwitched);
    for (QRadioButton* choice : {m_ui.at, m_ui.before}) {
        connect(choice, &QRadioButton::toggled, this, [this] {
            UpdateEnabling();
            Changed();
        });
    }
    connect(m_ui.reminderDate, &QDateEdit::dateChanged, this, changed);
    connect(m_ui.reminderTime, &QTimeEdit::timeChanged, this, changed);
    connect(m_ui.relativeValue, &QSpinBox::valueChanged, this, changed);
    connect(m_ui.relativeValue, &QSpinBox::textChanged, this, changed);
    connect(m_ui.relativeKind, &QComboBox::currentIndexChanged, this, changed);
    connect(m_ui.reminderFile, &QLineEdit::textChanged, this, changed);
    connect(m_ui.browseSound, &QToolButton::clicked, this, &TFrmTask::BrowseSound);
    connect(m_ui.playSound, &QToolButton::clicked, this, &TFrmTask::PlaySound);
    connect(m_ui.email, &QComboBox::editTextChanged, this, changed);
    // An address enters the history when editing ends, not at each keystroke, which would store
    // every half-typed text.
    connect(m_ui.email->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        m_history.AddEmail(FromDisplayText(m_ui.email->currentText()));
        m_transfer.ShowEmailHistory();
    });
    connect(m_ui.msgBox, &QCheckBox::toggled, this, changed);
    // These controls can be absent, so each use of them tests the pointer first.
    if (m_ui.emailResources != nullptr) {
        m_ui.emailTable->SetOnChanged([this] { EmailResourceTicked(); });
        connect(m_ui.emailResources, &QToolButton::clicked, this,
                [this] { m_ui.emailPopup->DropDownUnder(m_ui.email); });
    }
    if (m_ui.assign != nullptr) {
        m_ui.resourceTable->SetOnChanged(changed);
    }
    connect(m_ui.url, &QLineEdit::textChanged, this, changed);
    connect(m_ui.browseLink, &QToolButton::clicked, this, &TFrmTask::BrowseLink);
    connect(m_ui.openLink, &QToolButton::clicked, this, &TFrmTask::OpenLink);
}

void TFrmTask::StatusChanged() {
    // Set while CompleteChanged chooses the status; that method applies the rule and reports the
    // change itself.
    if (m_inStatusRule) {
        return;
    }
    ApplyStatusRule();
    Changed();
}

// Makes the completion follow the status. The flag keeps setValue from entering CompleteChanged,
// which would pick a status from the new number and could undo the one just chosen.
void TFrmTask::ApplyStatusRule() {
    const auto status = static_cast<TTaskStatus>(m_ui.status->currentData().toInt());
    const StatusCompletion completion = CompletionForStatus(status, m_ui.complete->value());
    m_inStatusRule = true;
    m_ui.complete->setValue(completion.complete);
    m_inStatusRule = false;
    m_ui.complete->setEnabled(completion.completeEditable);
}

// The reverse direction: a completion entered by the user may call for another status. No result
// means the present status still fits.
void TFrmTask::CompleteChanged() {
    if (m_inStatusRule) {
        return;
    }
    Changed();
    const auto status = static_cast<TTaskStatus>(m_ui.status->currentData().toInt());
    const std::optional<TTaskStatus> next = StatusForCompletion(m_ui.complete->value(), status);
    if (!next) {
        return;
    }
    m_inStatusRule = true;
    m_ui.status->setCurrentIndex(m_ui.status->findData(*next));
    m_inStatusRule = false;
    if (*next == tsOk) {
        // The completion box is about to be disabled; the focus must not stay on it.
        m_ui.status->setFocus();
    }
    // StatusChanged was held off above, so the rule has to be applied here for the new status to
    // set the completion's value and enabled state.
    ApplyStatusRule();
}

// Reads four switches, lets EnablingFor decide, and applies the result to the controls. Checking a
// radio button below raises toggled, whose handler calls this method again; m_inEnabling ends that
// inner call at once.
void TFrmTask::UpdateEnabling() {
    if (m_inEnabling) {
        return;
    }
    m_inEnabling = true;
    const TaskEditorEnabling enabling = EnablingFor({m_ui.isDueDate->isChecked(), m_ui.recurrence->isChecked(),
                                                     m_ui.isReminder->isChecked(), m_ui.before->isChecked()});
    m_ui.once->setEnabled(enabling.onceAndRecurrence);
    m_ui.recurrence->setEnabled(enabling.onceAndRecurrence);
    for (QWidget* control : std::initializer_list<QWidget*>{m_ui.dueDate, m_ui.today, m_ui.dueTime}) {
        control->setEnabled(enabling.dueDateBoxes);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_ui.nextDue, m_ui.editRecurrence, m_ui.describeRecurrence}) {
        control->setEnabled(enabling.nextDueBox);
    }
    m_ui.at->setEnabled(enabling.at);
    m_ui.before->setEnabled(enabling.before);
    // The other button is checked instead of unchecking this one, as an exclusive radio button
    // cannot be switched off by itself. If "before" is checked but beforeSelected is false, "at"
    // gets checked and Qt clears "before".
    if (enabling.beforeSelected != m_ui.before->isChecked()) {
        (enabling.beforeSelected ? m_ui.before : m_ui.at)->setChecked(true);
    }
    m_ui.relativeValue->setEnabled(enabling.beforeFields);
    m_ui.relativeKind->setEnabled(enabling.beforeFields);
    m_ui.reminderDate->setEnabled(enabling.reminderDateTime);
    m_ui.reminderTime->setEnabled(enabling.reminderDateTime);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_ui.reminderFile, m_ui.browseSound, m_ui.playSound, m_ui.email}) {
        control->setEnabled(enabling.reminderExtras);
    }
    if (m_ui.emailResources != nullptr) {
        m_ui.emailResources->setEnabled(enabling.reminderExtras);
    }
    m_inEnabling = false;
}

// Switching the reminder on in "at" mode proposes the due moment as the reminder time, replacing
// the date and time shown there. Switching it off changes neither.
void TFrmTask::ReminderSwitched() {
    if (m_ui.isReminder->isChecked() && m_ui.isDueDate->isChecked() && m_ui.at->isChecked()) {
        // The date gives whole days and the time a fraction of a day, so their sum is one moment:
        // 18:00 adds 0.75.
        DateTime moment = FromQDate(m_ui.dueDate->date()) + FromQTime(m_ui.dueTime->time());
        if (m_data.IsRecurring()) {
            const ITMRecurrenceRule* rule = m_data.ActiveRule();
            // A recurring task takes the next occurrence from now on, not the fixed due date
            // boxes. Without a rule the present moment stands in.
            moment = rule != nullptr ? rule->NextOccurrence(m_services.clock->Now()) : m_services.clock->Now();
        }
        m_ui.reminderDate->setDate(ToQDate(moment));
        m_ui.reminderTime->setTime(ToQTime(moment));
    }
    UpdateEnabling();
}

// The editor works directly on the rule list of the data object, and kind carries the choice in
// and out. False means that no editor is set or that it was not confirmed; callers then do not
// take over kind.
bool TFrmTask::RunRecurrenceEditor(TRecurrenceKind& kind) {
    return m_services.recurrenceEditor && m_services.recurrenceEditor(this, *m_data.RecurrenceRules, kind);
}

// LastRecurrenceKind is left alone, so that going back to "Recurrence" restores the earlier kind
// without opening the editor.
void TFrmTask::OnceChosen() {
    m_data.RecurrenceKind = rkOnce;
    ShowNextDue();
    UpdateEnabling();
    Changed();
}

// The editor opens only when there is no earlier kind to return to. With LastRecurrenceKind at
// rkHourly, for example, choosing "Once" and then "Recurrence" simply sets rkHourly again.
void TFrmTask::RecurrenceChosen() {
    if (m_data.LastRecurrenceKind == rkOnce) {
        TRecurrenceKind kind = rkHourly;
        m_data.RecurrenceKind = kind;
        if (RunRecurrenceEditor(kind) && kind != rkOnce) {
            m_data.RecurrenceKind = kind;
            m_data.LastRecurrenceKind = kind;
        } else {
            // Cancelling, having no editor, or choosing rkOnce in it all end here, and the radio
            // button must go back to match the data.
            m_data.RecurrenceKind = rkOnce;
            m_ui.once->setChecked(true);
        }
    } else {
        m_data.RecurrenceKind = m_data.LastRecurrenceKind;
    }
    ShowNextDue();
    UpdateEnabling();
    Changed();
}

// Works on a local kind, so a cancelled editor leaves RecurrenceKind as it was.
void TFrmTask::EditRecurrence() {
    TRecurrenceKind kind = m_data.RecurrenceKind;
    if (!RunRecurrenceEditor(kind)) {
        return;
    }
    m_data.RecurrenceKind = kind;
    // If the user picked rkOnce, this forgets the earlier kind too, and the next choice of
    // "Recurrence" opens the editor again.
    m_data.LastRecurrenceKind = kind;
    (kind == rkOnce ? m_ui.once : m_ui.recurrence)->setChecked(true);
    ShowNextDue();
    UpdateEnabling();
    Changed();
}

void TFrmTask::DescribeRecurrence() {
    const ITMRecurrenceRule* rule = m_data.IsRecurring() ? m_data.ActiveRule() : nullptr;
    if (rule == nullptr) {
        return;
    }
    if (const std::string text = rule->Describe(); !text.empty()) {
        m_services.prompter->ShowInformation(text);
    }
}

void TFrmTask::ShowNextDue() {
    const ITMRecurrenceRule* rule = m_data.IsRecurring() ? m_data.ActiveRule() : nullptr;
    if (rule == nullptr) {
        m_ui.nextDue->setText(QStringLiteral("-"));
        m_ui.nextDue->setToolTip({});
        return;
    }
    // Asking from one minute before the start lets the start itself count as an occurrence: a
    // start at 9:00 is asked for from 8:59. The box thus shows the first occurrence of the rule,
    // whatever the present time is.
    const DateTime next = rule->NextOccurrence(rule->GetStart() - kMinute);
    m_ui.nextDue->setText(DateTimeDisplayText(next));
    m_ui.nextDue->setToolTip(ToDisplayText(rule->Describe()));
}

// Keeps the two note boxes alike, whichever is typed in. Setting the text of one raises its
// textChanged, which would copy back endlessly without m_mirroring.
void TFrmTask::MirrorNote(QTextEdit& from, QTextEdit& to) {
    if (m_mirroring) {
        return;
    }
    m_mirroring = true;
    to.setHtml(from.toHtml());
    // setHtml clears the modified mark of the target document, so the mark is copied after the
    // text.
    to.document()->setModified(from.document()->isModified());
    m_mirroring = false;
    Changed();
}

// The focus may sit on a child inside a text box, so the ancestors are tested as well as the boxes
// themselves.
bool TFrmTask::NoteHasFocus() const {
    const QWidget* focus = focusWidget();
    return focus != nullptr && (focus == m_ui.note || focus == m_ui.noteSmall || m_ui.note->isAncestorOf(focus) ||
                                m_ui.noteSmall->isAncestorOf(focus));
}

void TFrmTask::BrowseSound() {
    FileDialogRequest request;
    request.title = QStringLiteral("Sound");
    request.filter = QStringLiteral("Media files|*.wav");
    request.defaultSuffix = QStringLiteral("*.wav");
    // Browsing starts from the file already entered, or from the sound folder when the box is
    // empty.
    request.initialPath = m_ui.reminderFile->text().isEmpty() ? QString::fromStdString(m_services.soundFolder.string())
                                                              : m_ui.reminderFile->text();
    if (const std::optional<QString> path = m_services.fileDialogs->AskOpenFileName(request)) {
        m_ui.reminderFile->setText(*path);
    }
}

void TFrmTask::PlaySound() {
    const QString path = m_ui.reminderFile->text();
    // Errors of playing are not the user's concern here; a missing file is simply not played.
    if (!path.isEmpty() && QFileInfo(path).isFile() && m_services.playSound) {
        m_services.playSound(FromDisplayText(path));
    }
}

void TFrmTask::BrowseLink() {
    FileDialogRequest request;
    request.title = QStringLiteral("Document");
    request.filter = QStringLiteral("All files|*.*");
    request.initialPath = m_ui.url->text();
    if (const std::optional<QString> path = m_services.fileDialogs->AskOpenFileName(request)) {
        m_ui.url->setText(*path);
    }
}

void TFrmTask::OpenLink() {
    const std::string link = FromDisplayText(m_ui.url->text());
    if (m_services.openLink) {
        m_services.openLink(link);
    } else {
        // The qualifier is needed: inside the class, the plain name finds this member, which takes
        // no argument.
        listora::OpenLink(link);
    }
}

// Appends the addresses of ticked rows to what the user has typed. Clearing a tick removes nothing
// from the text.
void TFrmTask::EmailResourceTicked() {
    QString text = m_ui.email->currentText();
    for (std::int32_t row = 0; row < m_ui.emailRows.RowCount(); ++row) {
        // The rows are tick, name, e-mail.
        const QString address = ToDisplayText(m_ui.emailRows.GetCell(row, 2));
        // Every tick walks through all rows again, so addresses already in the text, in upper or
        // lower case, are skipped. With "x" in the box and rows x and y ticked, the result is
        // "x;y".
        if (m_ui.emailRows.IsChecked(row) && !address.isEmpty() && !text.contains(address, Qt::CaseInsensitive)) {
            text += (text.trimmed().isEmpty() ? QString() : QStringLiteral(";")) + address;
        }
    }
    m_ui.email->setEditText(text);
}

// Picking the category already chosen returns early, so it does not mark the task as modified.
void TFrmTask::PickCategory(const std::string& id) {
    if (id == m_categoryId) {
        return;
    }
    m_categoryId = id;
    ShowCategoryName();
    Changed();
}

// The chosen category may have been deleted or renamed while the list was open. An id that no
// longer resolves is dropped, and the name is read afresh in either case.
void TFrmTask::CategoryPopupClosed() {
    m_picker->SetDropDownOpen(false);
    const ITMCategoryManager* categories = m_services.kernel->GetCategoryManager();
    if (!m_categoryId.empty() && (categories == nullptr || categories->FindById(m_categoryId) == nullptr)) {
        m_categoryId.clear();
    }
    ShowCategoryName();
}

void TFrmTask::ShowCategoryName() {
    const ITMCategoryManager* categories = m_services.kernel->GetCategoryManager();
    const ITMCategory* category = categories != nullptr ? categories->FindById(m_categoryId) : nullptr;
    if (category == nullptr) {
        m_ui.category->SetCategoryText({});
        return;
    }
    m_ui.category->SetCategoryText(ToDisplayText(category->GetName()),
                                   CategoryPictures::Icon(category->GetImageIndex()));
}

void TFrmTask::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier) != 0) {
        // Ctrl+Enter confirms the form except while a note is being edited. The key is accepted in
        // both cases, so the base class never sees it.
        if (!NoteHasFocus()) {
            Ok();
        }
        event->accept();
        return;
    }
    TFrmBaseEdit::keyPressEvent(event);
}

void TFrmTask::showEvent(QShowEvent* event) {
    // Show events can come more than once; the defaults and the first focus are applied only at
    // the first, so later ones do not overwrite what the user has entered.
    if (!m_defaultsApplied) {
        m_defaultsApplied = true;
        if (GetEditMode() == emNew) {
            ApplyNewTaskDefaults();
        }
        m_ui.name->setFocus();
    }
    TFrmBaseEdit::showEvent(event);
}

// QDialog comes through here for OK and for Cancel alike, so the history is written either way.
// The popup is closed first, because its closing handler may still clear m_categoryId, which the
// history stores.
void TFrmTask::done(int result) {
    if (m_ui.category->IsOpen()) {
        m_ui.category->HidePopup();
    }
    m_transfer.WriteHistory(m_categoryId);
    TFrmBaseEdit::done(result);
}

} // namespace listora
