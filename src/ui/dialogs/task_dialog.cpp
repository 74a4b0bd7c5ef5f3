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
#include "ui/platform/display_text.h"
#include "ui/platform/category_pictures.h"
#include "ui/platform/file_dialogs.h"
#include "ui/models/qt_date_time.h"
#include "ui/views/category_drop_down.h"
#include "ui/views/duration_edit.h"
#include "ui/views/task_grid/task_grid_link.h"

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
constexpr DateTime kMinute = 1.0 / kMinutesPerDay;
} // namespace

TFrmTask::TFrmTask(EditMode mode, TTaskDataObject& data, std::filesystem::path placementFile,
                   const TaskEditorServices& services, QWidget* parent)
    : TFrmBaseEdit(mode, QStringLiteral("Task"), placementFile, *services.prompter, parent), m_data(data),
      m_services(services), m_placementFile(std::move(placementFile)),
      m_picker(services.categoryPicker(*services.prompter)) {
    setObjectName(QStringLiteral("TFrmTask"));
    if (m_services.fileDialogs == nullptr) {
        m_ownFileDialogs = std::make_unique<QtFileDialogs>(this);
        m_services.fileDialogs = m_ownFileDialogs.get();
    }
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->setAccessibleName(QStringLiteral("Pages"));
    BuildGeneralPage();
    BuildReminderPage();
    BuildResourcesPage();
    BuildHyperlinkPage();
    BuildNotePage();
    BuildInfoPage();
    ContentLayout()->addWidget(m_pages, 1);
    auto* hint = new QLabel(QStringLiteral("Hint: Use shortcut Ctrl+Tab to switch between pages"), this);
    hint->setObjectName(QStringLiteral("lHint"));
    hint->setEnabled(false);
    ContentLayout()->addWidget(hint);
    OkButton()->setToolTip(QStringLiteral("OK (Ctrl+Enter)"));

    auto* nextPage = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(nextPage, &QShortcut::activated, this,
            [this] { m_pages->setCurrentIndex((m_pages->currentIndex() + 1) % m_pages->count()); });
    auto* previousPage = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(previousPage, &QShortcut::activated, this,
            [this] { m_pages->setCurrentIndex((m_pages->currentIndex() + m_pages->count() - 1) % m_pages->count()); });

    ITMKernel* kernel = m_services.kernel;
    m_picker->SetApplicationKind(m_services.applicationKind);
    m_picker->SetFlatMode(m_services.applicationKind == akSingleUser);
    m_picker->SetKernel(kernel);
    m_picker->SetCategoryManager(kernel->GetCategoryManager());
    m_picker->SetPickerEdit(m_category);
    m_picker->SetTreeList(&m_category->Tree());
    m_picker->SetOnPick([this] {
        if (const ITMCategory* category = m_picker->GetFocusedCategory(); category != nullptr) {
            PickCategory(category->GetId());
            m_category->HidePopup();
        }
    });
    connect(m_category, &TCategoryDropDown::popupOpened, this, [this] {
        m_picker->SetDropDownOpen(true);
        const ITMCategoryManager* categories = m_services.kernel->GetCategoryManager();
        if (const ITMCategory* category = categories != nullptr ? categories->FindById(m_categoryId) : nullptr) {
            m_picker->FocusCategory(category);
        }
    });
    connect(m_category, &TCategoryDropDown::popupClosed, this, &TFrmTask::CategoryPopupClosed);

    m_history = ReadTaskEditorHistory(m_placementFile);
    ConnectChanges();
    SetEditData();
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);
}

TFrmTask::~TFrmTask() {
    m_picker->SetTreeList(nullptr);
    m_picker->SetCategoryManager(nullptr);
    m_picker->SetKernel(nullptr);
}

bool TFrmTask::Team() const {
    return m_services.applicationKind == akTeam;
}

QWidget* TFrmTask::Page(TaskEditorPage page) const {
    switch (page) {
    case TaskEditorPage::General:
        return m_generalPage;
    case TaskEditorPage::Reminder:
        return m_reminderPage;
    case TaskEditorPage::Resources:
        return m_resourcesPage;
    case TaskEditorPage::Hyperlink:
        return m_linkPage;
    case TaskEditorPage::Note:
        return m_notePage;
    case TaskEditorPage::Info:
        return m_infoPage;
    }
    return nullptr;
}

