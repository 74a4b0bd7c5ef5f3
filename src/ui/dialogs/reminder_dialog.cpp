/*
 * Runs the window that lists due reminders and lets the user step through them, delete, edit,
 * check or snooze the focused task, and read its due time and note. The window holds no task
 * logic: clicks and focus moves go out through the handlers in m_slots, and the text for the
 * focused task comes back through ShowDueDateText and ShowNote. Rows added in a burst wait for a
 * zero-interval timer, and until then m_burstFocus stands in for the focused row. Focus moves made
 * by the code set m_quietFocus so that the list's own signal stays silent, then report the result
 * once.
 */
#include "ui/dialogs/reminder_dialog.h"

#include "core/clock.h"
#include "core/ports/prompter.h"
#include "scheduling/reminder_snooze.h"
#include "scheduling/reminder_task_lookup.h"
#include "ui/dialogs/modal_step_aside.h"
#include "ui/dialogs/reminder_row_model.h"
#include "ui/dialogs/reminder_snooze_fields.h"
#include "ui/platform/display_text.h"
#include "ui/rich_text/rtf_plain_text.h"
#include "ui/views/note_rich_text.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace listora {

namespace {

constexpr int kClientWidth = 415;
constexpr int kClientHeight = 428;

const char* const kMomentPassed =
    "The date and time to remind once again have already passed.\rChoose a later date and time.";

// Auto-default is turned off because push buttons in a dialog have it on by default, and Enter
// would then press one of them.
QPushButton* RowButton(const QString& caption, const QString& name, const QString& hint, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setAccessibleName(name);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

QToolButton* ArrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Focuses and selects the row, or none when it is out of range.
void SetCurrentRow(QListView& list, int row) {
    const QModelIndex index = list.model()->index(row, 0);
    if (index.isValid()) {
        list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else {
        // An invalid index drops the current row as well as the selection; clearing the selection
        // alone would leave FocusedRow still answering the old row.
        list.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }
}

} // namespace

TFrmReminder::TFrmReminder(const Clock& clock, Prompter& prompter, std::filesystem::path placementFile, QWidget* parent)
    : QDialog(parent), m_clock(clock), m_prompter(prompter), m_placement(std::move(placementFile)),
      m_rowModel(new TReminderRowModel(this)), m_rows(new QListView(this)),
      m_prev(ArrowButton(Qt::LeftArrow, QStringLiteral("Previous Task"), this)),
      m_next(ArrowButton(Qt::RightArrow, QStringLiteral("Next Task"), this)), m_numberInfo(new QLabel(this)),
      m_delete(RowButton(QStringLiteral("&Delete"), QStringLiteral("Delete"), QStringLiteral("Delete Task"), this)),
      m_edit(RowButton(QStringLiteral("&Edit"), QStringLiteral("Edit"), QStringLiteral("Task Edit"), this)),
      m_check(RowButton(QStringLiteral("Chec&k"), QStringLiteral("Check"), QStringLiteral("Check Task"), this)),
      m_snooze(new TReminderSnoozeFields(this)), m_dueDateTime(new QLineEdit(this)), m_note(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("FrmReminder"));
    setWindowTitle(QStringLiteral("Reminder"));
    setAccessibleName(QStringLiteral("Reminder"));
    setWindowIcon(QApplication::windowIcon());
    // A dialog frame with the close box only, above every other window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(false);
    BuildLayout();
    resize(kClientWidth, kClientHeight);

    // The selection model comes into being with setModel, so the connection below has to follow
    // it.
    m_rows->setModel(m_rowModel);
    connect(m_rows->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Clicks and keys in the list arrive here with the flag down. Moves made by FocusRow,
        // FinishBurst and RemoveRow raise it and end in a FocusedRowChanged of their own, so the
        // handler does not hear of them twice.
        if (!m_quietFocus) {
            FocusedRowChanged();
        }
    });
    connect(m_prev, &QToolButton::clicked, this, [this] { FocusRow(FocusedRow() - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { FocusRow(FocusedRow() + 1); });
    // The handler is looked up in m_slots at the click, so SetSlots may be called after
    // construction or again later.
    connect(m_delete, &QPushButton::clicked, this, [this] { SendFocused(m_slots.deleteTask); });
    connect(m_edit, &QPushButton::clicked, this, [this] { SendFocused(m_slots.edit); });
    connect(m_check, &QPushButton::clicked, this, [this] { SendFocused(m_slots.check); });
    connect(m_snooze, &TReminderSnoozeFields::snoozeClicked, this, [this] { Snooze(); });
    m_focusNotice.setSingleShot(true);
    // A zero interval fires once the event loop gets its turn, and each start() begins the wait
    // afresh, so a run of AddRow calls ends in a single FinishBurst.
    m_focusNotice.setInterval(0);
    connect(&m_focusNotice, &QTimer::timeout, this, [this] { FinishBurst(); });

    ResetWindow();
    // The callback finishes a Show that was held back. ResetWindow can run before this object
    // exists because it does not touch m_stepAside; IsVisible, Show and done do need it.
    m_stepAside = new ModalStepAside(*this, [this] {
        Appear();
        BringToFront();
    });
}

TFrmReminder::~TFrmReminder() = default;

void TFrmReminder::BuildLayout() {
    auto* listCaption = new QLabel(QStringLiteral("&Task List:"), this);
    listCaption->setBuddy(m_rows);
    m_rows->setObjectName(QStringLiteral("GridTaskView"));
    m_rows->setAccessibleName(QStringLiteral("Task List"));
    // One line per task: a list of thousands lays out by the first row's height.
    m_rows->setUniformItemSizes(true);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_prev->setObjectName(QStringLiteral("bPrev"));
    m_next->setObjectName(QStringLiteral("bNext"));
    m_numberInfo->setObjectName(QStringLiteral("lNumberInfo"));
    m_numberInfo->setAccessibleName(QStringLiteral("Task Number"));
    m_numberInfo->setAlignment(Qt::AlignCenter);
    QFont bold = m_numberInfo->font();
    bold.setBold(true);
    m_numberInfo->setFont(bold);
    // The width is measured with the label's own font, so this must come after the bold font is
    // set.
    FitNumberInfo(0);
    m_delete->setObjectName(QStringLiteral("bDeleteTask"));
    m_edit->setObjectName(QStringLiteral("bEditTask"));
    m_check->setObjectName(QStringLiteral("bCheckTask"));

    auto* rowBar = new QHBoxLayout;
    rowBar->addWidget(m_prev);
    rowBar->addWidget(m_numberInfo);
    rowBar->addWidget(m_next);
    rowBar->addStretch();
    rowBar->addWidget(m_delete);
    rowBar->addWidget(m_edit);
    rowBar->addWidget(m_check);

    auto* infoCaption = new QLabel(QStringLiteral("Task Info"), this);
    // The doubled ampersand shows as a single one; a lone one would turn the T into a shortcut
    // key.
    auto* dueCaption = new QLabel(QStringLiteral("Due Date&&Time:"), this);
    dueCaption->setBuddy(m_dueDateTime);
    m_dueDateTime->setObjectName(QStringLiteral("eDueDateTime"));
    m_dueDateTime->setAccessibleName(QStringLiteral("Due Date&Time"));
    m_dueDateTime->setReadOnly(true);
    auto* dueRow = new QHBoxLayout;
    dueRow->addWidget(dueCaption);
    dueRow->addWidget(m_dueDateTime, 1);

    auto* noteCaption = new QLabel(QStringLiteral("&Note:"), this);
    noteCaption->setBuddy(m_note);
    m_note->setObjectName(QStringLiteral("eNote"));
    m_note->setAccessibleName(QStringLiteral("Note"));
    m_note->setReadOnly(true);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("bClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Cancel"));
    close->setAutoDefault(false);
    // The button takes the same way out as Esc and the title bar's close box: reject, which ends
    // in done.
    connect(close, &QPushButton::clicked, this, &TFrmReminder::reject);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listCaption);
    layout->addLayout(rowBar);
    layout->addWidget(m_rows, 2);
    layout->addWidget(m_snooze);
    layout->addWidget(infoCaption);
    layout->addLayout(dueRow);
    layout->addWidget(noteCaption);
    layout->addWidget(m_note, 1);
    layout->addLayout(closeRow);
}

