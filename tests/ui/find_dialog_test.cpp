/*
 * Drives the find dialog through its real widgets and checks what it returns, what it stores and
 * how it can be used from the keyboard. State passes between dialogs only through one file in a
 * temporary folder: closing a dialog writes it, and the next dialog built on the same path reads
 * it. Most checks therefore close one dialog and then open another or read the file's keys
 * directly. The last test runs the modal entry point, where a timer plays the user.
 */
#include "ui/dialogs/find_dialog.h"

#include "app/settings.h"
#include "support/temp_dir.h"
#include "ui/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace listora::test {
namespace {

class FindDialogTest : public ::testing::Test {
protected:
    // Opens the dialog on text and closes it with "OK" (or "Cancel").
    TFindTaskParam Close(const std::string& text, bool ok = true) {
        TFrmFind dialog(stateFile, TFindTaskParam{text, fsAllTasks, false});
        // Both are called directly on a dialog that was not shown, so no event loop is needed.
        // Param() is read afterwards and still gives the dialog's values.
        ok ? dialog.accept() : dialog.reject();
        return dialog.Param();
    }

    // Builds a new dialog each time, so the list comes from the state file and not from a dialog
    // that is still open.
    QStringList Recent() const { return TFrmFind(stateFile, {}).RecentTexts(); }

    static QComboBox* Text(const TFrmFind& dialog) { return Control<QComboBox>(dialog, QStringLiteral("Text")); }
    static QPushButton* Ok(const TFrmFind& dialog) { return Control<QPushButton>(dialog, QStringLiteral("OK")); }

    // The "?" fallback differs from every value the tests expect, so a key that was not written
    // fails the comparison.
    std::string Stored(const char* key) const { return TSettings(stateFile.string()).ReadValue("State", key, "?"); }