void TFrmTask::Changed() {
    if (!m_loading) {
        SetModified();
    }
}

void TFrmTask::ConnectChanges() {
    const auto changed = [this] { Changed(); };
    connect(m_name, &QLineEdit::textChanged, this, changed);
    connect(m_priority, &QComboBox::currentIndexChanged, this, changed);
    connect(m_status, &QComboBox::currentIndexChanged, this, &TFrmTask::StatusChanged);
    connect(m_complete, &QSpinBox::valueChanged, this, &TFrmTask::CompleteChanged);
    connect(m_check, &QToolButton::clicked, this, [this] { m_status->setCurrentIndex(m_status->findData(tsOk)); });
    connect(m_isDueDate, &QCheckBox::toggled, this, [this] {
        UpdateEnabling();
        Changed();
    });
    connect(m_once, &QRadioButton::clicked, this, &TFrmTask::OnceChosen);
    connect(m_recurrence, &QRadioButton::clicked, this, &TFrmTask::RecurrenceChosen);
    connect(m_dueDate, &QDateEdit::dateChanged, this, changed);
    connect(m_dueTime, &QTimeEdit::timeChanged, this, changed);
    connect(m_today, &QToolButton::clicked, this, [this] { m_dueDate->setDate(ToQDate(m_services.clock->Today())); });
    connect(m_editRecurrence, &QToolButton::clicked, this, &TFrmTask::EditRecurrence);
    connect(m_describeRecurrence, &QToolButton::clicked, this, &TFrmTask::DescribeRecurrence);
    connect(m_estimated, &TDurationEdit::minutesChanged, this, changed);
    connect(m_actual, &TDurationEdit::minutesChanged, this, changed);
    connect(m_noteSmall, &QTextEdit::textChanged, this, [this] { MirrorNote(*m_noteSmall, *m_note); });
    connect(m_note, &QTextEdit::textChanged, this, [this] { MirrorNote(*m_note, *m_noteSmall); });

    connect(m_isReminder, &QCheckBox::toggled, this, [this] {
        UpdateEnabling();
        Changed();
    });
    connect(m_isReminder, &QCheckBox::clicked, this, &TFrmTask::ReminderSwitched);
    for (QRadioButton* choice : {m_at, m_before}) {
        connect(choice, &QRadioButton::toggled, this, [this] {
            UpdateEnabling();
            Changed();
        });
    }
    connect(m_reminderDate, &QDateEdit::dateChanged, this, changed);
    connect(m_reminderTime, &QTimeEdit::timeChanged, this, changed);
    connect(m_relativeValue, &QSpinBox::valueChanged, this, changed);
    connect(m_relativeValue, &QSpinBox::textChanged, this, changed);
    connect(m_relativeKind, &QComboBox::currentIndexChanged, this, changed);
    connect(m_reminderFile, &QLineEdit::textChanged, this, changed);
    connect(m_browseSound, &QToolButton::clicked, this, &TFrmTask::BrowseSound);
    connect(m_playSound, &QToolButton::clicked, this, &TFrmTask::PlaySound);
    connect(m_email, &QComboBox::editTextChanged, this, changed);
    connect(m_email->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        m_history.AddEmail(FromDisplayText(m_email->currentText()));
        SetEmailHistory();
    });
    connect(m_msgBox, &QCheckBox::toggled, this, changed);
    if (m_assign != nullptr) {
        m_resourceTable->SetOnChanged(changed);
    }
    connect(m_url, &QLineEdit::textChanged, this, changed);
}

void TFrmTask::StatusChanged() {
    if (m_inStatusRule) {
        return;
    }
    ApplyStatusRule();
    Changed();
}

void TFrmTask::ApplyStatusRule() {
    const auto status = static_cast<TTaskStatus>(m_status->currentData().toInt());
    const StatusCompletion completion = CompletionForStatus(status, m_complete->value());
    m_inStatusRule = true;
    m_complete->setValue(completion.complete);
    m_inStatusRule = false;
    m_complete->setEnabled(completion.completeEditable);
}

