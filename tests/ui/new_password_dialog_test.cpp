/*
 * Tests the window that asks for a new password twice, first by driving TFrmNewPassword directly
 * and then through AskNewPassword. The direct tests type into the fields, click OK and read the
 * result or the messages kept by ScriptedPrompter. AskNewPassword blocks until its modal window
 * closes, so WhenTheWindowShows has to queue the answer before the call.
 */
#include "ui/dialogs/new_password_dialog.h"

#include "support/scripted_prompter.h"
#include "ui/widget_lookup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace listora::test {
namespace {

QLineEdit* First(const QWidget& dialog) {
    return Control<QLineEdit>(dialog, QStringLiteral("Type a new password"));
}
QLineEdit* Second(const QWidget& dialog) {
    return Control<QLineEdit>(dialog, QStringLiteral("Type the new password again to confirm"));
}

TEST(NewPasswordDialogTest, BothFieldsAreMaskedAndTurnTypedLettersToLowerCase) {
    ScriptedPrompter prompter;
    TFrmNewPassword dialog(prompter);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create a new password"));
    for (QLineEdit* field : {First(dialog), Second(dialog)}) {
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        // Letters outside ASCII are covered as well, while the space and the digit stay as typed.
        TypeText(*field, QStringLiteral("AbC 1Ü"));
        EXPECT_EQ(field->text(), QStringLiteral("abc 1ü"));
        field->clear();
        // insert() puts text in without key events, as a paste does, so the lower-casing may not
        // depend on key presses.
        field->insert(QStringLiteral("PASTED"));
        EXPECT_EQ(field->text(), QStringLiteral("pasted"));
    }
}

TEST(NewPasswordDialogTest, OkNeedsTheSameNonEmptyPasswordTwice) {
    struct Case {
        QString first, second;
        bool accepted;
        // What the user is told when it is refused.
        const char* message = "";
    };
    const char* const differ = "The two passwords differ.\rType the same password in both fields.";
    // "secreT" matches "secret" because both fields turn letters to lower case. An empty first
    // field is reported as missing even when the second has text, so that check comes before the
    // comparison.
    const Case cases[] = {
        {QString(), QString(), false, "Type the new password."},
        {QStringLiteral("secret"), QStringLiteral("secreT"), true},
        {QStringLiteral("secret"), QStringLiteral("secrets"), false, differ},
        {QString(), QStringLiteral("secret"), false, "Type the new password."},
        {QStringLiteral("secret"), QStringLiteral("secret"), true},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        TFrmNewPassword dialog(prompter);
        dialog.show();
        TypeText(*First(dialog), c.first);
        TypeText(*Second(dialog), c.second);
        // Focus starts in the second field, so the check after a refusal proves that the click
        // moved it to the first.
        Second(dialog)->setFocus();
        Control<QPushButton>(dialog, QStringLiteral("OK"))->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.first.toStdString();
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(prompter.Messages().empty());
            EXPECT_EQ(dialog.Password(), "secret");
        } else {
            ASSERT_EQ(prompter.Messages().size(), 1u);
            EXPECT_EQ(prompter.Messages()[0].kind, PromptKind::Information);
            EXPECT_EQ(prompter.Messages()[0].text, c.message) << c.first.toStdString();
            EXPECT_EQ(dialog.focusWidget(), First(dialog));
        }
    }
}

// Answers the modal window once it shows.
void WhenTheWindowShows(const std::function<void(TFrmNewPassword&)>& answer) {
    // The answer is captured by copy, because the caller's function object may be gone when the
    // timer fires. Until the password window is the active modal one, the call queues itself
    // again.
    QTimer::singleShot(0, qApp, [answer] {
        auto* dialog = qobject_cast<TFrmNewPassword*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            WhenTheWindowShows(answer);
            return;
        }
        answer(*dialog);
    });
}

TEST(NewPasswordDialogTest, AskNewPasswordGivesTheTypedPasswordOrNothing) {
    ScriptedPrompter prompter;
    // The capital in the first field does not count as a difference, and the password returned is
    // the lower-case text.
    WhenTheWindowShows([](TFrmNewPassword& dialog) {
        TypeText(*First(dialog), QStringLiteral("Tulip"));
        TypeText(*Second(dialog), QStringLiteral("tulip"));
        Control<QPushButton>(dialog, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(AskNewPassword(nullptr, prompter), std::optional<std::string>("tulip"));

    // Cancel gives no password and no message, although the second field is still empty: the
    // checks belong to OK.
    WhenTheWindowShows([](TFrmNewPassword& dialog) {
        TypeText(*First(dialog), QStringLiteral("tulip"));
        Control<QPushButton>(dialog, QStringLiteral("Cancel"))->click();
    });
    EXPECT_EQ(AskNewPassword(nullptr, prompter), std::nullopt);
    EXPECT_TRUE(prompter.Messages().empty());
}

} // namespace
} // namespace listora::test
