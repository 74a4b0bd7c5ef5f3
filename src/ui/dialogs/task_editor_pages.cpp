/*
 * Creates the widgets of the task editor's tabs and leaves pointers to them in the shared
 * TaskEditorControls, through which TaskEditorTransfer later fills and reads them. Each builder
 * makes a page under ui.pages, lays out its controls and appends its tab, so the order of the
 * builder calls is the order of the tabs. Qt parents own the widgets; the struct only points at
 * them, but it holds the row data of the two resource tables itself. Without the team edition the
 * resource pointers are not assigned, and TaskEditorTransfer tests ui.assign for null to tell the
 * cases apart.
 */
#include "ui/dialogs/task_editor_pages.h"

#include "ui/dialogs/task_editor_controls.h"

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

// Returns the same pointer with its concrete type, so a widget can be created, named and stored in
// one expression. The object name is more than a label: TaskEditorProblem::control names the
// control to focus by it, so renaming one here means changing the rules too.
template <typename T> T* Named(T* widget, const char* objectName, const QString& accessibleName) {
    widget->setObjectName(QLatin1StringView(objectName));
    widget->setAccessibleName(accessibleName);
    return widget;
}

// The name serves as both button text and accessible name. A button later switched to icon only
// therefore still has a name for screen readers, while the hint appears as the tooltip.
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
    QTextEdit* edit = Named(box->TextEdit(), objectName, name);
    // Tab leaves the box: the keyboard must be able to reach the controls after it.
    edit->setTabChangesFocus(true);
    return box;
}

const QString kDurationHint = QStringLiteral("Example: 1m or 3h or 2.5d or 2w");