// Replaces the whole set of handlers. An empty one is allowed: each caller tests its handler first
// and does nothing without it.
void TFrmReminder::SetSlots(ReminderWindowSlots handlers) {
    m_slots = std::move(handlers);
}

void TFrmReminder::AddRow(const std::string& id, const std::string& name) {
    // The new row is shown and focused when the event loop is next idle: a check that finds thousands
    // of reminders due lists them in one go and describes the last of them once, not each in turn.
    m_rowModel->Append(id, name);
    // Relies on the count including rows that are appended but not yet shown: a fourth row gives
    // index 3. From here on FocusedRow answers this row, although the list has not moved yet.
    m_burstFocus = RowCount() - 1;
    m_focusNotice.start();
}

// Shows the waiting rows before focusing one of them, since the list can only focus a row it
// already has. With no burst pending it stops after that, so RemoveRow can call it at any time.
void TFrmReminder::FinishBurst() {
    m_rowModel->ShowAppended();
    if (m_burstFocus < 0) {
        return;
    }
    const int row = m_burstFocus;
    // Cleared before the report below, so that FocusedRow reads the list again.
    m_burstFocus = -1;
    {
        const QScopedValueRollback quiet(m_quietFocus, true);
        SetCurrentRow(*m_rows, row);
    }
    FocusedRowChanged();
}

