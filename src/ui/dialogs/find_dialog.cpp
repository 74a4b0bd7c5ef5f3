/*
 * Runs the modal search window from opening to closing. The constructor builds the controls, lets
 * RestoreState fill them from the state file and then sets the "OK" button. Closing goes through
 * done(), which turns down an empty confirmed text, puts a new one at the head of the list and
 * saves the state before the base class ends the dialog. The combo box itself is the store of
 * recent texts, so loading, remembering and saving all work on its entries. ShowFindDialog reads
 * the choices from the closed but still living dialog.
 */
#include "ui/dialogs/find_dialog.h"

#include "app/comma_text.h"
#include "app/layout_files.h"
#include "app/settings.h"
#include "ui/views/ok_cancel_buttons.h"
#include "ui/platform/display_text.h"
#include "ui/platform/window_layout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

namespace listora {

namespace {

// A saved left or top equal to this means that no place was kept, and RestoreState then leaves the
// position alone.
constexpr int kNoPlace = FindDialogFile::kNoPlace;
constexpr int kTextWidthInCharacters = 40;

// The scope doubles as the button's id in the group; name is the caption without its mnemonic, for
// screen readers.
struct ScopeChoice {
    TFindScope scope;
    const char* caption;
    const char* name;
};

// The order here is the order on screen. The tab order in the constructor names the scopes one by
// one, so a new entry needs a place there too.
constexpr std::array kScopes = {
    ScopeChoice{fsAllTasks, "&All Tasks", "All Tasks"},
    ScopeChoice{fsDoneTasks, "&Done Tasks", "Done Tasks"},
    ScopeChoice{fsUndoneTasks, "&Undone Tasks", "Undone Tasks"},
    ScopeChoice{fsFilteredTasks, "Use &filter settings", "Use filter settings"},
};

// A profile file keeps one line per key: a text with a line break is not kept.
bool FitsOnOneLine(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
}

} // namespace

TFrmFind::TFrmFind(std::filesystem::path stateFile, const TFindTaskParam& param, QWidget* parent)
    : QDialog(parent), m_stateFile(std::move(stateFile)), m_text(new QComboBox(this)), m_scope(new QButtonGroup(this)),
      m_inNote(new QCheckBox(QStringLiteral("Search in &note"), this)) {
    setObjectName(QStringLiteral("FrmFind"));
    setWindowTitle(QStringLiteral("Find"));

    m_text->setEditable(true);
    // The list changes only as the texts are confirmed, and typing is never completed behind the user.
    m_text->setInsertPolicy(QComboBox::NoInsert);
    m_text->setCompleter(nullptr);
    m_text->setAccessibleName(QStringLiteral("Text"));
    // The width comes from a fixed number of characters, so a long recent text does not widen the
    // dialog.
    m_text->setMinimumContentsLength(kTextWidthInCharacters);
    m_text->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* textLabel = new QLabel(QStringLiteral("&Text:"), this);
    textLabel->setBuddy(m_text);

    auto* scopeBox = new QGroupBox(QStringLiteral("Scope"), this);
    scopeBox->setAccessibleName(QStringLiteral("Scope"));
    auto* scopeLayout = new QVBoxLayout(scopeBox);
    for (const ScopeChoice& choice : kScopes) {
        auto* radio = new QRadioButton(QString::fromLatin1(choice.caption), scopeBox);
        radio->setAccessibleName(QString::fromLatin1(choice.name));
        // With the scope as id, checkedId() gives the scope straight back to Param() and
        // SaveState().
        m_scope->addButton(radio, choice.scope);
        scopeLayout->addWidget(radio);
    }
    m_inNote->setAccessibleName(QStringLiteral("Search in note"));

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    m_ok = buttons.ok;

    auto* textRow = new QFormLayout;
    textRow->addRow(textLabel, m_text);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addWidget(scopeBox);
    layout->addWidget(m_inNote);
    layout->addStretch(1);
    layout->addWidget(buttons.box);
    // The dialog keeps to its size hint and cannot be resized, which is why only its position is
    // saved.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab goes down the dialog as it reads.
    QWidget* previous = m_text;
    for (QWidget* next : std::initializer_list<QWidget*>{
             m_scope->button(fsAllTasks), m_scope->button(fsDoneTasks), m_scope->button(fsUndoneTasks),
             m_scope->button(fsFilteredTasks), m_inNote, m_ok, buttons.cancel}) {
        setTabOrder(previous, next);
        previous = next;
    }

    // m_ok must be set by now, since filling the box in RestoreState can already fire this signal.
    // The call of UpdateOk() below covers a box that stays empty and so fires nothing.
    connect(m_text, &QComboBox::editTextChanged, this, [this] { UpdateOk(); });
    RestoreState(ToDisplayText(param.text));
    UpdateOk();
    m_text->setFocus();
    // With the whole text selected, the first key typed replaces the proposal.
    m_text->lineEdit()->selectAll();
}

// Entries are appended in file order, so the newest stays first. Empty texts, exact repeats and
// whatever comes after the tenth entry are dropped: "a", "A", "a" gives two entries, because case
// counts.
void TFrmFind::RestoreState(const QString& proposedText) {
    TSettings file(m_stateFile.string());
    SettingsTable state(FindDialogFile::kTable);
    state.Read(file);
    for (const std::string& text : SplitCommaText(state.Text(FindDialogFile::kRecentTexts))) {
        if (!text.empty() && m_text->count() < kMaxRecentTexts &&
            m_text->findText(ToDisplayText(text), Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
            m_text->addItem(ToDisplayText(text));
        }
    }
    // Set after the entries, as the first one added to an empty box becomes its current text.
    m_text->setEditText(proposedText.isEmpty() ? ToDisplayText(state.Text(FindDialogFile::kText)) : proposedText);
    // A stored number that belongs to no button gives null, and "All Tasks" is chosen instead.
    QAbstractButton* chosen = m_scope->button(state.Int(FindDialogFile::kScope));
    (chosen != nullptr ? chosen : m_scope->button(fsAllTasks))->setChecked(true);
    m_inNote->setChecked(state.Bool(FindDialogFile::kInNote));

    const QPoint place(state.Int(FindDialogFile::kLeft), state.Int(FindDialogFile::kTop));
    if (place.x() != kNoPlace && place.y() != kNoPlace && WindowLayout::IsOnScreen(QRect(place, sizeHint()))) {
        // The place of the inside, as saved: the window manager's frame is not known before the dialog shows.
        adjustSize();
        setGeometry(QRect(place, size()));
    }
}

// A recent text with a line break is left out, and a current text with one is saved as empty.
void TFrmFind::SaveState() const {
    std::vector<std::string> recent;
    for (const QString& text : RecentTexts()) {
        if (const std::string bytes = FromDisplayText(text); FitsOnOneLine(bytes)) {
            recent.push_back(bytes);
        }
    }
    const std::string text = FromDisplayText(m_text->currentText());
    try {
        SettingsTable state(FindDialogFile::kTable);
        state.Set(FindDialogFile::kText, FitsOnOneLine(text) ? text : std::string());
        state.Set(FindDialogFile::kRecentTexts, JoinCommaText(recent));
        state.Set(FindDialogFile::kScope, m_scope->checkedId());
        state.Set(FindDialogFile::kInNote, m_inNote->isChecked());
        // geometry() leaves out the frame, as setGeometry() in RestoreState does; mixing in pos()
        // would shift the dialog by the frame at each opening.
        state.Set(FindDialogFile::kLeft, geometry().x());
        state.Set(FindDialogFile::kTop, geometry().y());
        TSettings file(m_stateFile.string());
        state.Write(file);
    } catch (const std::exception&) {
        // The next search starts from the defaults: not worth a message.
    }
}

void TFrmFind::RememberText() {
    const QString text = m_text->currentText();
    if (text.isEmpty() || m_text->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0) {
        return;
    }
    m_text->insertItem(0, text);
    // With ten entries, an eleventh goes in at index 0 and the one pushed to index 10 is removed.
    while (m_text->count() > kMaxRecentTexts) {
        m_text->removeItem(m_text->count() - 1);
    }
    // Inserting may have put another entry into the box.
    m_text->setEditText(text);
}

// Blanks count as a text here: nothing is trimmed.
void TFrmFind::UpdateOk() {
    m_ok->setEnabled(!m_text->currentText().isEmpty());
}

TFindTaskParam TFrmFind::Param() const {
    TFindTaskParam param;
    param.text = FromDisplayText(m_text->currentText());
    // RestoreState leaves one button checked and the group is exclusive, so checkedId() is not the
    // -1 of an empty choice.
    param.scope = static_cast<std::uint8_t>(m_scope->checkedId());
    param.inNote = m_inNote->isChecked();
    return param;
}

QStringList TFrmFind::RecentTexts() const {
    QStringList texts;
    for (int i = 0; i < m_text->count(); ++i) {
        texts << m_text->itemText(i);
    }
    return texts;
}

// "OK", "Cancel", Escape and closing the window all end here, so this one place saves the state.
void TFrmFind::done(int result) {
    if (result == QDialog::Accepted) {
        // An empty text is never confirmed, whoever asks.
        if (m_text->currentText().isEmpty()) {
            // Without the call of QDialog::done() the dialog stays open and exec() goes on.
            return;
        }
        RememberText();
    }
    SaveState();
    QDialog::done(result);
}

bool ShowFindDialog(const std::filesystem::path& stateFile, TFindTaskParam& param, QWidget* parent) {
    TFrmFind dialog(stateFile, param, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    param = dialog.Param();
    return true;
}

} // namespace listora
