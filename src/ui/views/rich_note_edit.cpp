#include "ui/views/rich_note_edit.h"

#include "ui/platform/display_text.h"
#include "ui/platform/icons.h"
#include "ui/rich_text/rtf_plain_text.h"
#include "ui/views/color_box.h"
#include "ui/views/note_rich_text.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLocale>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace listora {

namespace {

using Command = TRichEditController::Command;

struct CommandLook {
    Command command;
    const char* caption;
    const char* icon;
    const char* key; // only for the editor's own actions
};

// Must keep the order of kCommands, since LookOf takes the command's place there as the index
// here: Bullets is number 3 in both. A command outside the nine would index past the end.
constexpr std::array<CommandLook, TRichEditController::kCommandCount> kLooks{{
    {Command::Bold, "Bold", "format-bold", "Ctrl+B"},
    {Command::Italic, "Italic", "format-italic", "Ctrl+I"},
    {Command::Underline, "Underline", "format-underline", "Ctrl+U"},
    {Command::Bullets, "Bullets", "format-bullets", ""},
    {Command::FontSizeUp, "Font Size Up", "font-size-up", ""},
    {Command::FontSizeDown, "Font Size Down", "font-size-down", ""},
    {Command::AlignLeft, "Align Left", "align-left", ""},
    {Command::AlignCenter, "Align Center", "align-center", ""},
    {Command::AlignRight, "Align Right", "align-right", ""},
}};

const CommandLook& LookOf(Command command) {
    return kLooks[TRichEditController::Index(command)];
}

// Wide enough for its longest entry and the drop-down arrow, whatever the font.
void FitToContents(QComboBox& box) {
    box.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Measures the entries present at this moment, so the box has to be filled first; entries
    // added later do not widen it.
    box.setMinimumWidth(box.minimumSizeHint().width());
}

QComboBox* NamedBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setAccessibleName(name);
    box->setToolTip(name);
    return box;
}

} // namespace

TRichNoteEdit::TRichNoteEdit(const QString& accessibleName, QWidget* parent)
    : TRichNoteEdit(accessibleName, Options{}, parent) {}

TRichNoteEdit::TRichNoteEdit(const QString& accessibleName, const Options& options, QWidget* parent)
    : QWidget(parent), m_formatting(new TRichEditController(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_edit = new QTextEdit(this);
    m_edit->setObjectName(QStringLiteral("RichNoteText"));
    m_edit->setAccessibleName(accessibleName);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setTabChangesFocus(false);
    m_edit->setAcceptRichText(true);
    // Black on the base colour, as the note was written.
    m_edit->document()->setDefaultFont(m_edit->font());
    setFocusProxy(m_edit);
    // Comes before the bar is built, because SetColorCombo hooks the colour box up only when the
    // controller already has an editor.
    m_formatting->SetRichEdit(m_edit);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("RichNoteNotice"));
    m_notice->setWordWrap(true);
    m_notice->setContentsMargins(4, 2, 4, 2);
    m_notice->setAutoFillBackground(true);
    m_notice->setBackgroundRole(QPalette::ToolTipBase);
    m_notice->setForegroundRole(QPalette::ToolTipText);
    m_notice->hide();
    if (options.formattingBar) {
        BuildFormattingBar(options.actions);
        layout->addWidget(m_bar);
    } else {
        // Without a bar no actions are created: those the caller gave are bound, and empty places
        // are skipped.
        for (const CommandLook& look : kLooks) {
            if (QAction* action = options.actions[TRichEditController::Index(look.command)]) {
                m_formatting->SetAction(look.command, action);
            }
        }
    }
    layout->addWidget(m_notice);
    layout->addWidget(m_edit, 1);
    // Connected before the changed signal below, and Qt calls slots in the order of connection. A
    // listener that calls Rtf() from changed therefore finds the edited flag already set.
    // m_setting keeps SetRtf's own filling from counting as an edit.
    connect(m_edit, &QTextEdit::textChanged, this, [this] {
        if (m_standIn && !m_setting) {
            m_standInEdited = true;
        }
    });
    connect(m_edit, &QTextEdit::textChanged, this, &TRichNoteEdit::changed);
}

TRichNoteEdit::~TRichNoteEdit() {
    // The controller must not follow a half-destroyed editor.
    m_formatting->SetRichEdit(nullptr);
}

// An action given by the caller is used as it is, without touching its caption or shortcut.
// Otherwise one is made as a child of this widget.
QAction* TRichNoteEdit::CommandAction(Command command, const CommandActions& given) {
    if (QAction* action = given[TRichEditController::Index(command)]) {
        return action;
    }
    const CommandLook& look = LookOf(command);
    auto* action = new QAction(CommandIcon(look.icon), QString::fromLatin1(look.caption), this);
    action->setToolTip(action->text());
    if (*look.key != '\0') {
        action->setShortcut(QKeySequence(QString::fromLatin1(look.key)));
        // The shortcut works while the focus is in this widget or a child of it, so two such
        // editors in one window do not compete for Ctrl+B.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Shortcuts of an action count only where the action is added.
        addAction(action);
    }
    return action;
}

