/*
 * Builds eight dialogs one at a time and reads their buttons, tooltips and labels without showing
 * a window. A table pairs a name for failure messages with a function that makes the dialog, and
 * one loop runs the same checks over each result. Button text goes through ScreenText before it is
 * compared with the accessible name, and label captions are compared with the name of the control
 * they belong to. The prompter, settings, clock and data objects are shared locals that the
 * dialogs are built from.
 */
#include "app/application_prop_manager.h"
#include "core/clock.h"
#include "filter/task_search.h"
#include "support/facade_harness.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/dialogs/category_dialog.h"
#include "ui/dialogs/find_dialog.h"
#include "ui/dialogs/layout_name_dialog.h"
#include "ui/dialogs/new_password_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/reminder_dialog.h"
#include "ui/dialogs/resource_dialog.h"
#include "ui/dialogs/tip_dialog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace listora::test {
namespace {

// What a button says on the screen, as a screen reader would read it: mnemonics taken out.
QString ScreenText(QString text) {
    // A doubled ampersand stands for a real one, so it is parked as a control character before the
    // single ones go. "Save && &Close" loses only the mnemonic mark and ends as "Save & Close";
    // removing first would lose both.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The program's dialogs say one thing on the screen and to screen readers, spell "OK" one way and make
// no slips in the words they show.
TEST(DialogWordsTest, ButtonsSayWhatTheirNamesSayAndTheWordsAreSpelledRight) {
    const TempDir dir;
    ScriptedPrompter prompter;
    TTMApplicationPropManager settings{akSingleUser, "", "", "/nonexistent/secret.key"};
    TResourceDataObject resource;
    TCategoryDataObject category;
    const std::string tips = dir.WriteFile("tips.txt", "One\nTwo\n");
    SystemClock clock;
    FacadeHarness kernel;
    TTMApplicationPropManager teamSettings{akTeam, "", "", "/nonexistent/secret.key"};
    struct Case {
        const char* name;
        // The lambdas capture the locals above by reference and run later, inside the loop, so
        // those locals must be declared before the table and outlive it.
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        {"new password", [&] { return std::make_unique<TFrmNewPassword>(prompter); }},
        {"layout name", [&] { return std::make_unique<TFrmLayoutName>("Mine"); }},
        {"find", [&] { return std::make_unique<TFrmFind>(std::filesystem::path(), TFindTaskParam{}); }},
        {"resource", [&] { return std::make_unique<TFrmResource>(TFrmBaseEdit::emNew, resource, "", prompter); }},
        {"category", [&] { return std::make_unique<TFrmCategory>(TFrmBaseEdit::emNew, category, "", prompter); }},
        {"tip of the day", [&] { return std::make_unique<TFrmTip>(tips, settings); }},
        {"reminder", [&] { return std::make_unique<TFrmReminder>(clock, prompter); }},
        {"options", [&] { return std::make_unique<TFrmOptions>(teamSettings, kernel.kernel, nullptr); }},
    };
    // The word boundaries keep words such as "Look" or "Token" from matching, while "OK" passes
    // because the pattern is case-sensitive.
    const QRegularExpression okSpelledOtherwise(QStringLiteral("\\b(Ok|ok)\\b"));
    const QRegularExpression slips(QStringLiteral("Tiltle|Previouse|to setting|for apply"));
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> dialog = c.make();
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            // Stripping mnemonics also matters for the spelling check: "O&k" would not match the
            // pattern, but "Ok" does.
            const QString text = ScreenText(button->text());
            if (text.isEmpty()) {
                // With no text there is nothing to compare, so the button is passed over, its
                // tooltip included.
                continue;
            }
            if (text == QStringLiteral("...")) {
                // A "..." button says to a screen reader what it opens.
                EXPECT_GT(button->accessibleName().size(), 3) << c.name;
            } else {
                EXPECT_EQ(button->accessibleName(), text) << c.name;
            }
            for (const QString& words : {text, button->toolTip()}) {
                EXPECT_FALSE(okSpelledOtherwise.match(words).hasMatch()) << c.name << ": " << words.toStdString();
                EXPECT_FALSE(slips.match(words).hasMatch()) << c.name << ": " << words.toStdString();
            }
        }
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            EXPECT_FALSE(slips.match(label->text()).hasMatch()) << c.name << ": " << label->text().toStdString();
            // A control captioned by a label is read by that caption (without its colon).
            const QWidget* control = label->buddy();
            // A label without a buddy, or one whose control has no accessible name, is not
            // compared; only its own text was checked above.
            if (control != nullptr && !control->accessibleName().isEmpty()) {
                // Trimming comes before the colon test, so that "Name: " is seen to end in a
                // colon, and again after it, so that "Name :" becomes "Name".
                QString caption = ScreenText(label->text()).trimmed();
                if (caption.endsWith(QLatin1Char(':'))) {
                    caption.chop(1);
                }
                caption = caption.trimmed();
                EXPECT_EQ(control->accessibleName().toStdString(), caption.toStdString()) << c.name;
            }
        }
    }
}

} // namespace
} // namespace listora::test
