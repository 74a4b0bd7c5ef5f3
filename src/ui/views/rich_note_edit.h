#pragma once

#include "ui/views/rich_edit_controller.h"

#include <QWidget>

#include <array>
#include <string>
#include <string_view>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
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
        // The formatting commands' actions in the order of TRichEditController::kCommands (a window's own);
        // where one is none, the editor makes its own, with Ctrl+B, Ctrl+I and Ctrl+U while it has the focus.
        CommandActions actions{};
    };

    // accessibleName: what the text box is called ("Note").
    explicit TRichNoteEdit(const QString& accessibleName, QWidget* parent = nullptr);
    TRichNoteEdit(const QString& accessibleName, const Options& options, QWidget* parent = nullptr);
    ~TRichNoteEdit() override;

    // An RTF document is shown with its formatting; any other text as plain text. A note too large for the
    // editor to lay out at once is shown as plain text instead, only its start when it is huge, under a
    // line saying so, with the formatting bar off (a stand-in).
    void SetRtf(std::string_view rtf);
    // A stand-in gives back the note it was given while its text is unedited; once edited, the whole text
    // (the part shown as edited, the rest as it was) without formatting.
    std::string Rtf() const;
    // The text without formatting, lines separated by LF; a stand-in's whole text.
    std::string PlainText() const;
    bool ShowsStandIn() const { return m_standIn; }
    // Whether the stand-in's text was edited since SetRtf.
    bool StandInEdited() const { return m_standInEdited; }
    // The line above the text that tells about a stand-in; hidden otherwise.
    QLabel* Notice() const { return m_notice; }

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
    void ShowStandIn(std::string_view note, QString text);
    QString WholeText() const;
    QAction* CommandAction(TRichEditController::Command command, const CommandActions& given);

    TRichEditController* m_formatting = nullptr;
    QTextEdit* m_edit = nullptr;
    QToolBar* m_bar = nullptr;
    QFontComboBox* m_fontBox = nullptr;
    QComboBox* m_charSetBox = nullptr;
    QComboBox* m_colorBox = nullptr;
    QComboBox* m_sizeBox = nullptr;
    QAction* m_firstFormatting = nullptr;
    QLabel* m_notice = nullptr;
    bool m_setting = false;
    bool m_standIn = false;
    bool m_standInEdited = false;
    // A stand-in's note as given, and the end of its text that the editor does not hold.
    std::string m_standInNote;
    QString m_hiddenText;
};

} // namespace listora