void TRichNoteEdit::BuildFormattingBar(const CommandActions& given) {
    m_bar = new QToolBar(QStringLiteral("Note"), this);
    m_bar->setObjectName(QStringLiteral("ToolBarNote"));
    m_bar->setAccessibleName(QStringLiteral("Note formatting"));
    m_bar->setIconSize(QSize(16, 16));
    const auto add = [this, &given](Command command) {
        QAction* action = CommandAction(command, given);
        m_formatting->SetAction(command, action);
        m_bar->addAction(action);
    };

    add(Command::Bold);
    // Kept as the anchor that InsertLeadingActions inserts in front of.
    m_firstFormatting = m_formatting->Action(Command::Bold);
    add(Command::Italic);
    add(Command::Underline);
    m_bar->addSeparator();

    m_fontBox = new QFontComboBox(m_bar);
    m_fontBox->setAccessibleName(QStringLiteral("Font"));
    m_fontBox->setToolTip(QStringLiteral("Font"));
    m_fontBox->setMinimumContentsLength(12);
    m_fontBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_bar->addWidget(m_fontBox);
    m_charSetBox = NamedBox(QStringLiteral("Charset"), m_bar);
    m_bar->addWidget(m_charSetBox);
    m_colorBox = CreateColorBox(m_bar);
    m_bar->addWidget(m_colorBox);
    add(Command::FontSizeUp);
    add(Command::FontSizeDown);
    m_sizeBox = NamedBox(QStringLiteral("Font Size"), m_bar);
    m_bar->addWidget(m_sizeBox);
    m_bar->addSeparator();

    add(Command::AlignLeft);
    add(Command::AlignCenter);
    add(Command::AlignRight);
    add(Command::Bullets);

    // The controller fills the size and character-set boxes in these calls, so they stand before
    // the fitting below. The final refresh is what first brings the selection's size into the size
    // box.
    m_formatting->SetFontNameCombo(m_fontBox);
    m_formatting->SetColorCombo(m_colorBox);
    m_formatting->SetFontSizeCombo(m_sizeBox);
    m_formatting->SetCharSetCombo(m_charSetBox);
    FitToContents(*m_charSetBox);
    FitToContents(*m_sizeBox);
    FitToContents(*m_colorBox);
    m_formatting->RefreshFormatControls();
}

// A null entry stands for a separator. Each item goes directly before Bold, which keeps the given
// order: A, null, B becomes A, separator, B, separator, Bold. An empty list still adds the closing
// separator.
void TRichNoteEdit::InsertLeadingActions(const QList<QAction*>& actions) {
    if (m_bar == nullptr) {
        return;
    }
    for (QAction* action : actions) {
        if (action == nullptr) {
            m_bar->insertSeparator(m_firstFormatting);
        } else {
            m_bar->insertAction(m_firstFormatting, action);
        }
    }
    m_bar->insertSeparator(m_firstFormatting);
}

void TRichNoteEdit::SetRtf(std::string_view rtf) {
    m_setting = true;
    QString text;
    if (LoadEditableRichText(rtf, *m_edit->document(), text)) {
        m_standIn = false;
        m_standInNote.clear();
        m_hiddenText.clear();
        m_notice->hide();
        if (m_bar != nullptr) {
            m_bar->setEnabled(true);
        }
    } else {
        ShowStandIn(rtf, std::move(text));
    }
    m_standInEdited = false;
    m_setting = false;
}

void TRichNoteEdit::ShowStandIn(std::string_view note, QString text) {
    m_standIn = true;
    m_standInNote.assign(note);
    // Splits the text in two: with 10 characters and a cut at 4, the editor gets 4 and
    // m_hiddenText the other 6. The tail has to be copied before truncate shortens the text.
    const qsizetype cut = ShownStartLength(text);
    m_hiddenText = text.mid(cut);
    text.truncate(cut);
    m_edit->setPlainText(text);
    const QLocale locale;
    QString notice = QStringLiteral("This note is too large to show with its formatting, so it is shown as plain text");
    if (!m_hiddenText.isEmpty()) {
        // The text is already cut here, so the full length is added up again: 4 shown and 6 hidden
        // give "first 4 of 10".
        notice += QStringLiteral(", only its first %1 of %2 characters")
                      .arg(locale.toString(cut), locale.toString(cut + m_hiddenText.size()));
    }
    notice += QStringLiteral(". It is kept as it is unless you edit it; once edited, it is stored as plain text");
    notice += m_hiddenText.isEmpty() ? QStringLiteral(".") : QStringLiteral(", the characters not shown unchanged.");
    m_notice->setText(notice);
    m_notice->show();
    if (m_bar != nullptr) {
        m_bar->setEnabled(false);
    }
}

// The hidden tail follows whatever the editor now holds, so edits to the shown start do not lose
// the rest.
QString TRichNoteEdit::WholeText() const {
    return m_edit->toPlainText() + m_hiddenText;
}

std::string TRichNoteEdit::Rtf() const {
    if (!m_standIn) {
        return SaveRichText(*m_edit->document());
    }
    if (!m_standInEdited && IsRtfText(m_standInNote)) {
        return m_standInNote;
    }
    QTextDocument plain;
    // The document lives just for this conversion, so an undo history would be wasted memory.
    plain.setUndoRedoEnabled(false);
    plain.setPlainText(WholeText());
    return SaveRichText(plain);
}

std::string TRichNoteEdit::PlainText() const {
    return FromDisplayText(m_standIn ? WholeText() : m_edit->toPlainText());
}

} // namespace listora
