#pragma once

#include "core/locale_formats.h"
#include "ui/actions/command_id.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QObject>
#include <QPointer>
#include <QTextEdit>

#include <array>
#include <utility>
#include <vector>

namespace listora {

class Clock;

// Ties one rich-text editor to its formatting commands (bold, italic, underline, bullets, font size up
// and down, three alignments) and to the four boxes of its formatting bar (font, colour, size, character
// set). The boxes show the attributes of the selection as it moves; only a value the user picks in a box
// is applied. F5 in the editor inserts the date and time. Nothing here is owned; a freed editor, box or
// action is forgotten.
class TRichEditController final : public QObject {
    Q_OBJECT

public:
    // The formatting commands are commands of the program, named by their ids; an editor outside the main
    // window makes actions of its own for them.
    using Command = CommandId;
    static constexpr std::array<CommandId, 9> kCommands = {
        CommandId::Bold,      CommandId::Italic,      CommandId::Underline,
        CommandId::Bullets,   CommandId::FontSizeUp,  CommandId::FontSizeDown,
        CommandId::AlignLeft, CommandId::AlignCenter, CommandId::AlignRight};
    static constexpr std::size_t kCommandCount = kCommands.size();
    // The place of a formatting command in kCommands and in the arrays of actions that follow it;
    // kCommandCount for any other command.
    static constexpr std::size_t Index(CommandId command) {
        std::size_t i = 0;
        while (i < kCommandCount && kCommands[i] != command) {
            ++i;
        }
        return i;
    }
    // The size box lists these, one point apart.
    static constexpr int kSmallestListedSize = 5;
    static constexpr int kLargestListedSize = 44;

    explicit TRichEditController(QObject* parent = nullptr);
    ~TRichEditController() override;

    QTextEdit* RichEdit() const { return m_edit; }
    void SetRichEdit(QTextEdit* editor);
    // The font box is filled by itself (the installed fonts); the size and character-set boxes are filled
    // here. Bind the editor before the colour box: a colour box given first stays unhooked.
    void SetFontNameCombo(QFontComboBox* box);
    void SetColorCombo(QComboBox* box);
    void SetFontSizeCombo(QComboBox* box);
    void SetCharSetCombo(QComboBox* box);
    // The command's action is enabled while the editor is and ticked as the selection says; triggering it
    // carries the command out. The ticked commands' actions become checkable.
    void SetAction(Command command, QAction* action);
    QAction* Action(Command command) const {
        return Index(command) < kCommandCount ? m_actions[Index(command)] : nullptr;
    }
    // Actions with no behaviour of their own that are only kept enabled while the editor is.
    void AddEnabledFollower(QAction* action);

    bool IsAvailable() const;
    bool IsTicked(Command command) const;
    // Nothing without an editor.
    void Execute(Command command);
    // Shows the selection's font, colour, size and character set in the boxes without applying them.
    void RefreshFormatControls();
    // Enabled states and ticks of the bound actions.
    void UpdateActions();

    // "Now" and the date and time formats of F5; the system's without them.
    void SetClock(const Clock* clock) { m_clock = clock; }
    void SetLocaleFormats(LocaleFormats formats) { m_formats = std::move(formats); }
    // Today's short date, a blank and the current long time, put on the clipboard and pasted at the caret.
    void InsertDateAndTime();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectionChanged();
    void ApplyFontName(const QString& name);
    void ApplyColor();
    void ApplySize();
    void ApplyCharSet();
    void ShowFontName();
    void ShowColor();
    void ShowSize();
    void ShowCharSet();
    void ToggleBullets();

    QPointer<QTextEdit> m_edit;
    // The same editor as a plain object, to tell its events by: while a widget is being destroyed it is no
    // longer a text edit, and looking at it as one is undefined.
    QPointer<QObject> m_watched;
    QPointer<QFontComboBox> m_fontBox;
    QPointer<QComboBox> m_colorBox;
    QPointer<QComboBox> m_sizeBox;
    QPointer<QComboBox> m_charSetBox;
    std::array<QPointer<QAction>, kCommandCount> m_actions;
    std::vector<QPointer<QAction>> m_followers;
    QList<QMetaObject::Connection> m_editConnections;
    QMetaObject::Connection m_colorConnection;
    const Clock* m_clock = nullptr;
    LocaleFormats m_formats;
};

} // namespace listora