void TFrmReminder::RemoveRow(const std::string& id) {
    // Settles waiting rows first, so that the index found and the focused row both refer to the
    // list as shown.
    FinishBurst();
    const int removed = m_rowModel->Find(id);
    if (removed < 0) {
        return;
    }
    const int before = FocusedRow();
    {
        // The list would pick a focused row of its own; the rule below decides instead.
        const QScopedValueRollback quiet(m_quietFocus, true);
        m_rowModel->Remove(removed);
    }
    // Removing the focused row leaves none focused; a row removed above it moves it up by one.
    int after = before;
    if (removed == before) {
        after = -1;
    } else if (removed < before) {
        after = before - 1;
    }
    // With five rows and row 3 focused: removing row 3 gives -1 and then 2, the row above;
    // removing row 1 gives 2, the same task in its new place; removing row 4 leaves 3. Removing
    // row 0 while it is focused stays at -1, so no row is focused.
    if (after < before && before - 1 >= 0 && before - 1 < RowCount()) {
        after = before - 1;
    }
    FocusRow(after);
}

void TFrmReminder::ShowNote(const std::string& richText) {
    // The box shows plain text only, so RTF is converted first and the length limit below counts
    // the characters the user would see, not the markup.
    QString text = ToDisplayText(IsRtfText(richText) ? RtfToPlainText(richText) : richText);
    // A huge note would hold the window for as long as its layout takes: its start is enough here.
    if (const qsizetype shown = ShownStartLength(text); shown < text.size()) {
        text.truncate(shown);
        text += QStringLiteral("\n…");
    }
    m_note->setPlainText(text);
}

void TFrmReminder::ShowDueDateText(const std::string& text) {
    m_dueDateTime->setText(ToDisplayText(text));
}

void TFrmReminder::CloseIfEmpty() {
    // A hidden window has told the controller already, when it was closed.
    if (RowCount() == 0 && IsVisible()) {
        reject();
    }
}

// Empties the list and fields without calling focusChanged. The pending burst is dropped first;
// otherwise UpdateRowState would read a focused row that no longer exists, and the timer would
// later try to focus it.
void TFrmReminder::ResetWindow() {
    m_burstFocus = -1;
    m_focusNotice.stop();
    {
        const QScopedValueRollback quiet(m_quietFocus, true);
        m_rowModel->Clear();
    }
    m_snooze->Reset(m_clock.Now());
    m_dueDateTime->clear();
    m_note->clear();
    UpdateRowState();
}

void TFrmReminder::Show() {
    // Placing happens once per window object: centred on the primary screen first, then handed to
    // Restore, so the centre remains wherever Restore changes nothing. Later calls leave the
    // window where the user put it.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        m_placement.Restore(*this);
    }
    // Only a window that was closed counts as fresh. Calling Show on an open one must not wipe
    // snooze fields the user may be filling in.
    if (!IsVisible()) {
        m_freshShow = true;
    }
    // m_freshShow stays set when the window is held back, so the snooze fields are reset when
    // Appear finally runs.
    if (m_stepAside->HoldBackIfBlocked()) {
        return;
    }
    Appear();
}

void TFrmReminder::Appear() {
    if (m_freshShow) {
        // The reminders may have waited long: five minutes from now, not from when the window was reset.
        m_freshShow = false;
        m_snooze->Reset(m_clock.Now());
    }
    show();
}

void TFrmReminder::BringToFront() {
    // This asks Qt's isVisible, not IsVisible: a held-back window is not on screen and must not be
    // raised.
    if (!isVisible()) {
        return;
    }
    raise();
    activateWindow();
}

// True also while the window is held back, when Qt itself reports it hidden. Use this to ask
// whether the window is open, and isVisible to ask whether it is on screen.
bool TFrmReminder::IsVisible() const {
    return isVisible() || m_stepAside->IsHeldBack();
}

bool TFrmReminder::IsRemindInSelected() const {
    return m_snooze->IsRemindInSelected();
}

DateTime TFrmReminder::GetReminderDate() const {
    return m_snooze->ReminderDate();
}

DateTime TFrmReminder::GetReminderTime() const {
    return m_snooze->ReminderTime();
}

int TFrmReminder::RowCount() const {
    return m_rowModel->Count();
}