// Lays out a grid of five columns: captions in 0 and 2, fields in 1 and 3, with column 4 giving
// wide fields extra span. Rows 0 to 2 hold the basic fields, 3 the due group, 4 the durations and
// 5 the note.
void BuildGeneralPage(TaskEditorControls& ui) {
    ui.generalPage = new QWidget(ui.pages);
    ui.generalPage->setObjectName(QStringLiteral("tsGeneral"));
    auto* grid = new QGridLayout(ui.generalPage);

    ui.name = Named(new QLineEdit(ui.generalPage), "eName", QStringLiteral("Task:"));
    // The ampersand marks the shortcut letter. The field is created first because the label needs
    // a pointer to it.
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Task:"), ui.name, ui.generalPage), 0, 0);
    grid->addWidget(ui.name, 0, 1, 1, 4);

    ui.priority = Named(new QComboBox(ui.generalPage), "ePriority", QStringLiteral("Priority:"));
    // The list runs from the highest priority down, so an item's index is not its priority. The
    // value travels as item data, which SelectData searches for and ControlsToData reads back;
    // using currentIndex instead would store the wrong priority.
    for (int priority = tpUrgent; priority >= tpLowest; --priority) {
        ui.priority->addItem(QIcon(TaskGridPictures::Priority(priority)),
                             ToDisplayText(PriorityText(static_cast<TTaskPriority>(priority))), priority);
    }
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Priority:"), ui.priority, ui.generalPage), 1, 0);
    grid->addWidget(ui.priority, 1, 1);

    ui.category = Named(new TCategoryDropDown(ui.generalPage), "eCategory", QStringLiteral("Category:"));
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Category:"), ui.category, ui.generalPage), 1, 2);
    grid->addWidget(ui.category, 1, 3, 1, 2);

    ui.status = Named(new QComboBox(ui.generalPage), "eStatus", QStringLiteral("Status:"));
    // The status value is item data here as well. Both this loop and the one for priorities count
    // through the enum, so a new value between the end points appears in the list by itself.
    for (int status = tsCreated; status <= tsOk; ++status) {
        ui.status->addItem(QIcon(TaskGridPictures::Status(status)),
                           ToDisplayText(StatusText(static_cast<TTaskStatus>(status))), status);
    }
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Status:"), ui.status, ui.generalPage), 2, 0);
    grid->addWidget(ui.status, 2, 1);

    ui.complete = Named(new QSpinBox(ui.generalPage), "eComplete", QStringLiteral("Complete(%):"));
    // The spin box holds values to 0 through 100, and 100 is what ControlsToData takes as done.
    // The step of 5 applies to the arrows only: from 50 one click gives 55, yet 53 can still be
    // typed.
    ui.complete->setRange(0, 100);
    ui.complete->setSingleStep(5);
    ui.check = SmallButton("bCheck", QStringLiteral("Mark as done"),
                           QStringLiteral("Mark Task as Done(Status: OK,Complete: 100%)"), ui.generalPage);
    ui.check->setIcon(QIcon(TaskGridPictures::Status(tsOk)));
    // Hides the text set by SmallButton, leaving the picture of the tsOk status.
    ui.check->setToolButtonStyle(Qt::ToolButtonIconOnly);
    grid->addWidget(NewBuddyLabel(QStringLiteral("Co&mplete(%):"), ui.complete, ui.generalPage), 2, 2);
    // The spin box and its button share one grid cell through a nested row; the stretch of 1 gives
    // the spare width to the spin box.
    auto* completeRow = new QHBoxLayout;
    completeRow->addWidget(ui.complete, 1);
    completeRow->addWidget(ui.check);
    grid->addLayout(completeRow, 2, 3, 1, 2);

    auto* due = new QGroupBox(ui.generalPage);
    due->setFlat(true);
    auto* dueGrid = new QGridLayout(due);
    ui.isDueDate = Named(new QCheckBox(QStringLiteral("&Due date"), due), "eIsDueDate", QStringLiteral("Due date"));
    dueGrid->addWidget(ui.isDueDate, 0, 0, 1, 3);
    ui.once = Named(new QRadioButton(QStringLiteral("O&nce"), due), "erOnce", QStringLiteral("Once"));
    ui.recurrence =
        Named(new QRadioButton(QStringLiteral("&Recurrence"), due), "erReccurence", QStringLiteral("Recurrence"));
    // A button group is exclusive by default, so checking one choice clears the other.
    // TaskEditorTransfer relies on this: it checks the wanted button and never unchecks its
    // partner.
    auto* kinds = new QButtonGroup(due);
    kinds->addButton(ui.once);
    kinds->addButton(ui.recurrence);
    // The local pointer keeps the TDateBox type that the SetTimeBox call below is made on.
    auto* dueDate = Named(new TDateBox(due), "eDueDate", QStringLiteral("Due day"));
    dueDate->setCalendarPopup(true);
    ui.dueDate = dueDate;
    ui.today = SmallButton("eDueDateToday", QStringLiteral("Today"), QStringLiteral("Due today"), due);
    ui.dueTime = Named(new TTimeBox(due), "eDueTime", QStringLiteral("Due time"));
    // Has to come after the time box is created, since the date box is given a pointer to it.
    dueDate->SetTimeBox(ui.dueTime);
    auto* onceRow = new QHBoxLayout;
    onceRow->addWidget(ui.dueDate, 1);
    onceRow->addWidget(ui.today);
    onceRow->addWidget(ui.dueTime);
    dueGrid->addWidget(ui.once, 1, 0);
    dueGrid->addLayout(onceRow, 1, 1);
    ui.nextDue = Named(new QLineEdit(due), "eNextDueDate", QStringLiteral("Next due"));
    // The text can be selected and copied but not typed over; changes to the recurrence go through
    // the button beside it.
    ui.nextDue->setReadOnly(true);
    ui.editRecurrence =
        SmallButton("eNextDueDateEdit", QStringLiteral("Edit recurrence..."), QStringLiteral("Edit recurrence"), due);
    ui.describeRecurrence = SmallButton("eNextDueDateDescribe", QStringLiteral("Describe"),
                                        QStringLiteral("Show the recurrence's description"), due);
    auto* nextRow = new QHBoxLayout;
    nextRow->addWidget(ui.nextDue, 1);
    nextRow->addWidget(ui.editRecurrence);
    nextRow->addWidget(ui.describeRecurrence);
    dueGrid->addWidget(ui.recurrence, 2, 0);
    dueGrid->addLayout(nextRow, 2, 1);
    dueGrid->setColumnStretch(1, 1);
    // The keyboard goes through each choice's own boxes before the next choice.
    const std::array<QWidget*, 9> order{ui.isDueDate, ui.once,           ui.dueDate,
                                        ui.today,     ui.dueTime,        ui.recurrence,
                                        ui.nextDue,   ui.editRecurrence, ui.describeRecurrence};
    // Links each widget to the one before it, eight links for nine widgets. By default Qt follows
    // creation order, in which the Recurrence button comes right after Once and would be reached
    // before the date boxes. A control added to the group needs its place in the array.
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    grid->addWidget(due, 3, 0, 1, 5);

    ui.estimated = Named(new TDurationEdit(ui.generalPage), "eEstimatedTime", QStringLiteral("Estimated time:"));
    ui.actual = Named(new TDurationEdit(ui.generalPage), "eActualTime", QStringLiteral("Actual time:"));
    // Both boxes share one hint, and the null completer keeps typed durations from being completed
    // automatically.
    for (TDurationEdit* duration : {ui.estimated, ui.actual}) {
        duration->setToolTip(kDurationHint);
        duration->setCompleter(nullptr);
    }
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Estimated time:"), ui.estimated, ui.generalPage), 4, 0);
    grid->addWidget(ui.estimated, 4, 1);
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Actual time:"), ui.actual, ui.generalPage), 4, 2);
    grid->addWidget(ui.actual, 4, 3, 1, 2);

    // Only the inner text edit is kept in ui, as that is what TaskEditorTransfer makes read-only
    // and marks unmodified. The layout gets the surrounding box, and the label's shortcut leads to
    // the inner edit.
    TRichNoteEdit* smallBox = NoteBox("eNoteSmall", QStringLiteral("Note:"), false, ui.generalPage);
    ui.noteSmall = smallBox->TextEdit();
    grid->addWidget(NewBuddyLabel(QStringLiteral("N&ote:"), ui.noteSmall, ui.generalPage), 5, 0, Qt::AlignTop);
    grid->addWidget(smallBox, 5, 1, 1, 4);
    // Only the note row stretches, so a taller window enlarges the note and not the gaps between
    // fields.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // This is the first tab added, which is why Clear can return to the General page with index 0.
    ui.pages->addTab(ui.generalPage, QStringLiteral("General"));
}

