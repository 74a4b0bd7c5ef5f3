// The task editor's pages: which controls each holds, their names, captions and order.
#include "ui/dialogs/task_dialog.h"

#include "core/task_types.h"
#include "ui/views/table_check_controller.h"
#include "ui/dialogs/option_controls.h"
#include "ui/platform/display_text.h"
#include "ui/models/table_check_data_source.h"
#include "ui/views/category_drop_down.h"
#include "ui/views/check_table_popup.h"
#include "ui/views/date_time_box.h"
#include "ui/views/duration_edit.h"
#include "ui/views/rich_note_edit.h"
#include "ui/views/task_grid/task_grid_pictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include <QVBoxLayout>

#include <array>

namespace listora {

namespace {

// Builds the task editor's pages. Each Build method makes a page, lays out its controls, keeps the
// pointers the dialog needs later and adds the page to m_pages last, so the order of the calls is
// the order of the tabs. Qt's parents own the widgets. Named gives a control its object name, by
// which ValidateData finds it again, and its accessible name for screen readers. The resource
// controls are made only when Team() is true, so code that uses them has to test for them first.
template <typename T> T* Named(T* widget, const char* objectName, const QString& accessibleName) {
    widget->setObjectName(QLatin1StringView(objectName));
    widget->setAccessibleName(accessibleName);
    return widget;
}

// The name serves as both the button's text and its accessible name. A QToolButton without an icon
// shows its text, so such a button still has a readable caption. Connecting the click is left to
// the caller.
QToolButton* SmallButton(const char* objectName, const QString& name, const QString& hint, QWidget* parent) {
    auto* button = Named(new QToolButton(parent), objectName, name);
    button->setToolTip(hint);
    button->setText(name);
    return button;
}

// A rich note box, with its formatting bar or without; the text box inside carries the name.
TRichNoteEdit* NoteBox(const char* objectName, const QString& name, bool formattingBar, QWidget* parent) {
    TRichNoteEdit::Options options;
    options.formattingBar = formattingBar;
    auto* box = new TRichNoteEdit(name, options, parent);
    // The object name goes to the inner text box, not to the TRichNoteEdit around it, so a lookup
    // by name gives the widget that takes the typing. Callers put the outer box into the layout
    // and reach the inner one through TextEdit().
    QTextEdit* edit = Named(box->TextEdit(), objectName, name);
    // Tab leaves the box: the keyboard must be able to reach the controls after it.
    edit->setTabChangesFocus(true);
    return box;
}

// Both time boxes show this one text, so their hints cannot come to differ.
const QString kDurationHint = QStringLiteral("Example: 1m or 3h or 2.5d or 2w");

} // namespace

// The page is a grid of five columns: caption, box, caption, and two that the right-hand boxes
// span. The due date controls have a grid of their own inside row 3, so their widths do not
// disturb the page's columns.
void TFrmTask::BuildGeneralPage() {
    m_generalPage = new QWidget(m_pages);
    m_generalPage->setObjectName(QStringLiteral("tsGeneral"));
    auto* grid = new QGridLayout(m_generalPage);

    m_name = Named(new QLineEdit(m_generalPage), "eName", QStringLiteral("Task:"));
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Task:"), m_name, m_generalPage), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 4);

    m_priority = Named(new QComboBox(m_generalPage), "ePriority", QStringLiteral("Priority:"));
    // Runs downwards, so the highest priority stands first and the index in the box is not the
    // priority's value. The value travels as the item's data, which is why SelectData searches by
    // data and ControlsToData reads currentData(). The enum's values between the two ends must be
    // consecutive.
    for (int priority = tpUrgent; priority >= tpLowest; --priority) {
        m_priority->addItem(QIcon(TaskGridPictures::Priority(priority)),
                            ToDisplayText(PriorityText(static_cast<TTaskPriority>(priority))), priority);
    }
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Priority:"), m_priority, m_generalPage), 1, 0);
    grid->addWidget(m_priority, 1, 1);

    m_category = Named(new TCategoryDropDown(m_generalPage), "eCategory", QStringLiteral("Category:"));
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Category:"), m_category, m_generalPage), 1, 2);
    grid->addWidget(m_category, 1, 3, 1, 2);

    m_status = Named(new QComboBox(m_generalPage), "eStatus", QStringLiteral("Status:"));
    // The value is again the item's data. A status outside tsCreated to tsOk gets no item here,
    // and SelectData would show the first one for it.
    for (int status = tsCreated; status <= tsOk; ++status) {
        m_status->addItem(QIcon(TaskGridPictures::Status(status)),
                          ToDisplayText(StatusText(static_cast<TTaskStatus>(status))), status);
    }
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Status:"), m_status, m_generalPage), 2, 0);
    grid->addWidget(m_status, 2, 1);

    m_complete = Named(new QSpinBox(m_generalPage), "eComplete", QStringLiteral("Complete(%):"));
    // The box keeps the value within 0 to 100, and ControlsToData counts exactly 100 as done. An
    // arrow click moves by 5, but a number in between can still be typed.
    m_complete->setRange(0, 100);
    m_complete->setSingleStep(5);
    m_check = SmallButton("bCheck", QStringLiteral("Mark as done"),
                          QStringLiteral("Mark Task as Done(Status: OK,Complete: 100%)"), m_generalPage);
    m_check->setIcon(QIcon(TaskGridPictures::Status(tsOk)));
    m_check->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // M is the mnemonic because C already belongs to Category. The letters on this page have to
    // differ, as one used twice would no longer lead straight to a single control.
    grid->addWidget(NewBuddyLabel(QStringLiteral("Co&mplete(%):"), m_complete, m_generalPage), 2, 2);
    auto* completeRow = new QHBoxLayout;
    completeRow->addWidget(m_complete, 1);
    completeRow->addWidget(m_check);
    grid->addLayout(completeRow, 2, 3, 1, 2);

    auto* due = new QGroupBox(m_generalPage);
    due->setFlat(true);
    auto* dueGrid = new QGridLayout(due);
    m_isDueDate = Named(new QCheckBox(QStringLiteral("&Due date"), due), "eIsDueDate", QStringLiteral("Due date"));
    dueGrid->addWidget(m_isDueDate, 0, 0, 1, 3);
    m_once = Named(new QRadioButton(QStringLiteral("O&nce"), due), "erOnce", QStringLiteral("Once"));
    m_recurrence =
        Named(new QRadioButton(QStringLiteral("&Recurrence"), due), "erReccurence", QStringLiteral("Recurrence"));
    // A button group is exclusive by default, so ticking one of the pair unticks the other.
    // DataToControls relies on this and only ticks the one it wants.
    auto* kinds = new QButtonGroup(due);
    kinds->addButton(m_once);
    kinds->addButton(m_recurrence);
    auto* dueDate = Named(new TDateBox(due), "eDueDate", QStringLiteral("Due day"));
    dueDate->setCalendarPopup(true);
    m_dueDate = dueDate;
    m_today = SmallButton("eDueDateToday", QStringLiteral("Today"), QStringLiteral("Due today"), due);
    m_dueTime = Named(new TTimeBox(due), "eDueTime", QStringLiteral("Due time"));
    // Links the day box to its time box, which therefore has to be made before this call.
    dueDate->SetTimeBox(m_dueTime);
    auto* onceRow = new QHBoxLayout;
    onceRow->addWidget(m_dueDate, 1);
    onceRow->addWidget(m_today);
    onceRow->addWidget(m_dueTime);
    dueGrid->addWidget(m_once, 1, 0);
    dueGrid->addLayout(onceRow, 1, 1);
    m_nextDue = Named(new QLineEdit(due), "eNextDueDate", QStringLiteral("Next due"));
    // ControlsToData does not read this box, so text typed here would be lost; ShowNextDue
    // supplies what it shows.
    m_nextDue->setReadOnly(true);
    m_editRecurrence =
        SmallButton("eNextDueDateEdit", QStringLiteral("Edit recurrence..."), QStringLiteral("Edit recurrence"), due);
    m_describeRecurrence = SmallButton("eNextDueDateDescribe", QStringLiteral("Describe"),
                                       QStringLiteral("Show the recurrence's description"), due);
    auto* nextRow = new QHBoxLayout;
    nextRow->addWidget(m_nextDue, 1);
    nextRow->addWidget(m_editRecurrence);
    nextRow->addWidget(m_describeRecurrence);
    dueGrid->addWidget(m_recurrence, 2, 0);
    dueGrid->addLayout(nextRow, 2, 1);
    dueGrid->setColumnStretch(1, 1);
    // The keyboard goes through each choice's own boxes before the next choice.
    const std::array<QWidget*, 9> order{m_isDueDate, m_once,           m_dueDate,
                                        m_today,     m_dueTime,        m_recurrence,
                                        m_nextDue,   m_editRecurrence, m_describeRecurrence};
    // setTabOrder links one pair at a time, so the loop starts at 1 and nine controls take eight
    // calls: m_isDueDate to m_once, m_once to m_dueDate and so on. Without it the order would
    // follow creation, and m_recurrence, made before the date boxes, would come between m_once and
    // m_dueDate.
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    grid->addWidget(due, 3, 0, 1, 5);

    m_estimated = Named(new TDurationEdit(m_generalPage), "eEstimatedTime", QStringLiteral("Estimated time:"));
    m_actual = Named(new TDurationEdit(m_generalPage), "eActualTime", QStringLiteral("Actual time:"));
    for (TDurationEdit* duration : {m_estimated, m_actual}) {
        duration->setToolTip(kDurationHint);
        duration->setCompleter(nullptr);
    }
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Estimated time:"), m_estimated, m_generalPage), 4, 0);
    grid->addWidget(m_estimated, 4, 1);
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Actual time:"), m_actual, m_generalPage), 4, 2);
    grid->addWidget(m_actual, 4, 3, 1, 2);

    TRichNoteEdit* smallBox = NoteBox("eNoteSmall", QStringLiteral("Note:"), false, m_generalPage);
    m_noteSmall = smallBox->TextEdit();
    // Aligned to the top because row 5 takes the spare height; a centred caption would drift away
    // from the first line of the note.
    grid->addWidget(NewBuddyLabel(QStringLiteral("N&ote:"), m_noteSmall, m_generalPage), 5, 0, Qt::AlignTop);
    grid->addWidget(smallBox, 5, 1, 1, 4);
    grid->setRowStretch(5, 1);
    // Columns 1 and 3 stretch alike, so the left and right boxes share extra width while the
    // captions keep theirs.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    m_pages->addTab(m_generalPage, QStringLiteral("General"));
}

void TFrmTask::BuildReminderPage() {
    m_reminderPage = new QWidget(m_pages);
    m_reminderPage->setObjectName(QStringLiteral("tsReminder"));
    auto* grid = new QGridLayout(m_reminderPage);
    m_isReminder =
        Named(new QCheckBox(QStringLiteral("&Reminder"), m_reminderPage), "eIsReminder", QStringLiteral("Reminder"));
    grid->addWidget(m_isReminder, 0, 0, 1, 4);

    m_at = Named(new QRadioButton(QStringLiteral("A&t"), m_reminderPage), "rReminderOnce", QStringLiteral("At"));
    m_before = Named(new QRadioButton(QStringLiteral("&Before"), m_reminderPage), "rReminderRelative",
                     QStringLiteral("Before"));
    // Only one of the two can be ticked, so ControlsToData needs to look at m_before alone:
    // unticked, it means rmAt.
    auto* kinds = new QButtonGroup(m_reminderPage);
    kinds->addButton(m_at);
    kinds->addButton(m_before);
    auto* reminderDate = Named(new TDateBox(m_reminderPage), "eReminderDate", QStringLiteral("Reminder date"));
    reminderDate->setCalendarPopup(true);
    m_reminderDate = reminderDate;
    m_reminderTime = Named(new TTimeBox(m_reminderPage), "eReminderTime", QStringLiteral("Reminder time"));
    reminderDate->SetTimeBox(m_reminderTime);
    grid->addWidget(m_at, 1, 0);
    grid->addWidget(m_reminderDate, 1, 1);
    grid->addWidget(m_reminderTime, 1, 2);

    m_relativeValue = Named(new QSpinBox(m_reminderPage), "eRemindRelativeValue", QStringLiteral("Before value"));
    m_relativeValue->setRange(1, 10000000);
    m_relativeKind = Named(new QComboBox(m_reminderPage), "eRemindRelativeKind", QStringLiteral("Before unit"));
    // The position in the list is the stored unit: ControlsToData casts currentIndex() to
    // TReminderUnit, and DataToControls sets the index from it. The order here must match the
    // enum, from ruMinutes to ruWeeks; a unit put in the middle of one but not the other would
    // shift those after it.
    for (const char* unit : {"Minutes", "Hours", "Days", "Weeks"}) {
        m_relativeKind->addItem(QLatin1StringView(unit));
    }
    grid->addWidget(m_before, 2, 0);
    grid->addWidget(m_relativeValue, 2, 1);
    grid->addWidget(m_relativeKind, 2, 2);

    m_reminderFile = Named(new QLineEdit(m_reminderPage), "eReminderFile", QStringLiteral("Sound:"));
    m_browseSound = SmallButton("eReminderFileBrowse", QStringLiteral("Browse..."),
                                QStringLiteral("Choose a sound file"), m_reminderPage);
    m_playSound =
        SmallButton("eReminderFilePlay", QStringLiteral("Play"), QStringLiteral("Play the sound"), m_reminderPage);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(m_reminderFile, 1);
    soundRow->addWidget(m_browseSound);
    soundRow->addWidget(m_playSound);
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Sound:"), m_reminderFile, m_reminderPage), 3, 0);
    grid->addLayout(soundRow, 3, 1, 1, 3);

    m_email = Named(new QComboBox(m_reminderPage), "eReminderEMail", QStringLiteral("E-Mail:"));
    m_email->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list. SetEmailHistory fills the
    // list from the remembered addresses instead.
    m_email->setInsertPolicy(QComboBox::NoInsert);
    // Qt gives an editable combo box a completer, so this has to come after setEditable(true). It
    // keeps a typed address from being completed to a similar one in the list.
    m_email->setCompleter(nullptr);
    m_email->setToolTip(QStringLiteral("Enter one or more e-mail to recive notification about task."));
    auto* emailRow = new QHBoxLayout;
    emailRow->addWidget(m_email, 1);
    // InitControls tests m_assign alone before it uses m_emailTable as well, so this block and
    // BuildResourcesPage have to depend on the same condition.
    if (Team()) {
        m_emailResources = SmallButton("eReminderEMailResources", QStringLiteral("Resources"),
                                       QStringLiteral("Add the e-mail addresses of resources"), m_reminderPage);
        emailRow->addWidget(m_emailResources);
        m_emailPopup = new CheckTablePopup(QStringLiteral("Resources to notify"), this);
        m_emailPopup->setObjectName(QStringLiteral("TFrmSelectResource"));
        m_emailTable = new TTableCheckController(this);
        m_emailTable->SetData(&m_emailRows);
        m_emailTable->SetTableView(m_emailPopup->Table(), 3);
        m_emailTable->SetDropDown(m_emailPopup);
        m_emailTable->SetOnChanged([this] { EmailResourceTicked(); });
        // Column 1 holds the name. With an average character of 7 pixels it becomes 7 * 18 = 126
        // pixels wide, so the width follows the font.
        m_emailPopup->Table()->horizontalHeader()->resizeSection(1,
                                                                 m_emailPopup->fontMetrics().averageCharWidth() * 18);
        connect(m_emailResources, &QToolButton::clicked, this, [this] { m_emailPopup->DropDownUnder(m_email); });
    }
    grid->addWidget(NewBuddyLabel(QStringLiteral("&E-Mail:"), m_email, m_reminderPage), 4, 0);
    grid->addLayout(emailRow, 4, 1, 1, 3);

    m_msgBox = Named(new QCheckBox(QStringLiteral("Show message box"), m_reminderPage), "chReminderMsgBox",
                     QStringLiteral("Show message box"));
    // Hidden and disabled, the box still carries a value: DataToControls puts ReminderMsgBox into
    // it and ControlsToData reads it back, so the task's setting survives an edit. Without the box
    // that value would need another way through.
    m_msgBox->setVisible(false);
    m_msgBox->setEnabled(false);
    grid->addWidget(m_msgBox, 5, 0, 1, 4);
    // Row 6 is empty and takes the spare height, which keeps the rows above together at the top.
    grid->setRowStretch(6, 1);
    // The date, time and "Before" boxes keep their own width; the room goes to the sound and e-mail rows.
    grid->setColumnStretch(3, 1);
    m_pages->addTab(m_reminderPage, QStringLiteral("Reminder"));
}

void TFrmTask::BuildResourcesPage() {
    // Without the page m_assign is not set here, and InitControls, ControlsToData and WriteHistory
    // skip their resource parts when it is null.
    if (!Team()) {
        return;
    }
    m_resourcesPage = new QWidget(m_pages);
    m_resourcesPage->setObjectName(QStringLiteral("tsResources"));
    auto* layout = new QVBoxLayout(m_resourcesPage);
    m_assign = Named(new QTableView(m_resourcesPage), "GridAssign", QStringLiteral("Resources"));
    m_assign->verticalHeader()->hide();
    m_assign->setShowGrid(false);
    m_assign->setWordWrap(false);
    m_assign->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_assign->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the next control instead of walking from cell to cell; the arrow keys still
    // move within the table.
    m_assign->setTabKeyNavigation(false);
    m_resourceTable = new TTableCheckController(this);
    // The titles follow the order of the cells that InitControls fills. The first column is the
    // tick and has no title.
    m_resourceTable->DataSource().SetHeaders(
        {QString(), QStringLiteral("Name"), QStringLiteral("EMail"), QStringLiteral("Job Title")});
    m_resourceTable->SetData(&m_resourceRows);
    // The id in the last cell is kept, not shown.
    m_resourceTable->SetTableView(m_assign, 4);
    m_assign->horizontalHeader()->setStretchLastSection(true);
    // Room for a whole name and address at first; the widths the user sets are kept with the form.
    const int charWidth = m_assign->fontMetrics().averageCharWidth();
    // At 7 pixels a character, the name gets 126 pixels and the address 182. ResourceColumnWidths
    // picks these up as the starting widths when InitControls first runs.
    m_assign->horizontalHeader()->resizeSection(1, charWidth * 18);
    m_assign->horizontalHeader()->resizeSection(2, charWidth * 26);
    // The row height follows the font, with 6 pixels to spare: a font 16 pixels high gives rows of
    // 22.
    m_assign->verticalHeader()->setDefaultSectionSize(m_assign->fontMetrics().height() + 6);
    layout->addWidget(m_assign);
    m_pages->addTab(m_resourcesPage, QStringLiteral("Resources"));
}

// The two buttons stay local variables because their clicks are connected here and the page owns
// them; only the address box is kept for the data transfer.
void TFrmTask::BuildHyperlinkPage() {
    m_linkPage = new QWidget(m_pages);
    m_linkPage->setObjectName(QStringLiteral("tsHyperlink"));
    auto* grid = new QGridLayout(m_linkPage);
    m_url = Named(new QLineEdit(m_linkPage), "eFileURL", QStringLiteral("Document/URL:"));
    auto* browse = SmallButton("eFileURLBrowse", QStringLiteral("Browse file..."), QStringLiteral("Choose a document"),
                               m_linkPage);
    auto* open = SmallButton("eFileURLOpen", QStringLiteral("Open Document/Link"),
                             QStringLiteral("Open the document or link"), m_linkPage);
    connect(browse, &QToolButton::clicked, this, &TFrmTask::BrowseLink);
    connect(open, &QToolButton::clicked, this, &TFrmTask::OpenLink);
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Document/URL:"), m_url, m_linkPage), 0, 0);
    grid->addWidget(m_url, 0, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(browse);
    buttons->addWidget(open);
    grid->addLayout(buttons, 1, 1, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    m_pages->addTab(m_linkPage, QStringLiteral("Hyperlink"));
}

void TFrmTask::BuildNotePage() {
    m_notePage = new QWidget(m_pages);
    m_notePage->setObjectName(QStringLiteral("tsNote"));
    auto* layout = new QVBoxLayout(m_notePage);
    TRichNoteEdit* box = NoteBox("eNote", QStringLiteral("Note"), true, m_notePage);
    m_noteBox = box;
    m_note = box->TextEdit();
    layout->addWidget(box);
    m_pages->addTab(m_notePage, QStringLiteral("Note"));
}

void TFrmTask::BuildInfoPage() {
    m_infoPage = new QWidget(m_pages);
    m_infoPage->setObjectName(QStringLiteral("tsInfo"));
    auto* layout = new QVBoxLayout(m_infoPage);
    auto* box = new QGroupBox(QStringLiteral("Checkpoints"), m_infoPage);
    auto* grid = new QGridLayout(box);
    // Each pair gives the value label's object name and its caption. The positions matter: the
    // members are taken from values by index further down, so a row added or moved here needs the
    // same change there.
    const std::array<std::pair<const char*, const char*>, 4> rows{{{"eDateCreated", "Date Created:"},
                                                                   {"eDateOpen", "Date Opened:"},
                                                                   {"eDateDone", "Date Completed:"},
                                                                   {"eDateLastModified", "Date Last Modified:"}}};
    std::array<QLabel*, 4> values{};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const QString caption = QLatin1StringView(rows[row].second);
        // The caption doubles as the value's accessible name, because the caption label beside it
        // is not tied to it as a buddy.
        values[row] = Named(new QLabel(box), rows[row].first, caption);
        // Lets the user select and copy a date, although a label cannot be edited.
        values[row]->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        grid->addWidget(new QLabel(caption, box), static_cast<int>(row), 0);
        grid->addWidget(values[row], static_cast<int>(row), 1);
    }
    grid->setColumnStretch(1, 1);
    m_dateCreated = values[0];
    m_dateOpened = values[1];
    m_dateDone = values[2];
    m_dateModified = values[3];
    layout->addWidget(box);
    layout->addStretch(1);
    m_pages->addTab(m_infoPage, QStringLiteral("Info"));
}

} // namespace listora