// A pending burst wins over the list's current row, so callers see the newest task as focused
// before it is drawn. The answer is -1 when there is none.
int TFrmReminder::FocusedRow() const {
    if (m_burstFocus >= 0) {
        return m_burstFocus;
    }
    const QModelIndex current = m_rows->currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::string TFrmReminder::FocusedId() const {
    return RowId(FocusedRow());
}

std::string TFrmReminder::RowId(int row) const {
    // FocusedId can pass -1 here; callers take an empty id to mean no row, so they rely on the
    // model answering that for it.
    return std::string(m_rowModel->Id(row));
}

// Reached by every reject. The placement is saved before QDialog::done hides the window, and only
// if it was on screen. The closed handler runs last, when the window is already hidden.
void TFrmReminder::done(int result) {
    if (isVisible()) {
        m_placement.Save(*this);
    }
    m_stepAside->Release();
    m_freshShow = false;
    QDialog::done(result);
    if (m_slots.closed) {
        // The handler resets this window; keep the function alive while it runs.
        const auto closed = m_slots.closed;
        closed();
    }
}

// Makes the given row the focused one and reports it, even if it already was. An explicit choice
// cancels a pending burst focus, and a row out of range leaves none focused.
void TFrmReminder::FocusRow(int row) {
    m_rowModel->ShowAppended();
    m_burstFocus = -1;
    {
        const QScopedValueRollback quiet(m_quietFocus, true);
        SetCurrentRow(*m_rows, row);
    }
    FocusedRowChanged();
}

void TFrmReminder::FocusedRowChanged() {
    m_focusNotice.stop();
    UpdateRowState();
    if (m_slots.focusChanged) {
        // The copy keeps the handler alive should it replace the slots while it runs. It is called
        // with an empty id when no row is focused.
        const auto focusChanged = m_slots.focusChanged;
        focusChanged(FocusedId());
    }
}

void TFrmReminder::UpdateRowState() {
    const int focused = FocusedRow();
    const int count = RowCount();
    FitNumberInfo(count);
    // Rows count from 0 inside and from 1 on screen: row 4 of 12 reads "5 of 12".
    m_numberInfo->setText(focused < 0 ? QString() : QStringLiteral("%1 of %2").arg(focused + 1).arg(count));
    m_prev->setEnabled(focused > 0);
    // With rows listed but none focused, the row is -1, so Next is enabled and leads to row 0,
    // while Previous stays disabled.
    m_next->setEnabled(count > 0 && focused < count - 1);
    const bool rowFocused = !FocusedId().empty();
    m_delete->setEnabled(rowFocused);
    m_edit->setEnabled(rowFocused);
    m_check->setEnabled(rowFocused);
    m_snooze->UpdateEnabling();
}

void TFrmReminder::FitNumberInfo(int count) {
    // Room for the widest text of as many digits as the count has (three at least), so that the buttons
    // do not move as the focus moves, and the window widens where tens of thousands are listed.
    const QString nines(std::max(3, static_cast<int>(QString::number(count).size())), QLatin1Char('9'));
    const int width = m_numberInfo->fontMetrics().horizontalAdvance(QStringLiteral("%1 of %1").arg(nines));
    if (m_numberInfo->minimumWidth() != width) {
        m_numberInfo->setMinimumWidth(width);
    }
}

void TFrmReminder::Snooze() {
    const SnoozeFields fields = m_snooze->Fields();
    // The time is read once, so that the request and the check for a passed moment judge the same
    // instant.
    const DateTime now = m_clock.Now();
    const std::optional<DateTime> delta = SnoozeRequest(fields, now);
    // The id is copied before the handler runs, because the handler may remove the row it came
    // from.
    const std::string id = FocusedId();
    // Without a handler or a focused row nothing happens, not even the warning below.
    if (!m_slots.snooze || id.empty()) {
        return;
    }
    if (!delta.has_value()) {
        // Bad "In" input is ignored; a time already gone would never remind, so the user hears of it.
        if (SnoozeMomentPassed(fields, now)) {
            m_prompter.ShowWarning(kMomentPassed);
        }
        return;
    }
    const auto snooze = m_slots.snooze;
    snooze(id, *delta);
    // The handler may have taken the last row away, so this is checked only after it returns.
    CloseIfEmpty();
}

// Passes the focused id to one of the handlers, or does nothing if the handler is empty or no row
// is focused. Unlike Snooze, it does not close an emptied window afterwards.
void TFrmReminder::SendFocused(const std::function<void(const std::string& id)>& slot) {
    const std::string id = FocusedId();
    if (!slot || id.empty()) {
        return;
    }
    // The handler may change the slots or the rows while it runs.
    const auto handler = slot;
    handler(id);
}

} // namespace listora