// The team flag decides whether the e-mail row gets its Resources button, popup and table
// controller; without it ui.emailResources, ui.emailPopup and ui.emailTable are not touched. The
// rest of the page is the same in both cases.
void BuildReminderPage(TaskEditorControls& ui, bool team, QWidget& owner) {
    ui.reminderPage = new QWidget(ui.pages);
    ui.reminderPage->setObjectName(QStringLiteral("tsReminder"));
    auto* grid = new QGridLayout(ui.reminderPage);
    ui.isReminder =
        Named(new QCheckBox(QStringLiteral("&Reminder"), ui.reminderPage), "eIsReminder", QStringLiteral("Reminder"));
    grid->addWidget(ui.isReminder, 0, 0, 1, 4);

    ui.at = Named(new QRadioButton(QStringLiteral("A&t"), ui.reminderPage), "rReminderOnce", QStringLiteral("At"));
    ui.before = Named(new QRadioButton(QStringLiteral("&Before"), ui.reminderPage), "rReminderRelative",
                      QStringLiteral("Before"));
    // A group of its own makes At and Before exclusive, independently of the Once and Recurrence
    // pair.
    auto* kinds = new QButtonGroup(ui.reminderPage);
    kinds->addButton(ui.at);
    kinds->addButton(ui.before);
    auto* reminderDate = Named(new TDateBox(ui.reminderPage), "eReminderDate", QStringLiteral("Reminder date"));
    reminderDate->setCalendarPopup(true);
    ui.reminderDate = reminderDate;
    ui.reminderTime = Named(new TTimeBox(ui.reminderPage), "eReminderTime", QStringLiteral("Reminder time"));
    reminderDate->SetTimeBox(ui.reminderTime);
    grid->addWidget(ui.at, 1, 0);
    grid->addWidget(ui.reminderDate, 1, 1);
    grid->addWidget(ui.reminderTime, 1, 2);

    ui.relativeValue = Named(new QSpinBox(ui.reminderPage), "eRemindRelativeValue", QStringLiteral("Before value"));
    // The lowest value is 1, which is also what Clear sets. An emptied box is still possible while
    // typing, so Input looks at the text and not at the number.
    ui.relativeValue->setRange(1, 10000000);
    ui.relativeKind = Named(new QComboBox(ui.reminderPage), "eRemindRelativeKind", QStringLiteral("Before unit"));
    // The order is part of the stored data: ControlsToData casts the item index to TReminderUnit,
    // and DataToControls uses the stored unit as the index. Inserting or sorting units here
    // without changing the enum would alter the meaning of saved reminders.
    for (const char* unit : {"Minutes", "Hours", "Days", "Weeks"}) {
        ui.relativeKind->addItem(QLatin1StringView(unit));
    }
    grid->addWidget(ui.before, 2, 0);
    grid->addWidget(ui.relativeValue, 2, 1);
    grid->addWidget(ui.relativeKind, 2, 2);

    ui.reminderFile = Named(new QLineEdit(ui.reminderPage), "eReminderFile", QStringLiteral("Sound:"));
    ui.browseSound = SmallButton("eReminderFileBrowse", QStringLiteral("Browse..."),
                                 QStringLiteral("Choose a sound file"), ui.reminderPage);
    ui.playSound =
        SmallButton("eReminderFilePlay", QStringLiteral("Play"), QStringLiteral("Play the sound"), ui.reminderPage);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(ui.reminderFile, 1);
    soundRow->addWidget(ui.browseSound);
    soundRow->addWidget(ui.playSound);
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Sound:"), ui.reminderFile, ui.reminderPage), 3, 0);
    grid->addLayout(soundRow, 3, 1, 1, 3);

    ui.email = Named(new QComboBox(ui.reminderPage), "eReminderEMail", QStringLiteral("E-Mail:"));
    ui.email->setEditable(true);
    // Pressing Enter must not add the typed text to the list, because the entries come from the
    // history through ShowEmailHistory, which keeps them unique and limited in number.
    ui.email->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box completes from its own items by default; the null completer stops a
    // remembered address from being filled in over a partly typed one.
    ui.email->setCompleter(nullptr);
    ui.email->setToolTip(QStringLiteral("Enter one or more e-mail to recive notification about task."));
    auto* emailRow = new QHBoxLayout;
    emailRow->addWidget(ui.email, 1);
    if (team) {
        ui.emailResources = SmallButton("eReminderEMailResources", QStringLiteral("Resources"),
                                        QStringLiteral("Add the e-mail addresses of resources"), ui.reminderPage);
        emailRow->addWidget(ui.emailResources);
        // The popup and its controller are children of the owner and not of the page, so they live
        // as long as the owner does.
        ui.emailPopup = new CheckTablePopup(QStringLiteral("Resources to notify"), &owner);
        ui.emailPopup->setObjectName(QStringLiteral("TFrmSelectResource"));
        ui.emailTable = new TTableCheckController(&owner);
        ui.emailTable->SetData(&ui.emailRows);
        // The three columns are tick, name and e-mail, matching cells 0 to 2 that Clear fills for
        // each resource.
        ui.emailTable->SetTableView(ui.emailPopup->Table(), 3);
        ui.emailTable->SetDropDown(ui.emailPopup);
        // Makes the name column about 18 average characters wide; at 7 pixels a character that is
        // 126 pixels.
        ui.emailPopup->Table()->horizontalHeader()->resizeSection(1,
                                                                  ui.emailPopup->fontMetrics().averageCharWidth() * 18);
    }
    grid->addWidget(NewBuddyLabel(QStringLiteral("&E-Mail:"), ui.email, ui.reminderPage), 4, 0);
    grid->addLayout(emailRow, 4, 1, 1, 3);

    ui.msgBox = Named(new QCheckBox(QStringLiteral("Show message box"), ui.reminderPage), "chReminderMsgBox",
                      QStringLiteral("Show message box"));
    // The box is neither visible nor usable, but it still carries a value: DataToControls puts
    // ReminderMsgBox into it and ControlsToData reads it back. Removing the widget would break
    // that round trip.
    ui.msgBox->setVisible(false);
    ui.msgBox->setEnabled(false);
    grid->addWidget(ui.msgBox, 5, 0, 1, 4);
    // Row 6 is empty and takes the spare height, which keeps the rows above it together at the
    // top.
    grid->setRowStretch(6, 1);
    // The date, time and "Before" boxes keep their own width; the room goes to the sound and e-mail rows.
    grid->setColumnStretch(3, 1);
    ui.pages->addTab(ui.reminderPage, QStringLiteral("Reminder"));
}

