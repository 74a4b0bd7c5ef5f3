/*
 * Drives MessageBoxPrompter through real QMessageBox windows and checks the title, text, icon,
 * buttons and parent a user would see. A prompt blocks in its own event loop until it is answered,
 * so a test first queues an answer with AnswerNextMessageBox, then makes the blocking call, and
 * reads the Seen record only after that call has returned.
 */
#include "ui/platform/message_box_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace listora {
namespace {

struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QWidget* parent = nullptr;
};

// Waits for the modal message box, records it and presses the given button.
void AnswerNextMessageBox(QMessageBox::StandardButton answer, Seen& seen) {
    // The zero timer fires once the prompt's event loop runs. If no message box is the active
    // modal window yet, the function queues itself again. The record is captured by reference, so
    // it has to outlive the prompt call that follows.
    QTimer::singleShot(0, qApp, [answer, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextMessageBox(answer, seen);
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.parent = box->parentWidget();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text().remove(QLatin1Char('&'));
        // button() gives null for a standard button the box does not have, and then nothing is
        // pressed. The requested answer must be one the box offers, or the blocking call does not
        // return.
        if (QAbstractButton* button = box->button(answer))
            button->click();
    });
}

TEST(MessageBoxPrompterTest, ConfirmationAsksYesOrNo) {
    MessageBoxPrompter prompter;
    for (const bool yes : {true, false}) {
        Seen seen;
        AnswerNextMessageBox(yes ? QMessageBox::Yes : QMessageBox::No, seen);
        // The message separates its lines with a carriage return, while the box is expected to
        // show a line feed.
        EXPECT_EQ(prompter.Confirm("Are you sure you want to delete this task?\r'Buy milk'"), yes);
        EXPECT_EQ(seen.title, QStringLiteral("Confirm"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.text, QStringLiteral("Are you sure you want to delete this task?\n'Buy milk'"));
        EXPECT_EQ(seen.buttons.size(), 2);
    }
}

TEST(MessageBoxPrompterTest, MessagesShowTheirKindAndText) {
    struct Case {
        PromptKind kind;
        QString title;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {PromptKind::Error, QStringLiteral("Error"), QMessageBox::Critical},
        {PromptKind::Warning, QStringLiteral("Warning"), QMessageBox::Warning},
        {PromptKind::Information, QStringLiteral("Information"), QMessageBox::Information},
    };
    MessageBoxPrompter prompter;
    for (const Case& c : cases) {
        Seen seen;
        AnswerNextMessageBox(QMessageBox::Ok, seen);
        EXPECT_TRUE(prompter.Prompt(c.kind, "Error while reading file."));
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.text, QStringLiteral("Error while reading file."));
    }
}

TEST(MessageBoxPrompterTest, TheBoxComesOverTheWindowTheUserWorksIn) {
    // A message over the main window while the user works in another window (an always-on-top one
    // above all) would open behind that window, out of reach.
    QWidget mainWindow;
    mainWindow.show();
    QDialog working;
    MessageBoxPrompter prompter(&mainWindow);
    struct Case {
        const char* name;
        QWidget* active;
        QWidget* expected;
    };
    // The prompter was given mainWindow, yet the first row expects the other window as parent: the
    // active window decides.
    const Case cases[] = {{"another window active", &working, &working},
                          {"main window active", &mainWindow, &mainWindow}};
    for (const Case& c : cases) {
        c.active->show();
        c.active->activateWindow();
        QApplication::processEvents();
        // Without real activation the parent check below would prove nothing, so the test stops
        // here.
        ASSERT_EQ(QApplication::activeWindow(), c.active) << c.name;
        Seen seen;
        AnswerNextMessageBox(QMessageBox::Ok, seen);
        prompter.ShowWarning("Disk full.");
        EXPECT_EQ(seen.parent, c.expected) << c.name;
    }
}

} // namespace
} // namespace listora