    // Must stay declared before stateFile, whose initializer calls dir.Path(); members are
    // initialized in declaration order.
    TempDir dir;
    std::filesystem::path stateFile = dir.Path() / "TFrmFind.dsk";
};

TEST_F(FindDialogTest, TheDropDownKeepsTheTenNewestTextsAndLeavesKnownOnesInPlace) {
    for (int i = 1; i <= 12; ++i) {
        Close("text " + std::to_string(i));
    }
    QStringList expected;
    // Twelve texts were confirmed and ten are kept, newest first: "text 12" down to "text 3", with
    // 1 and 2 dropped.
    for (int i = 12; i >= 3; --i) {
        expected << QStringLiteral("text %1").arg(i);
    }
    EXPECT_EQ(Recent(), expected);

    // Searching again for a known text does not move it; a cancelled text is not kept.
    Close("text 5");
    Close("never confirmed", false);
    EXPECT_EQ(Recent(), expected);
    Close("text 13");
    expected.prepend(QStringLiteral("text 13"));
    // The list is already full, so adding "text 13" at the front pushes out the last one, "text
    // 3".
    expected.removeLast();
    EXPECT_EQ(Recent(), expected);
}

TEST_F(FindDialogTest, StateIsWrittenWhenClosedAndRestoredNextTime) {
    {
        TFrmFind dialog(stateFile, TFindTaskParam{"say \"hi\", Bob", fsAllTasks, false});
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find"));
        Control<QRadioButton>(dialog, QStringLiteral("Undone Tasks"))->setChecked(true);
        Control<QCheckBox>(dialog, QStringLiteral("Search in note"))->setChecked(false);
        dialog.accept();
    }
    EXPECT_EQ(Stored("Text"), "say \"hi\", Bob");
    // The list is comma separated, so an entry that holds a comma or quotes is wrapped in quotes
    // and its inner quotes are doubled. The "Text" key above holds a single value and is stored as
    // it is.
    EXPECT_EQ(Stored("MRU"), "\"say \"\"hi\"\", Bob\"");
    EXPECT_EQ(Stored("Scope"), "2");
    EXPECT_EQ(Stored("Note"), "N");

    // Closing with "Cancel" keeps the choices too.
    {
        TFrmFind dialog(stateFile, {});
        EXPECT_EQ(Text(dialog)->currentText(), QStringLiteral("say \"hi\", Bob")) << "no text proposed";
        EXPECT_TRUE(Control<QRadioButton>(dialog, QStringLiteral("Undone Tasks"))->isChecked());
        EXPECT_FALSE(Control<QCheckBox>(dialog, QStringLiteral("Search in note"))->isChecked());
        Control<QRadioButton>(dialog, QStringLiteral("Use filter settings"))->setChecked(true);
        Text(dialog)->setEditText(QStringLiteral("half typed"));
        dialog.reject();
    }
    EXPECT_EQ(Stored("Scope"), "3");
    EXPECT_EQ(Stored("Text"), "half typed");

    // The stored text is now "half typed", the scope 3 and the note flag "N". A proposed text
    // replaces the stored one, while the proposed scope and note flag give way to the file.
    const TFrmFind dialog(stateFile, TFindTaskParam{"proposed", fsAllTasks, true});
    EXPECT_EQ(Text(dialog)->currentText(), QStringLiteral("proposed"));
    const TFindTaskParam param = dialog.Param();
    EXPECT_EQ(param.text, "proposed");
    EXPECT_EQ(param.scope, fsFilteredTasks) << "the scope comes from the file, not from the proposal";
    EXPECT_FALSE(param.inNote);
    // "half typed" was saved as the current text when the dialog was cancelled, but only confirmed
    // texts enter this list.
    EXPECT_EQ(dialog.RecentTexts(), QStringList{QStringLiteral("say \"hi\", Bob")});
}

TEST_F(FindDialogTest, DefaultsAndDamagedStateGiveAUsableDialog) {
    {
        const TFrmFind dialog(stateFile, {});
        EXPECT_TRUE(Control<QRadioButton>(dialog, QStringLiteral("All Tasks"))->isChecked());
        EXPECT_TRUE(Control<QCheckBox>(dialog, QStringLiteral("Search in note"))->isChecked());
        EXPECT_TRUE(dialog.RecentTexts().isEmpty());
        EXPECT_TRUE(Text(dialog)->currentText().isEmpty());
    }
    // Scope 7 matches no choice and must fall back to "All Tasks". The list has fourteen entries;
    // without the empty one and the repeated "a", twelve remain, still more than the limit, so it
    // must also be cut. The other odd values only have to be survived, as nothing below reads them
    // back.
    dir.WriteFile("TFrmFind.dsk",
                  "[State]\nScope=7\nNote=maybe\nMRU=a,\"\",b,c,d,e,f,g,h,i,j,k,l,a\n[Default]\nLeft=x\n");
    const TFrmFind dialog(stateFile, {});
    EXPECT_TRUE(Control<QRadioButton>(dialog, QStringLiteral("All Tasks"))->isChecked());
    EXPECT_EQ(dialog.RecentTexts().size(), TFrmFind::kMaxRecentTexts);
    EXPECT_EQ(dialog.RecentTexts().first(), QStringLiteral("a"));
    EXPECT_FALSE(dialog.RecentTexts().contains(QString())) << "an empty entry is no text";
}

TEST_F(FindDialogTest, OkNeedsATextAndEveryControlHasAKey) {
    TFrmFind dialog(stateFile, {});
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    EXPECT_TRUE(Ok(dialog)->isDefault());
    QLineEdit* edit = Text(dialog)->lineEdit();
    TypeText(*edit, QStringLiteral("ab"));
    EXPECT_TRUE(Ok(dialog)->isEnabled());
    edit->clear();
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    // Asked to close with an empty text, the dialog stays.
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();

    QStringList mnemonics;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        EXPECT_FALSE(button->accessibleName().isEmpty());
        // The character after the ampersand is the button's shortcut key. A button without one
        // gives -1 and stops the test, since mid() would otherwise collect a wrong letter.
        const qsizetype amp = button->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << button->text().toStdString();
        mnemonics << button->text().mid(amp + 1, 1).toLower();
    }
    const QLabel* label = nullptr;
    for (const QLabel* candidate : dialog.findChildren<QLabel*>()) {
        // Keeps the previous match when a candidate differs, so label stays null only if no label
        // has this text.
        label = candidate->text() == QStringLiteral("&Text:") ? candidate : label;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), Text(dialog));
    mnemonics << QStringLiteral("t");
    // Tab walks the controls as they read, top to bottom.
    const QStringList reading{QStringLiteral("Text"),
                              QStringLiteral("All Tasks"),
                              QStringLiteral("Done Tasks"),
                              QStringLiteral("Undone Tasks"),
                              QStringLiteral("Use filter settings"),
                              QStringLiteral("Search in note"),
                              QStringLiteral("OK"),
                              QStringLiteral("Cancel")};
    QStringList chain;
    QWidget* widget = Text(dialog);
    // The focus chain is a ring, so the walk ends when it returns to the combo box. It may also
    // pass inner widgets, so just the names listed above are recorded, each once.
    do {
        if (reading.contains(widget->accessibleName()) && !chain.contains(widget->accessibleName())) {
            chain << widget->accessibleName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != Text(dialog));
    EXPECT_EQ(chain, reading);
    // Two controls that share a key would shrink the list here. The expected size is one key per
    // button plus the "t" of the text label.
    mnemonics.removeDuplicates();
    EXPECT_EQ(mnemonics.size(), dialog.findChildren<QAbstractButton*>().size() + 1) << "each key opens one control";
}

TEST_F(FindDialogTest, ShowFindDialogTakesTheChoicesOnlyOnOk) {
    const auto answerWith = [](const char* button, const QString& text) {
        // Must be queued before ShowFindDialog is called, because that call blocks until the
        // dialog closes. The zero timer fires inside the dialog's own event loop, when it is the
        // active modal widget.
        QTimer::singleShot(0, [button, text] {
            auto* dialog = qobject_cast<TFrmFind*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            Text(*dialog)->setEditText(text);
            Control<QRadioButton>(*dialog, QStringLiteral("Done Tasks"))->setChecked(true);
            Control<QPushButton>(*dialog, QString::fromLatin1(button))->click();
        });
    };
    TFindTaskParam param{"start", fsAllTasks, false};
    answerWith("Cancel", QStringLiteral("other"));
    EXPECT_FALSE(ShowFindDialog(stateFile, param, nullptr));
    // The timer had changed both text and scope before clicking "Cancel", so unchanged values show
    // that the caller's struct was left alone.
    EXPECT_EQ(param.text, "start");
    EXPECT_EQ(param.scope, fsAllTasks);

    answerWith("OK", QStringLiteral("caf\u00e9"));
    EXPECT_TRUE(ShowFindDialog(stateFile, param, nullptr));
    // The parameter holds UTF-8, so the single character U+00E9 becomes the two bytes C3 A9.
    EXPECT_EQ(param.text, "caf\xC3\xA9");
    EXPECT_EQ(param.scope, fsDoneTasks);
    EXPECT_TRUE(param.inNote) << "the default of \"Search in note\"";
}

} // namespace
} // namespace listora::test