// Returning early adds no tab, so later pages move up: Hyperlink is tab 3 with the team edition
// and tab 2 without. The values of TaskEditorPage therefore cannot serve as tab indexes in both
// editions; the page pointers can.
void BuildResourcesPage(TaskEditorControls& ui, bool team, QWidget& owner) {
    if (!team) {
        return;
    }
    ui.resourcesPage = new QWidget(ui.pages);
    ui.resourcesPage->setObjectName(QStringLiteral("tsResources"));
    auto* layout = new QVBoxLayout(ui.resourcesPage);
    ui.assign = Named(new QTableView(ui.resourcesPage), "GridAssign", QStringLiteral("Resources"));
    ui.assign->verticalHeader()->hide();
    ui.assign->setShowGrid(false);
    ui.assign->setWordWrap(false);
    ui.assign->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.assign->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control instead of from cell to cell, so the keyboard is not caught
    // in the table.
    ui.assign->setTabKeyNavigation(false);
    // The first header is blank because column 0 holds the tick. The order of the headers must
    // agree with the cell numbers and kResourceColumns in the transfer code.
    ui.resourceTable = new TTableCheckController(&owner);
    ui.resourceTable->DataSource().SetHeaders(
        {QString(), QStringLiteral("Name"), QStringLiteral("EMail"), QStringLiteral("Job Title")});
    // The rows live in the controls struct and the controller is given their address; Clear fills
    // them later.
    ui.resourceTable->SetData(&ui.resourceRows);
    // The id in the last cell is kept, not shown.
    ui.resourceTable->SetTableView(ui.assign, 4);
    ui.assign->horizontalHeader()->setStretchLastSection(true);
    // Room for a whole name and address at first; the widths the user sets are kept with the form.
    const int charWidth = ui.assign->fontMetrics().averageCharWidth();
    // With 7 pixels a character, the name starts at 126 pixels and the address at 182. Clear reads
    // these widths as defaults and then applies the stored ones, so the sizes have to be set
    // before it runs.
    ui.assign->horizontalHeader()->resizeSection(1, charWidth * 18);
    ui.assign->horizontalHeader()->resizeSection(2, charWidth * 26);
    // Six pixels of air are added to the text height, so a 16-pixel font gives rows of 22.
    ui.assign->verticalHeader()->setDefaultSectionSize(ui.assign->fontMetrics().height() + 6);
    layout->addWidget(ui.assign);
    ui.pages->addTab(ui.resourcesPage, QStringLiteral("Resources"));
}

