#pragma once

#include "ui/control/rich_edit_controller.h"

#include <QWidget>

#include <array>
#include <string>
#include <string_view>

class QAction;
class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolBar;

namespace listora {

// A note editor: a rich-text box and, above it, an optional formatting bar (bold, italic, underline, the
// font, character-set, colour and size boxes, font size up and down, the three alignments, bullets) driven
// by its own TRichEditController. It takes and gives the note as RTF markup and its text as model bytes.
class TRichNoteEdit final : public QWidget {
    Q_OBJECT

public:
    using CommandActions = std::array<QAction*, TRichEditController::kCommandCount>;

    struct Options {
        bool formattingBar = true;
        // The formatting commands' actions by TRichEditController::Command (a window's own commands);
        // where one is none, the editor makes its own, with Ctrl+B, Ctrl+I and Ctrl+U while it has the focus.
        CommandActions actions{};
    };

    // accessibleName: what the text box is called ("Note").
    explicit TRichNoteEdit(const QString& accessibleName, QWidget* parent = nullptr);
    TRichNoteEdit(const QString& accessibleName, const Options& options, QWidget* parent = nullptr);
    ~TRichNoteEdit() override;

    // An RTF document is shown with its formatting; any other text as plain text.
    void SetRtf(std::string_view rtf);
    std::string Rtf() const;
    // The text without formatting, lines separated by LF.
    std::string PlainText() const;

    QTextEdit* TextEdit() const { return m_edit; }
    // None without a formatting bar.
    QToolBar* FormattingBar() const { return m_bar; }
    TRichEditController& Formatting() const { return *m_formatting; }
    QFontComboBox* FontBox() const { return m_fontBox; }
    QComboBox* CharSetBox() const { return m_charSetBox; }
    QComboBox* ColorBox() const { return m_colorBox; }
    QComboBox* FontSizeBox() const { return m_sizeBox; }
    // Puts the actions at the front of the formatting bar, a separator after them (a none in the list is a
    // separator of its own).
    void InsertLeadingActions(const QList<QAction*>& actions);

Q_SIGNALS:
    // The text or its formatting changed, by the user or by SetRtf.
    void changed();

private:
    void BuildFormattingBar(const CommandActions& given);
    QAction* CommandAction(TRichEditController::Command command, const CommandActions& given);

    TRichEditController* m_formatting = nullptr;
    QTextEdit* m_edit = nullptr;
    QToolBar* m_bar = nullptr;
    QFontComboBox* m_fontBox = nullptr;
    QComboBox* m_charSetBox = nullptr;
    QComboBox* m_colorBox = nullptr;
    QComboBox* m_sizeBox = nullptr;
    QAction* m_firstFormatting = nullptr;
};

} // namespace listora