void TFrmTask::CompleteChanged() {
    if (m_inStatusRule) {
        return;
    }
    Changed();
    const auto status = static_cast<TTaskStatus>(m_status->currentData().toInt());
    const std::optional<TTaskStatus> next = StatusForCompletion(m_complete->value(), status);
    if (!next) {
        return;
    }
    m_inStatusRule = true;
    m_status->setCurrentIndex(m_status->findData(*next));
    m_inStatusRule = false;
    if (*next == tsOk) {
        // The completion box is about to be disabled; the focus must not stay on it.
        m_status->setFocus();
    }
    ApplyStatusRule();
}

void TFrmTask::UpdateEnabling() {
    if (m_inEnabling) {
        return;
    }
    m_inEnabling = true;
    const TaskEditorEnabling enabling = EnablingFor(
        {m_isDueDate->isChecked(), m_recurrence->isChecked(), m_isReminder->isChecked(), m_before->isChecked()});
    m_once->setEnabled(enabling.onceAndRecurrence);
    m_recurrence->setEnabled(enabling.onceAndRecurrence);
    for (QWidget* control : std::initializer_list<QWidget*>{m_dueDate, m_today, m_dueTime}) {
        control->setEnabled(enabling.dueDateBoxes);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{m_nextDue, m_editRecurrence, m_describeRecurrence}) {
        control->setEnabled(enabling.nextDueBox);
    }
    m_at->setEnabled(enabling.at);
    m_before->setEnabled(enabling.before);
    if (enabling.beforeSelected != m_before->isChecked()) {
        (enabling.beforeSelected ? m_before : m_at)->setChecked(true);
    }
    m_relativeValue->setEnabled(enabling.beforeFields);
    m_relativeKind->setEnabled(enabling.beforeFields);
    m_reminderDate->setEnabled(enabling.reminderDateTime);
    m_reminderTime->setEnabled(enabling.reminderDateTime);
    for (QWidget* control : std::initializer_list<QWidget*>{m_reminderFile, m_browseSound, m_playSound, m_email}) {
        control->setEnabled(enabling.reminderExtras);
    }
    if (m_emailResources != nullptr) {
        m_emailResources->setEnabled(enabling.reminderExtras);
    }
    m_inEnabling = false;
}

void TFrmTask::ReminderSwitched() {
    if (m_isReminder->isChecked() && m_isDueDate->isChecked() && m_at->isChecked()) {
        DateTime moment = FromQDate(m_dueDate->date()) + FromQTime(m_dueTime->time());
        if (m_data.IsRecurring()) {
            const ITMRecurrenceRule* rule = m_data.ActiveRule();
            moment = rule != nullptr ? rule->NextOccurrence(m_services.clock->Now()) : m_services.clock->Now();
        }
        m_reminderDate->setDate(ToQDate(moment));
        m_reminderTime->setTime(ToQTime(moment));
    }
    UpdateEnabling();
}

bool TFrmTask::RunRecurrenceEditor(TRecurrenceKind& kind) {
    return m_services.recurrenceEditor && m_services.recurrenceEditor(this, *m_data.RecurrenceRules, kind);
}

void TFrmTask::OnceChosen() {
    m_data.RecurrenceKind = rkOnce;
    ShowNextDue();
    UpdateEnabling();
    Changed();
}

void TFrmTask::RecurrenceChosen() {
    if (m_data.LastRecurrenceKind == rkOnce) {
        TRecurrenceKind kind = rkHourly;
        m_data.RecurrenceKind = kind;
        if (RunRecurrenceEditor(kind) && kind != rkOnce) {
            m_data.RecurrenceKind = kind;
            m_data.LastRecurrenceKind = kind;
        } else {
            m_data.RecurrenceKind = rkOnce;
            m_once->setChecked(true);
        }
    } else {
        m_data.RecurrenceKind = m_data.LastRecurrenceKind;
    }
    ShowNextDue();
    UpdateEnabling();
    Changed();
}

