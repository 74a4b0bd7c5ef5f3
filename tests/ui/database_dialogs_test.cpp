/*
 * Drives the new-database and password windows through their widgets: the tests type text, click
 * buttons and read back what the window shows and returns. A refused entry leaves the window
 * visible, sends one message to the prompter and puts the focus on the field to correct; an
 * accepted one closes it with QDialog::Accepted. Messages pile up in the prompter for as long as a
 * window is tested, so a count that stays at one proves that the later, successful click said
 * nothing.
 */
#include "ui/dialogs/new_database_dialog.h"
#include "ui/dialogs/password_check_dialog.h"

#include "kernel/password_hash.h"
#include "support/scripted_prompter.h"
#include "widget_lookup.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

using Texts = std::vector<std::string>;

TEST(NewDatabaseDialogTest, StartsFromTheProposedFolderAndName) {
    ScriptedPrompter prompter;
    // The proposal is split at its last slash into folder and name. DatabasePath joins them again
    // and adds ".tqdb", which the proposal does not have.
    TFrmNewDatabase dialog(QStringLiteral("/home/ann/Documents/new_database"), prompter);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create a new database"));
    EXPECT_EQ(dialog.FolderEdit()->text(), QStringLiteral("/home/ann/Documents"));
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("new_database"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.OkButton()->isDefault());
    EXPECT_EQ(dialog.DatabasePath(), QStringLiteral("/home/ann/Documents/new_database.tqdb"));
    // A braced list needs a single element type, hence the casts to the common base QWidget.
    for (const QWidget* control :
         {static_cast<const QWidget*>(dialog.FolderEdit()), static_cast<const QWidget*>(dialog.NameEdit()),
          static_cast<const QWidget*>(dialog.OkButton())}) {
        EXPECT_FALSE(control->accessibleName().isEmpty());
    }
}

TEST(NewDatabaseDialogTest, NameTakesOnlyLettersDigitsUnderscoreAndHyphen) {
    struct Case {
        QString typed;
        QString kept;
    };
    // Unfit characters are dropped one by one, while the rest of the input stays. A typed
    // extension therefore becomes part of the name: "plan.tqdb" is kept as "plantqdb" and the path
    // ends in "plantqdb.tqdb".
    const Case cases[] = {
        {QStringLiteral("my db"), QStringLiteral("mydb")},
        {QStringLiteral("plan.tqdb"), QStringLiteral("plantqdb")},
        {QStringLiteral("Q3_team-list"), QStringLiteral("Q3_team-list")},
        {QStringLiteral("a/b\\c:d*"), QStringLiteral("abcd")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedPrompter prompter;
        // A proposal that ends in a slash has a folder but no name, so each case starts with an
        // empty name field. The expected path also shows that no second slash is added after the
        // folder.
        TFrmNewDatabase dialog(QStringLiteral("/tmp/"), prompter);
        ASSERT_TRUE(dialog.NameEdit()->text().isEmpty());
        TypeText(*dialog.NameEdit(), c.typed);
        EXPECT_EQ(dialog.NameEdit()->text(), c.kept);
        EXPECT_EQ(dialog.DatabasePath(), QStringLiteral("/tmp/") + c.kept + QStringLiteral(".tqdb"));
    }
}

TEST(NewDatabaseDialogTest, OkNeedsANameAndAFolder) {
    ScriptedPrompter prompter;
    TFrmNewDatabase dialog(QString(), prompter);
    // The window has to be shown, since the checks below use its visibility to tell a refused
    // click from an accepted one.
    dialog.show();
    // Only the missing name disables the button. The missing folder is reported on the click,
    // which is why one typed letter is enough to enable it.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());

    TypeText(*dialog.NameEdit(), QStringLiteral("x"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.OkButton()->click();
    EXPECT_EQ(prompter.Texts(), Texts{"You must fill 'Path'"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.FolderEdit());

    dialog.FolderEdit()->setText(QStringLiteral("/srv/lists"));
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.DatabasePath(), QStringLiteral("/srv/lists/x.tqdb"));
    // Still the message from the first click; accepting adds none.
    EXPECT_EQ(prompter.Texts().size(), 1u);
}

TEST(PasswordCheckDialogTest, ClosesOnlyWithTheRightPassword) {
    // A protected form as this program stores it, and the plain form older files hold.
    for (const std::string& stored : {HashDatabasePassword("secret"), std::string("secret")}) {
        SCOPED_TRACE(stored);
        ScriptedPrompter prompter;
        TFrmPasswordCheck dialog(stored, prompter);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter password"));
        EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(dialog.OkButton()->isDefault());

        TypeText(*dialog.PasswordEdit(), QStringLiteral("wrong"));
        dialog.OkButton()->click();
        EXPECT_EQ(prompter.Texts(), Texts{"Invalid Password"});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.PasswordEdit());

        // Empties the field so that nothing of the first attempt mixes with the second.
        dialog.PasswordEdit()->clear();
        // Typed in capitals, compared in lower case.
        TypeText(*dialog.PasswordEdit(), QStringLiteral("SeCReT"));
        // The field itself turns capitals into lower case, so the text is already converted before
        // OK compares it.
        EXPECT_EQ(dialog.PasswordEdit()->text(), QStringLiteral("secret"));
        dialog.OkButton()->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(prompter.Texts().size(), 1u);
    }
}

TEST(PasswordCheckDialogTest, TakesAtMost15Characters) {
    ScriptedPrompter prompter;
    TFrmPasswordCheck dialog("", prompter);
    // Of the 26 letters typed, the first 15, a to o, are kept and the rest are dropped without
    // closing or clearing anything.
    TypeText(*dialog.PasswordEdit(), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(dialog.PasswordEdit()->text(), QStringLiteral("abcdefghijklmno"));
}

TEST(PasswordCheckDialogTest, CancelRejects) {
    ScriptedPrompter prompter;
    TFrmPasswordCheck dialog("secret", prompter);
    dialog.show();
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Giving up is not an error, so the user gets no message.
    EXPECT_TRUE(prompter.Texts().empty());
}

} // namespace
} // namespace listora::test