// The field has a row to itself with its buttons below; the page only creates them, and browsing
// and opening are connected elsewhere.
void BuildHyperlinkPage(TaskEditorControls& ui) {
    ui.linkPage = new QWidget(ui.pages);
    ui.linkPage->setObjectName(QStringLiteral("tsHyperlink"));
    auto* grid = new QGridLayout(ui.linkPage);
    ui.url = Named(new QLineEdit(ui.linkPage), "eFileURL", QStringLiteral("Document/URL:"));
    ui.browseLink = SmallButton("eFileURLBrowse", QStringLiteral("Browse file..."), QStringLiteral("Choose a document"),
                                ui.linkPage);
    ui.openLink = SmallButton("eFileURLOpen", QStringLiteral("Open Document/Link"),
                              QStringLiteral("Open the document or link"), ui.linkPage);
    grid->addWidget(NewBuddyLabel(QStringLiteral("&Document/URL:"), ui.url, ui.linkPage), 0, 0);
    grid->addWidget(ui.url, 0, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(ui.browseLink);
    buttons->addWidget(ui.openLink);
    grid->addLayout(buttons, 1, 1, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    ui.pages->addTab(ui.linkPage, QStringLiteral("Hyperlink"));
}

void BuildNotePage(TaskEditorControls& ui) {
    ui.notePage = new QWidget(ui.pages);
    ui.notePage->setObjectName(QStringLiteral("tsNote"));
    auto* layout = new QVBoxLayout(ui.notePage);
    TRichNoteEdit* box = NoteBox("eNote", QStringLiteral("Note"), true, ui.notePage);
    ui.noteBox = box;
    ui.note = box->TextEdit();
    layout->addWidget(box);
    ui.pages->addTab(ui.notePage, QStringLiteral("Note"));
}

// Shows the four dates as text labels, which DataToControls fills from strings already formatted
// in the data object.
void BuildInfoPage(TaskEditorControls& ui) {
    ui.infoPage = new QWidget(ui.pages);
    ui.infoPage->setObjectName(QStringLiteral("tsInfo"));
    auto* layout = new QVBoxLayout(ui.infoPage);
    auto* box = new QGroupBox(QStringLiteral("Checkpoints"), ui.infoPage);
    auto* grid = new QGridLayout(box);
    // The order matters beyond the display, because the assignments after the loop pick the labels
    // by position: entry 0 becomes dateCreated and entry 3 dateModified.
    const std::array<std::pair<const char*, const char*>, 4> rows{{{"eDateCreated", "Date Created:"},
                                                                   {"eDateOpen", "Date Opened:"},
                                                                   {"eDateDone", "Date Completed:"},
                                                                   {"eDateLastModified", "Date Last Modified:"}}};
    std::array<QLabel*, 4> values{};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const QString caption = QLatin1StringView(rows[row].second);
        values[row] = Named(new QLabel(box), rows[row].first, caption);
        // Lets the user select a date with mouse or keyboard and copy it, which a plain label does
        // not allow.
        values[row]->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        grid->addWidget(new QLabel(caption, box), static_cast<int>(row), 0);
        grid->addWidget(values[row], static_cast<int>(row), 1);
    }
    grid->setColumnStretch(1, 1);
    ui.dateCreated = values[0];
    ui.dateOpened = values[1];
    ui.dateDone = values[2];
    ui.dateModified = values[3];
    layout->addWidget(box);
    layout->addStretch(1);
    ui.pages->addTab(ui.infoPage, QStringLiteral("Info"));
}

} // namespace

// Sets controls.pages before anything else, since every builder that adds a page uses it as the
// parent and as the target of addTab.
void BuildTaskEditorPages(QTabWidget& pages, bool team, QWidget& owner, TaskEditorControls& controls) {
    controls.pages = &pages;
    BuildGeneralPage(controls);
    BuildReminderPage(controls, team, owner);
    BuildResourcesPage(controls, team, owner);
    BuildHyperlinkPage(controls);
    BuildNotePage(controls);
    BuildInfoPage(controls);
}

} // namespace listora