void TFrmTask::EditRecurrence() {
    TRecurrenceKind kind = m_data.RecurrenceKind;
    if (!RunRecurrenceEditor(kind)) {
        return;
    }
    m_data.RecurrenceKind = kind;
    m_data.LastRecurrenceKind = kind;
    (kind == rkOnce ? m_once : m_recurrence)->setChecked(true);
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
        m_nextDue->setText(QStringLiteral("-"));
        m_nextDue->setToolTip({});
        return;
    }
    const DateTime next = rule->NextOccurrence(rule->GetStart() - kMinute);
    m_nextDue->setText(DateTimeDisplayText(next));
    m_nextDue->setToolTip(ToDisplayText(rule->Describe()));
}

void TFrmTask::MirrorNote(QTextEdit& from, QTextEdit& to) {
    if (m_mirroring) {
        return;
    }
    m_mirroring = true;
    to.setHtml(from.toHtml());
    to.document()->setModified(from.document()->isModified());
    m_mirroring = false;
    Changed();
}

bool TFrmTask::NoteHasFocus() const {
    const QWidget* focus = focusWidget();
    return focus != nullptr &&
           (focus == m_note || focus == m_noteSmall || m_note->isAncestorOf(focus) || m_noteSmall->isAncestorOf(focus));
}

void TFrmTask::BrowseSound() {
    FileDialogRequest request;
    request.title = QStringLiteral("Sound");
    request.filter = QStringLiteral("Media files|*.wav");
    request.defaultSuffix = QStringLiteral("*.wav");
    request.initialPath = m_reminderFile->text().isEmpty() ? QString::fromStdString(m_services.soundFolder.string())
                                                           : m_reminderFile->text();
    if (const std::optional<QString> path = m_services.fileDialogs->AskOpenFileName(request)) {
        m_reminderFile->setText(*path);
    }
}

void TFrmTask::PlaySound() {
    const QString path = m_reminderFile->text();
    // Errors of playing are not the user's concern here; a missing file is simply not played.
    if (!path.isEmpty() && QFileInfo(path).isFile() && m_services.playSound) {
        m_services.playSound(FromDisplayText(path));
    }
}

void TFrmTask::BrowseLink() {
    FileDialogRequest request;
    request.title = QStringLiteral("Document");
    request.filter = QStringLiteral("All files|*.*");
    request.initialPath = m_url->text();
    if (const std::optional<QString> path = m_services.fileDialogs->AskOpenFileName(request)) {
        m_url->setText(*path);
    }
}

void TFrmTask::OpenLink() {
    const std::string link = FromDisplayText(m_url->text());
    if (m_services.openLink) {
        m_services.openLink(link);
    } else {
        listora::OpenLink(link);
    }
}

void TFrmTask::EmailResourceTicked() {
    QString text = m_email->currentText();
    for (std::int32_t row = 0; row < m_emailRows.RowCount(); ++row) {
        // The rows are tick, name, e-mail.
        const QString address = ToDisplayText(m_emailRows.GetCell(row, 2));
        if (m_emailRows.IsChecked(row) && !address.isEmpty() && !text.contains(address, Qt::CaseInsensitive)) {
            text += (text.trimmed().isEmpty() ? QString() : QStringLiteral(";")) + address;
        }
    }
    m_email->setEditText(text);
}

void TFrmTask::PickCategory(const std::string& id) {
    if (id == m_categoryId) {
        return;
    }
    m_categoryId = id;
    ShowCategoryName();
    Changed();
}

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
        m_category->SetCategoryText({});
        return;
    }
    m_category->SetCategoryText(ToDisplayText(category->GetName()), CategoryPictures::Icon(category->GetImageIndex()));
}

void TFrmTask::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier) != 0) {
        if (!NoteHasFocus()) {
            Ok();
        }
        event->accept();
        return;
    }
    TFrmBaseEdit::keyPressEvent(event);
}

void TFrmTask::showEvent(QShowEvent* event) {
    if (!m_defaultsApplied) {
        m_defaultsApplied = true;
        if (GetEditMode() == emNew) {
            ApplyNewTaskDefaults();
        }
        m_name->setFocus();
    }
    TFrmBaseEdit::showEvent(event);
}

void TFrmTask::done(int result) {
    if (m_category->IsOpen()) {
        m_category->HidePopup();
    }
    WriteHistory();
    TFrmBaseEdit::done(result);
}

} // namespace listora
