/*
 * Keeps an editor's formatting and its controls in step, in both directions. Caret and format
 * signals reach SelectionChanged, which reads the current format through AttributesOf and puts it
 * in the boxes and the action ticks. A pick in a box runs one of the Apply methods and a triggered
 * action runs Execute; both merge a format holding just the changed attribute into the editor. The
 * event filter on the editor catches F5 and enabled changes. Editor, boxes and actions are held as
 * guarded pointers, so each use checks for null first.
 */
#include "ui/views/rich_edit_controller.h"

#include "core/clock.h"
#include "ui/platform/display_text.h"
#include "ui/platform/system_locale.h"
#include "ui/views/color_box.h"
#include "ui/views/rich_text_char_set.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

namespace listora {

namespace {

// The character attributes of the selection (or the caret) as the user means them: what the format leaves
// unset is the document's default.
struct SelectionAttributes {
    QFont font;
    QColor color;
    int charSet = kDefaultCharSet;
};

SelectionAttributes AttributesOf(const QTextEdit& edit) {
    const QTextCharFormat format = edit.currentCharFormat();
    SelectionAttributes attributes;
    // resolve() fills in from the default font whatever the format leaves unset, so a run that
    // sets only bold still reports a real family and size.
    attributes.font = format.font().resolve(edit.document()->defaultFont());
    // Without this test an unset foreground would read as the black of an empty brush, which is
    // wrong under a palette with another text colour.
    attributes.color = format.hasProperty(QTextFormat::ForegroundBrush)
                           ? format.foreground().color()
                           : edit.palette().color(QPalette::Active, QPalette::Text);
    attributes.charSet = CharSetOf(format);
    return attributes;
}

// Rounds to whole points, the unit of the size box and of the up and down steps: 10.5 counts as
// 11, so a step up gives 12 and a step down gives 10.
int PointSize(const QFont& font) {
    return qRound(font.pointSizeF());
}

bool IsBullet(const QTextList* list) {
    if (list == nullptr) {
        return false;
    }
    const QTextListFormat::Style style = list->format().style();
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

// A justified paragraph matches none of the three alignments the commands compare with, so none of
// their actions is ticked.
Qt::Alignment HorizontalAlignment(const QTextEdit& edit) {
    return edit.alignment() & Qt::AlignHorizontal_Mask;
}

// Merging changes just the properties set in the given format, so a selection with mixed fonts
// keeps them when only its colour is applied. With no selection the format goes to the text typed
// next.
void Merge(QTextEdit& edit, const QTextCharFormat& format) {
    edit.mergeCurrentCharFormat(format);
}

// The two size steps have no on or off state to show, so their actions stay plain buttons.
constexpr bool IsTickable(TRichEditController::Command command) {
    using C = TRichEditController::Command;
    return command != C::FontSizeUp && command != C::FontSizeDown;
}

} // namespace

TRichEditController::TRichEditController(QObject* parent) : QObject(parent), m_formats(SystemLocaleFormats()) {}

TRichEditController::~TRichEditController() {
    if (m_edit != nullptr) {
        m_edit->removeEventFilter(this);
    }
}

void TRichEditController::SetRichEdit(QTextEdit* editor) {
    if (editor == m_edit) {
        return;
    }
    // The handles are disconnected one by one because m_edit may already be null here, which
    // leaves no sender to disconnect by. Clearing the list afterwards keeps old handles from
    // piling up over several editors.
    for (const QMetaObject::Connection& connection : m_editConnections) {
        disconnect(connection);
    }
    m_editConnections.clear();
    if (m_edit != nullptr) {
        m_edit->removeEventFilter(this);
    }
    m_edit = editor;
    m_watched = editor;
    if (editor != nullptr) {
        m_editConnections.append(
            connect(editor, &QTextEdit::currentCharFormatChanged, this, &TRichEditController::SelectionChanged));
        m_editConnections.append(
            connect(editor, &QTextEdit::cursorPositionChanged, this, &TRichEditController::SelectionChanged));
        // Queued because destroyed is emitted in the middle of the destruction. By the time the
        // event loop runs UpdateActions, m_edit reads null and the actions are disabled.
        m_editConnections.append(
            connect(editor, &QObject::destroyed, this, &TRichEditController::UpdateActions, Qt::QueuedConnection));
        // Key presses for F5; enabling and disabling for the commands.
        editor->installEventFilter(this);
    }
    UpdateActions();
}

// Giving the same box again leaves one connection, since the old one is cut first. textActivated
// comes from the user's picks and not from setCurrentIndex, so showing a font does not apply it.
void TRichEditController::SetFontNameCombo(QFontComboBox* box) {
    if (m_fontBox != nullptr) {
        disconnect(m_fontBox, nullptr, this, nullptr);
    }
    m_fontBox = box;
    if (box != nullptr) {
        connect(box, &QComboBox::textActivated, this, &TRichEditController::ApplyFontName);
        ShowFontName();
    }
}

void TRichEditController::SetColorCombo(QComboBox* box) {
    disconnect(m_colorConnection);
    m_colorBox = box;
    if (box != nullptr && m_edit != nullptr) {
        m_colorConnection = connect(box, &QComboBox::activated, this, &TRichEditController::ApplyColor);
        ShowColor();
    }
}

// The same box given twice is left alone, as refilling it would lose its current entry. The
// selection's size is not shown here; that comes with the next RefreshFormatControls or selection
// change.
void TRichEditController::SetFontSizeCombo(QComboBox* box) {
    if (box == m_sizeBox) {
        return;
    }
    if (m_sizeBox != nullptr) {
        disconnect(m_sizeBox, nullptr, this, nullptr);
    }
    m_sizeBox = box;
    if (box != nullptr) {
        const QSignalBlocker quiet(box);
        box->clear();
        // Both ends are listed, 5 to 44, which makes 40 entries: index 0 is "5" and index 7 is
        // "12". Lookups go by the text, not by this offset.
        for (int size = kSmallestListedSize; size <= kLargestListedSize; ++size) {
            box->addItem(QString::number(size));
        }
        connect(box, &QComboBox::activated, this, &TRichEditController::ApplySize);
    }
}

void TRichEditController::SetCharSetCombo(QComboBox* box) {
    if (box == m_charSetBox) {
        return;
    }
    if (m_charSetBox != nullptr) {
        disconnect(m_charSetBox, nullptr, this, nullptr);
    }
    m_charSetBox = box;
    if (box != nullptr) {
        {
            const QSignalBlocker quiet(box);
            box->clear();
            for (const CharSetEntry& entry : CharSetTable()) {
                // The table's name is the key in both directions: ShowCharSet finds the entry by
                // it and ApplyCharSet turns it back into a value.
                box->addItem(QString::fromLatin1(entry.name));
            }
        }
        connect(box, &QComboBox::activated, this, &TRichEditController::ApplyCharSet);
        ShowCharSet();
    }
}

void TRichEditController::SetAction(Command command, QAction* action) {
    // For a command outside the nine, Index gives kCommandCount, one past the end of m_actions, so
    // it must be turned away before the array is touched.
    if (Index(command) == kCommandCount) {
        return;
    }
    QPointer<QAction>& slot = m_actions[Index(command)];
    if (slot != nullptr) {
        disconnect(slot, nullptr, this, nullptr);
    }
    slot = action;
    if (action == nullptr) {
        return;
    }
    action->setCheckable(IsTickable(command));
    // Qt flips a checkable action before it emits triggered, so the tick has to be read back from
    // the editor. Clicking Align Left in a left-aligned paragraph unticks the action, and
    // UpdateActions ticks it again. With this as the context object, the disconnect above also
    // drops the lambda when the action is replaced.
    connect(action, &QAction::triggered, this, [this, command] {
        Execute(command);
        UpdateActions();
    });
    UpdateActions();
}

void TRichEditController::AddEnabledFollower(QAction* action) {
    m_followers.emplace_back(action);
    UpdateActions();
}

bool TRichEditController::IsAvailable() const {
    return m_edit != nullptr && m_edit->isEnabled();
}

// Nothing is cached: each call asks the editor, so a tick stays right after undo or a paste once
// UpdateActions runs. Bullets and alignment are read from the caret's paragraph.
bool TRichEditController::IsTicked(Command command) const {
    if (m_edit == nullptr) {
        return false;
    }
    switch (command) {
    case Command::Bold:
        return AttributesOf(*m_edit).font.bold();
    case Command::Italic:
        return AttributesOf(*m_edit).font.italic();
    case Command::Underline:
        return AttributesOf(*m_edit).font.underline();
    case Command::Bullets:
        return IsBullet(m_edit->textCursor().currentList());
    case Command::AlignLeft:
        return HorizontalAlignment(*m_edit) == Qt::AlignLeft;
    case Command::AlignCenter:
        return HorizontalAlignment(*m_edit) == Qt::AlignHCenter;
    case Command::AlignRight:
        return HorizontalAlignment(*m_edit) == Qt::AlignRight;
    default:
        return false;
    }
}

// Tests only for an editor, not for an enabled one. It is the disabled actions that keep commands
// from a disabled editor, so a direct caller has to ask IsAvailable itself.
void TRichEditController::Execute(Command command) {
    if (m_edit == nullptr) {
        return;
    }
    QTextEdit& edit = *m_edit;
    const SelectionAttributes attributes = AttributesOf(edit);
    QTextCharFormat format;
    switch (command) {
    case Command::Bold:
        // The whole selection takes the opposite of the current format's state, so a partly bold
        // selection becomes uniform instead of each run flipping by itself.
        format.setFontWeight(attributes.font.bold() ? QFont::Normal : QFont::Bold);
        Merge(edit, format);
        break;
    case Command::Italic:
        format.setFontItalic(!attributes.font.italic());
        Merge(edit, format);
        break;
    case Command::Underline:
        format.setFontUnderline(!attributes.font.underline());
        Merge(edit, format);
        break;
    case Command::Bullets:
        ToggleBullets();
        break;
    case Command::FontSizeUp:
        // One size is set for the whole selection: if the current format has 12 points, runs of 9
        // and 20 points become 13 as well.
        format.setFontPointSize(PointSize(attributes.font) + 1);
        Merge(edit, format);
        break;
    case Command::FontSizeDown:
        // Stops at 1 point: 2 steps down to 1, and 1 stays, because a font size must be above
        // zero.
        if (PointSize(attributes.font) >= 2) {
            format.setFontPointSize(PointSize(attributes.font) - 1);
            Merge(edit, format);
        }
        break;
    case Command::AlignLeft:
        edit.setAlignment(Qt::AlignLeft);
        break;
    case Command::AlignCenter:
        edit.setAlignment(Qt::AlignHCenter);
        break;
    case Command::AlignRight:
        edit.setAlignment(Qt::AlignRight);
        break;
    default:
        break;
    }
}

void TRichEditController::ToggleBullets() {
    QTextCursor cursor = m_edit->textCursor();
    // The edit block joins the changes to all paragraphs into one undo step. It must be closed on
    // both branches, which is why endEditBlock stands after them.
    cursor.beginEditBlock();
    if (IsBullet(cursor.currentList())) {
        // Every paragraph the selection touches leaves its list.
        QTextBlock block = m_edit->document()->findBlock(cursor.selectionStart());
        // A selection that ends at the very start of a paragraph takes that paragraph in too. The
        // block stays valid through the loop, since leaving a list changes formats and not text.
        const QTextBlock last = m_edit->document()->findBlock(cursor.selectionEnd());
        while (block.isValid()) {
            if (QTextList* list = block.textList()) {
                list->remove(block);
                QTextCursor blockCursor(block);
                // Read after the removal on purpose: the earlier format still names the list and
                // would put the paragraph back in it. remove() also adds the list's indent to the
                // paragraph's, so 0 becomes 1 for a list of indent 1, and the next line sets it
                // back to 0.
                QTextBlockFormat plain = block.blockFormat();
                plain.setIndent(0);
                blockCursor.setBlockFormat(plain);
            }
            if (block == last) {
                break;
            }
            block = block.next();
        }
    } else {
        cursor.createList(QTextListFormat::ListDisc);
    }
    cursor.endEditBlock();
}

// Caret moves matter besides format changes: going from a bulleted paragraph to a plain one in the
// same font changes the Bullets tick but not the character format.
void TRichEditController::SelectionChanged() {
    RefreshFormatControls();
    UpdateActions();
}

void TRichEditController::RefreshFormatControls() {
    ShowFontName();
    ShowColor();
    ShowSize();
    ShowCharSet();
}

void TRichEditController::ShowFontName() {
    if (m_edit == nullptr || m_fontBox == nullptr) {
        return;
    }
    QString name = AttributesOf(*m_edit).font.family();
    // The old name is swapped for display only; the note's own format keeps it.
    if (name == QStringLiteral("MS Sans Serif")) {
        name = QStringLiteral("Microsoft Sans Serif");
    }
    const QSignalBlocker quiet(m_fontBox.data());
    const int index = m_fontBox->findText(name, Qt::MatchFixedString);
    if (index >= 0) {
        m_fontBox->setCurrentIndex(index);
    } else {
        // A font this system does not have is still named as the note names it.
        m_fontBox->setCurrentIndex(-1);
        // Has to follow the index change, because setting the index to -1 empties the edit field.
        m_fontBox->setEditText(name);
    }
}

void TRichEditController::ShowColor() {
    if (m_edit == nullptr || m_colorBox == nullptr) {
        return;
    }
    const QSignalBlocker quiet(m_colorBox.data());
    ShowBoxColor(*m_colorBox, AttributesOf(*m_edit).color);
}

void TRichEditController::ShowSize() {
    if (m_edit == nullptr || m_sizeBox == nullptr) {
        return;
    }
    const int index = m_sizeBox->findText(QString::number(PointSize(AttributesOf(*m_edit).font)));
    // A size not in the list, such as 72, leaves the box at its previous entry.
    if (index >= 0) {
        const QSignalBlocker quiet(m_sizeBox.data());
        m_sizeBox->setCurrentIndex(index);
    }
}

void TRichEditController::ShowCharSet() {
    if (m_edit == nullptr || m_charSetBox == nullptr) {
        return;
    }
    const char* name = CharSetName(AttributesOf(*m_edit).charSet);
    const int index = name != nullptr ? m_charSetBox->findText(QString::fromLatin1(name)) : -1;
    if (index >= 0) {
        const QSignalBlocker quiet(m_charSetBox.data());
        m_charSetBox->setCurrentIndex(index);
    }
}

void TRichEditController::ApplyFontName(const QString& name) {
    if (m_edit == nullptr || name.isEmpty()) {
        return;
    }
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    Merge(*m_edit, format);
    m_edit->setFocus();
}

void TRichEditController::ApplyColor() {
    if (m_edit == nullptr || m_colorBox == nullptr || m_colorBox->currentIndex() < 0) {
        return;
    }
    QTextCharFormat format;
    format.setForeground(BoxColor(*m_colorBox));
    Merge(*m_edit, format);
    m_edit->setFocus();
}

void TRichEditController::ApplySize() {
    if (m_edit == nullptr || m_sizeBox == nullptr || m_sizeBox->currentIndex() < 0) {
        return;
    }
    bool isNumber = false;
    const int size = m_sizeBox->currentText().toInt(&isNumber);
    if (!isNumber || size < 1) {
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(size);
    Merge(*m_edit, format);
    m_edit->setFocus();
}

void TRichEditController::ApplyCharSet() {
    if (m_edit == nullptr || m_charSetBox == nullptr || m_charSetBox->currentIndex() < 0) {
        return;
    }
    // A negative value means the name is not in the table, and nothing is merged then.
    const int value = CharSetValue(m_charSetBox->currentText().toStdString());
    if (value < 0) {
        return;
    }
    QTextCharFormat format;
    SetCharSet(format, value);
    Merge(*m_edit, format);
    m_edit->setFocus();
}

void TRichEditController::UpdateActions() {
    const bool available = IsAvailable();
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        if (QAction* action = m_actions[i]) {
            action->setEnabled(available);
            if (action->isCheckable()) {
                // Unticks everything while the editor is missing or disabled. setChecked emits
                // toggled but not triggered, so setting a tick here does not run the command.
                action->setChecked(available && IsTicked(kCommands[i]));
            }
        }
    }
    for (const QPointer<QAction>& follower : m_followers) {
        if (follower != nullptr) {
            follower->setEnabled(available);
        }
    }
}

void TRichEditController::InsertDateAndTime() {
    if (m_edit == nullptr) {
        return;
    }
    const SystemClock systemClock;
    const Clock& clock = m_clock != nullptr ? *m_clock : static_cast<const Clock&>(systemClock);
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const DateTime now = clock.Now();
    const std::string text = m_formats.FormatShortDate(DatePart(now)) + " " + m_formats.FormatLongTime(now);
    // This replaces what the user had on the clipboard, and the text stays there after the paste.
    QGuiApplication::clipboard()->setText(ToDisplayText(text));
    m_edit->paste();
}

bool TRichEditController::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_watched.data()) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::EnabledChange) {
        UpdateActions();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Other modifier bits, such as the keypad's, are masked out, so they do not keep F5 from
    // working.
    const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key->key() != Qt::Key_F5 || held != Qt::NoModifier) {
        return false;
    }
    // Qt sends ShortcutOverride before the key press. Accepting it stops the window's shortcut,
    // and F5 then arrives as a KeyPress, which does the insert below.
    if (event->type() == QEvent::ShortcutOverride) {
        // F5 belongs to the editor while it has the focus, whatever the window binds to it.
        event->accept();
        return true;
    }
    InsertDateAndTime();
    return true;
}

} // namespace listora
