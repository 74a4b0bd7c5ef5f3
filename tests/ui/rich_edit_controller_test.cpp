#include "ui/views/rich_edit_controller.h"

#include "core/clock.h"
#include "ui/views/rich_note_edit.h"
#include "ui/views/rich_text_char_set.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

using Command = TRichEditController::Command;

// An editor of its own with its formatting bar, holding one line with all of it selected.
class RichEdit : public ::testing::Test {
protected:
    // Setting the text resets the cursor, so the selection has to be made after it. A test that
    // puts in other text and wants it selected must call SelectAll again.
    RichEdit() {
        edit().setPlainText(QStringLiteral("Hello world"));
        SelectAll();
    }

    QTextEdit& edit() { return *editor.TextEdit(); }
    TRichEditController& formatting() { return editor.Formatting(); }
    void SelectAll() {
        QTextCursor cursor(edit().document());
        cursor.select(QTextCursor::Document);
        edit().setTextCursor(cursor);
    }
    void SelectRange(int from, int to) {
        QTextCursor cursor(edit().document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit().setTextCursor(cursor);
    }
    // The format of the character at the position, as the document holds it.
    QTextCharFormat FormatAt(int position) {
        QTextCursor cursor(edit().document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    int SelectionSize() {
        return qRound(edit().currentCharFormat().font().resolve(edit().document()->defaultFont()).pointSizeF());
    }

    // Built by its member initializer before the constructor body runs, which is why the
    // constructor can already use edit().
    TRichNoteEdit editor{QStringLiteral("Note")};
};

TEST_F(RichEdit, EachCommandAppliesToTheSelectionAndTicksItsActionUntilCarriedOutAgain) {
    struct Case {
        Command command;
        std::function<bool(const QTextCharFormat&, const QTextBlock&)> holds;
        bool togglesBack;
    };
    const Case cases[] = {
        {Command::Bold, [](const QTextCharFormat& f, const QTextBlock&) { return f.fontWeight() == QFont::Bold; },
         true},
        {Command::Italic, [](const QTextCharFormat& f, const QTextBlock&) { return f.fontItalic(); }, true},
        {Command::Underline, [](const QTextCharFormat& f, const QTextBlock&) { return f.fontUnderline(); }, true},
        {Command::Bullets,
         [](const QTextCharFormat&, const QTextBlock& b) {
             return b.textList() != nullptr && b.textList()->format().style() == QTextListFormat::ListDisc;
         },
         true},
        {Command::AlignCenter,
         [](const QTextCharFormat&, const QTextBlock& b) { return b.blockFormat().alignment() == Qt::AlignHCenter; },
         false},
        {Command::AlignRight,
         [](const QTextCharFormat&, const QTextBlock& b) { return b.blockFormat().alignment() == Qt::AlignRight; },
         false},
    };
    for (const Case& c : cases) {
        edit().setPlainText(QStringLiteral("Hello world"));
        SelectAll();
        QAction* action = formatting().Action(c.command);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();

        action->trigger();
        EXPECT_TRUE(c.holds(FormatAt(3), edit().document()->firstBlock())) << action->text().toStdString();
        EXPECT_TRUE(formatting().IsTicked(c.command)) << action->text().toStdString();
        EXPECT_TRUE(action->isChecked()) << action->text().toStdString();

        if (c.togglesBack) {
            action->trigger();
            EXPECT_FALSE(c.holds(FormatAt(3), edit().document()->firstBlock())) << action->text().toStdString();
            EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
        }
    }
}

TEST_F(RichEdit, StylesToggleIndependentlyAndOnlyOneAlignmentIsTicked) {
    formatting().Execute(Command::Bold);
    formatting().Execute(Command::Italic);
    EXPECT_EQ(FormatAt(2).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt(2).fontItalic());
    // The second Bold takes off only the weight. Italic was set in between and has to survive, so
    // a command may change just its own property of the selection.
    formatting().Execute(Command::Bold);
    EXPECT_NE(FormatAt(2).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt(2).fontItalic());

    EXPECT_TRUE(formatting().IsTicked(Command::AlignLeft)); // a new paragraph is left-aligned
    // Alignments exclude each other: choosing right clears the left tick that was on, and the
    // centre one stays off.
    formatting().Execute(Command::AlignRight);
    EXPECT_FALSE(formatting().IsTicked(Command::AlignLeft));
    EXPECT_FALSE(formatting().IsTicked(Command::AlignCenter));
    EXPECT_TRUE(formatting().IsTicked(Command::AlignRight));
    formatting().Execute(Command::AlignLeft);
    EXPECT_TRUE(formatting().IsTicked(Command::AlignLeft));
    // Stepping the size is an action without a lasting state, so it has nothing to tick.
    EXPECT_FALSE(formatting().Action(Command::FontSizeUp)->isCheckable());
}

TEST_F(RichEdit, BulletsComeOffEveryParagraphOfTheSelection) {
    // Each line break starts a new block, so this gives three paragraphs for the loops below to
    // walk.
    edit().setPlainText(QStringLiteral("one\ntwo\nthree"));
    SelectAll();
    formatting().Execute(Command::Bullets);
    for (QTextBlock block = edit().document()->firstBlock(); block.isValid(); block = block.next()) {
        EXPECT_NE(block.textList(), nullptr) << block.text().toStdString();
    }
    // The second call meets a selection in which all three paragraphs are bulleted, and none may
    // keep its list, not just the one holding the cursor.
    formatting().Execute(Command::Bullets);
    for (QTextBlock block = edit().document()->firstBlock(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.textList(), nullptr) << block.text().toStdString();
    }
    // Bullets belong to the paragraph format and are not characters, so putting them on and taking
    // them off leaves the text as it was.
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("one\ntwo\nthree"));
}

TEST_F(RichEdit, FontSizeStopsGoingDownAtOnePointAndGoesUpPastTheListedSizes) {
    QTextCharFormat tiny;
    tiny.setFontPointSize(1);
    // The fixture's selection still covers the whole line, so the size is given to the text itself
    // and not just to what would be typed next.
    edit().mergeCurrentCharFormat(tiny);
    // At 1 point a step down does nothing. The steps up to 2 and down again to 1 show that the
    // floor does not block later changes.
    formatting().Execute(Command::FontSizeDown);
    EXPECT_EQ(SelectionSize(), 1);
    formatting().Execute(Command::FontSizeUp);
    EXPECT_EQ(SelectionSize(), 2);
    formatting().Execute(Command::FontSizeDown);
    EXPECT_EQ(SelectionSize(), 1);

    QTextCharFormat largest;
    // The constant equals the last entry of the box, 44, so the two steps up below give 45 and
    // then 46, sizes that the box does not list.
    largest.setFontPointSize(TRichEditController::kLargestListedSize);
    edit().mergeCurrentCharFormat(largest);
    SelectAll();
    EXPECT_EQ(editor.FontSizeBox()->currentText(), QStringLiteral("44"));
    formatting().Execute(Command::FontSizeUp);
    formatting().Execute(Command::FontSizeUp);
    EXPECT_EQ(SelectionSize(), 46);
    EXPECT_EQ(editor.FontSizeBox()->currentText(), QStringLiteral("44")); // no item to show: it stays
}

TEST_F(RichEdit, TheBoxesAreFilledAsTheirListsSay) {
    QComboBox& sizes = *editor.FontSizeBox();
    ASSERT_EQ(sizes.count(), 40);
    EXPECT_EQ(sizes.itemText(0), QStringLiteral("5"));
    EXPECT_EQ(sizes.itemText(39), QStringLiteral("44"));
    QComboBox& charSets = *editor.CharSetBox();
    ASSERT_EQ(charSets.count(), 19);
    EXPECT_EQ(charSets.itemText(0), QStringLiteral("Western"));
    EXPECT_EQ(charSets.itemText(15), QStringLiteral("Cyrillic"));
    EXPECT_EQ(charSets.itemText(18), QStringLiteral("OEM (DOS)"));
    EXPECT_EQ(CharSetName(204 + 256), std::string("Cyrillic")); // the low byte names it
    EXPECT_EQ(CharSetName(3), nullptr);
}

TEST(CharSetNames, TheBoxNamesTheScriptAndTheNoteKeepsTheNumber) {
    struct Case {
        int value;
        const char* name;
    };
    const Case cases[] = {
        {0, "Western"},
        {1, "Default"},
        {2, "Symbol"},
        {128, "Japanese"},
        {129, "Korean"},
        {134, "Chinese Simplified"},
        {136, "Chinese Traditional"},
        {161, "Greek"},
        {162, "Turkish"},
        {163, "Vietnamese"},
        {177, "Hebrew"},
        {178, "Arabic"},
        {186, "Baltic"},
        {204, "Cyrillic"},
        {222, "Thai"},
        {238, "Central European"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(CharSetName(c.value), nullptr) << c.value;
        EXPECT_EQ(std::string(CharSetName(c.value)), c.name) << c.value;
        EXPECT_EQ(CharSetValue(c.name), c.value) << c.name;
    }
    // No Windows constant names a choice any more.
    for (const CharSetEntry& entry : CharSetTable()) {
        EXPECT_EQ(std::string(entry.name).find("CHARSET"), std::string::npos) << entry.name;
    }
}

TEST_F(RichEdit, TheBoxesShowTheSelectionWithoutApplyingIt) {
    // "world" in 12-point red Cyrillic Times; "Hello " as the editor made it.
    QTextCharFormat format;
    format.setFontPointSize(12);
    format.setForeground(QColor(Qt::red));
    format.setFontFamilies(QStringList{QStringLiteral("MS Sans Serif")});
    SetCharSet(format, 204);
    QTextCursor cursor(edit().document());
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
    edit().document()->setModified(false);
    QSignalSpy changes(edit().document(), &QTextDocument::contentsChanged);

    SelectRange(7, 9);
    EXPECT_EQ(editor.FontSizeBox()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(editor.ColorBox()->currentData().value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(editor.CharSetBox()->currentText(), QStringLiteral("Cyrillic"));
    EXPECT_EQ(editor.FontBox()->currentText(), QStringLiteral("Microsoft Sans Serif"));

    SelectRange(1, 3);
    EXPECT_EQ(editor.CharSetBox()->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(editor.ColorBox()->currentData().value<QColor>(), QColor(Qt::black));
    // A disabled editor draws its text grey; the text's colour is still the one shown.
    edit().setEnabled(false);
    editor.Formatting().RefreshFormatControls();
    EXPECT_EQ(editor.ColorBox()->currentData().value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(edit().document()->isModified());
}

TEST_F(RichEdit, APickedBoxValueIsAppliedToTheSelection) {
    SelectRange(0, 5);
    QComboBox& sizes = *editor.FontSizeBox();
    sizes.setCurrentIndex(sizes.findText(QStringLiteral("20")));
    Q_EMIT sizes.activated(sizes.currentIndex());
    QComboBox& charSets = *editor.CharSetBox();
    charSets.setCurrentIndex(charSets.findText(QStringLiteral("Greek")));
    Q_EMIT charSets.activated(charSets.currentIndex());
    QComboBox& colors = *editor.ColorBox();
    colors.setCurrentIndex(colors.findData(QColor(Qt::blue)));
    Q_EMIT colors.activated(colors.currentIndex());
    Q_EMIT editor.FontBox()->textActivated(QStringLiteral("Courier"));

    const QTextCharFormat hello = FormatAt(2);
    EXPECT_EQ(hello.fontPointSize(), 20);
    EXPECT_EQ(CharSetOf(hello), 161);
    EXPECT_EQ(hello.foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(hello.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier")});
    const QTextCharFormat world = FormatAt(8);
    EXPECT_NE(world.fontPointSize(), 20);
    EXPECT_EQ(CharSetOf(world), kDefaultCharSet);
}

TEST(RichEditCommands, AreEnabledOnlyWhileAnEnabledEditorIsBound) {
    TRichEditController formatting;
    QAction bold;
    QAction fontDialog;
    formatting.SetAction(Command::Bold, &bold);
    formatting.AddEnabledFollower(&fontDialog);
    // A new QAction starts enabled, so these checks show that handing it to a controller without
    // an editor switches it off. The follower carries no command but obeys the same rule.
    EXPECT_FALSE(bold.isEnabled());
    EXPECT_FALSE(fontDialog.isEnabled());
    formatting.Execute(Command::Bold); // nothing to format: nothing happens

    // Held by a pointer so that the editor can be destroyed while the controller and its actions
    // live on.
    auto edit = std::make_unique<QTextEdit>();
    formatting.SetRichEdit(edit.get());
    EXPECT_TRUE(bold.isEnabled());
    EXPECT_TRUE(fontDialog.isEnabled());
    // No call on the controller follows the change: it has to notice by itself that the editor was
    // disabled or enabled.
    edit->setEnabled(false);
    EXPECT_FALSE(bold.isEnabled());
    EXPECT_FALSE(fontDialog.isEnabled());
    edit->setEnabled(true);
    EXPECT_TRUE(bold.isEnabled());

    // The controller does not own the editor. After the editor is destroyed, RichEdit() must give
    // null and not a dangling pointer.
    edit.reset();
    EXPECT_EQ(formatting.RichEdit(), nullptr);
    // The ticks and enabled states are refreshed explicitly here, so the test does not promise
    // that the actions switch off at the moment of destruction.
    formatting.UpdateActions();
    EXPECT_FALSE(bold.isEnabled());
}

// The order of the setup calls matters. A colour box given while no editor is bound is not
// connected later by SetRichEdit, so picking from it changes nothing.
TEST(RichEditCommands, AColorBoxGivenBeforeTheEditorStaysUnhooked) {
    TRichEditController formatting;
    QComboBox colors;
    colors.addItem(QStringLiteral("Red"), QColor(Qt::red));
    formatting.SetColorCombo(&colors);
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("text"));
    edit.selectAll();
    formatting.SetRichEdit(&edit);
    Q_EMIT colors.activated(0);
    // Asks whether the property is present, since reading the colour of a missing brush would
    // still give some colour.
    EXPECT_FALSE(edit.currentCharFormat().hasProperty(QTextFormat::ForegroundBrush));
}

// F5 in the editor: the date and time of a fixed clock, in fixed formats.
class DateAndTimeKey : public RichEdit {
protected:
    // Runs after the RichEdit constructor and replaces its text and selection with a cursor at the
    // end. The clipboard gets a known text, so a test can tell whether F5 wrote to it.
    DateAndTimeKey() {
        formatting().SetClock(&clock);
        formatting().SetLocaleFormats(LocaleFormats{});
        edit().setPlainText(QStringLiteral("Due: "));
        edit().moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    // Whole days plus a fraction of a day: 9 * 3600 + 30 * 60 + 5 is 34205 of the 86400 seconds,
    // which F5 shows as 9:30:05 AM.
    ManualClock clock{46100.0 + (9.0 * 3600 + 30 * 60 + 5) / 86400.0};
};

TEST_F(DateAndTimeKey, F5InsertsTheDateAndTimeThroughTheClipboard) {
    // Selects "Due" and leaves ": " standing, which is why the expected text ends in a colon and a
    // space.
    SelectRange(0, 3); // replaces the selection
    QTest::keyClick(&edit(), Qt::Key_F5);
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("3/19/2026 9:30:05 AM: "));
    // The inserted text stays on the clipboard and what was there before is lost.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3/19/2026 9:30:05 AM"));
}

TEST_F(DateAndTimeKey, F5WithShiftCtrlOrAltIsLeftToTheEditor) {
    // Text and clipboard are both checked after each key, because the insertion goes through the
    // clipboard and could leave a trace in either.
    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(&edit(), Qt::Key_F5, modifier);
        EXPECT_EQ(edit().toPlainText(), QStringLiteral("Due: ")) << modifier;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before")) << modifier;
    }
}

TEST(RichNoteEditWidget, StandsAloneWithItsOwnCommandsAndNamedControls) {
    TRichNoteEdit editor(QStringLiteral("Task note"));
    EXPECT_EQ(editor.TextEdit()->accessibleName(), QStringLiteral("Task note"));
    ASSERT_NE(editor.FormattingBar(), nullptr);
    for (QWidget* box : {static_cast<QWidget*>(editor.FontBox()), static_cast<QWidget*>(editor.CharSetBox()),
                         static_cast<QWidget*>(editor.ColorBox()), static_cast<QWidget*>(editor.FontSizeBox())}) {
        EXPECT_FALSE(box->accessibleName().isEmpty());
    }
    for (std::size_t i = 0; i < TRichEditController::kCommandCount; ++i) {
        QAction* action = editor.Formatting().Action(TRichEditController::kCommands[i]);
        ASSERT_NE(action, nullptr) << i;
        EXPECT_FALSE(action->text().isEmpty()) << i;
    }
    EXPECT_EQ(editor.Formatting().Action(Command::Bold)->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));

    TRichNoteEdit bare(QStringLiteral("Note"), TRichNoteEdit::Options{false, {}});
    EXPECT_EQ(bare.FormattingBar(), nullptr);
}

TEST(RichNoteEditWidget, TakesRtfOrPlainTextAndGivesTheTextAsModelBytes) {
    TRichNoteEdit editor(QStringLiteral("Note"));
    QSignalSpy changed(&editor, &TRichNoteEdit::changed);
    editor.SetRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 caf\\'e9\\par second}");
    // The byte e9 is é in the Western page and comes out as the two UTF-8 bytes C3 A9, while \par
    // becomes a line feed.
    EXPECT_EQ(editor.PlainText(), "caf\xC3\xA9\nsecond");
    // One load may report several changes, so only a lower bound is checked.
    EXPECT_GE(changed.count(), 1);

    // Text that does not start as RTF is taken literally: its braces and backslash stay
    // characters, and its bytes are read as UTF-8.
    editor.SetRtf("plain {braces} \\ and caf\xC3\xA9");
    EXPECT_EQ(editor.PlainText(), "plain {braces} \\ and caf\xC3\xA9");
    // What is written reads back as the same text.
    const std::string rtf = editor.Rtf();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the RTF header.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    TRichNoteEdit reader(QStringLiteral("Note"));
    reader.SetRtf(rtf);
    // The text holds braces and a backslash, which are markup in RTF. The round trip works only if
    // the writer escapes them and the reader undoes it.
    EXPECT_EQ(reader.PlainText(), editor.PlainText());
}

} // namespace
} // namespace listora::test
