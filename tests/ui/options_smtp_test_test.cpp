/*
 * Drives the options dialog's SMTP test button through the real controls and checks the status
 * line, the button and the mail that arrives. Each test fills the controls, clicks, and then lets
 * events run until the dialog reports that the test has ended. The tests differ in what answers on
 * the loopback port: a mail server that keeps what it gets, nothing, or a server that stays silent
 * so that the send can be observed or abandoned halfway.
 */
#include "ui/dialogs/options_dialog.h"

#include "app/application_prop_manager.h"
#include "exchange/mail_inbox.h"
#include "support/facade_harness.h"
#include "support/python_service.h"
#include "support/silent_server.h"
#include "ui/platform/smtp_worker.h"
#include "ui/widget_lookup.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

class OptionsSmtpTest : public ::testing::Test {
protected:
    OptionsSmtpTest() {
        // The saved settings point nowhere: the test must use what the controls hold.
        settings.SetSmtpHost("saved.invalid");
        settings.SetSmtpPort(1);
        dialog = std::make_unique<TFrmOptions>(settings, harness.kernel, [] {});
        dialog->SetPrompter(harness.prompter);
    }

    void Fill(int port, int authentication = 0) {
        Control<QLineEdit>(*dialog, QStringLiteral("SMTP/Host"))->setText(QStringLiteral("127.0.0.1"));
        Control<QSpinBox>(*dialog, QStringLiteral("SMTP/Port"))->setValue(port);
        Control<QComboBox>(*dialog, QStringLiteral("SMTP/Authentication"))->setCurrentIndex(authentication);
        Control<QLineEdit>(*dialog, QStringLiteral("Sender Name"))->setText(QStringLiteral("Anna Berg"));
        Control<QLineEdit>(*dialog, QStringLiteral("Sender E-Mail"))->setText(QStringLiteral("anna@example.org"));
    }
    QPushButton* TestButton() const { return Control<QPushButton>(*dialog, QStringLiteral("Test...")); }
    // Progress texts start with "SMTP:", while the final text is "OK" or an error without that
    // prefix. The tests tell a running send from a finished one by this.
    QString Status() const { return Control<QLabel>(*dialog, QStringLiteral("SMTP test status"))->text(); }
    bool WaitForTheEnd() const {
        return WaitUntil([this] { return !dialog->IsSmtpTestRunning(); });
    }

    // The order matters: settings takes its key path from the harness folder, and the dialog is
    // built on both. The dialog is destroyed first, while they still exist.
    FacadeHarness harness;
    TTMApplicationPropManager settings{akTeam, "", "", harness.folder.File("secret.key")};
    std::unique_ptr<TFrmOptions> dialog;
};

TEST_F(OptionsSmtpTest, TheTestMessageGoesToTheSenderAsABlindCopy) {
    const fs::path inbox = harness.folder.Path() / "inbox";
    fs::create_directories(inbox);
    PythonService server("smtp_server.py", {inbox.string()});
    Fill(server.Port());

    TestButton()->click();
    // Checked straight after the click, so the send must not be completed inside the click
    // handler.
    EXPECT_TRUE(dialog->IsSmtpTestRunning());
    EXPECT_FALSE(TestButton()->isEnabled());
    ASSERT_TRUE(WaitForTheEnd());

    EXPECT_EQ(Status(), QStringLiteral("OK"));
    EXPECT_TRUE(TestButton()->isEnabled());
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    ASSERT_EQ(received.size(), 1u);
    const ReceivedMail& mail = received[0];
    EXPECT_EQ(mail.All("rcpt"), std::vector<std::string>{"anna@example.org"});
    EXPECT_EQ(mail.One("mail_from"), "anna@example.org");
    EXPECT_EQ(mail.Subject(), "Subject");
    EXPECT_NE(mail.One("header.From").find("Anna Berg"), std::string::npos);
    // The blind copy: the address is an envelope recipient, as checked above, but must not appear
    // in the To header.
    EXPECT_EQ(mail.One("header.To").find("anna@example.org"), std::string::npos);
    const auto parts = mail.Parts();
    ASSERT_EQ(parts.size(), 1u);
    // Only the first 12 characters are compared, the length of "Test Message", so text after them
    // is allowed.
    EXPECT_EQ(parts[0].payload.substr(0, 12), "Test Message");
    // Testing changes no setting.
    EXPECT_EQ(settings.SmtpHost(), "saved.invalid");
}

TEST_F(OptionsSmtpTest, ARefusedConnectionShowsTheError) {
    Fill(UnusedLoopbackPort());
    TestButton()->click();
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_FALSE(Status().isEmpty());
    EXPECT_NE(Status(), QStringLiteral("OK"));
    EXPECT_FALSE(Status().startsWith(QStringLiteral("SMTP:"))) << Status().toStdString();
    EXPECT_TRUE(TestButton()->isEnabled());
    // The error belongs in the status label; no message may go through the prompter.
    EXPECT_TRUE(harness.prompter.Messages().empty());
}

TEST_F(OptionsSmtpTest, TheWindowKeepsRunningWhileTheServerIsSilent) {
    SilentServer server;
    Fill(server.Port());
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&ticks] { ++ticks; });
    timer.start();

    TestButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return Status() == QStringLiteral("SMTP: Sending message..."); }));
    const int ticksWhenSending = ticks;
    // The timer ticks only while this thread handles events. Ten more ticks at 5 ms, about 50 ms,
    // during the send show that the window is not blocked.
    ASSERT_TRUE(WaitUntil([&] { return ticks >= ticksWhenSending + 10; }));
    EXPECT_TRUE(dialog->IsSmtpTestRunning());
    EXPECT_FALSE(TestButton()->isEnabled());

    server.Close();
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_FALSE(Status().isEmpty());
    EXPECT_NE(Status(), QStringLiteral("OK"));
    EXPECT_TRUE(TestButton()->isEnabled());
}

TEST_F(OptionsSmtpTest, ClosingTheWindowDuringATestLeavesTheSendBehindSafely) {
    SilentServer server;
    Fill(server.Port());
    TestButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return Status() == QStringLiteral("SMTP: Sending message..."); }));

    QElapsedTimer closing;
    closing.start();
    // Destroying the dialog must not wait for the worker, which is still held up by the silent
    // server.
    dialog.reset();
    EXPECT_LT(closing.elapsed(), 1000);

    // The worker ends when the server goes; its reports then reach nobody.
    server.Close();
    QElapsedTimer waiting;
    waiting.start();
    WaitForAbandonedSmtpWork();
    EXPECT_LT(waiting.elapsed(), 10000);
    // Delivers whatever the worker queued, so a report aimed at the destroyed dialog would show up
    // here.
    QCoreApplication::processEvents();
}

} // namespace
} // namespace listora::test
