/*
 * Runs a ReminderMailSender against a Python SMTP server script, or against a port nobody serves,
 * and checks the received mails, the prompts and the status texts. A test configures the sender,
 * queues mails, calls SendQueuedMail and, where a transfer starts, waits for its end, since the
 * work is done on a worker. What the server receives ends up in the fixture's inbox folder, which
 * ReadInbox reads afterwards.
 */
#include "ui/shell/reminder_mail_sender.h"

#include "exchange/local_smtp.h"
#include "exchange/mail_inbox.h"
#include "exchange/recording_status.h"
#include "support/python_service.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "widget_lookup.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

class ReminderMailSenderTest : public ::testing::Test {
protected:
    ReminderMailSenderTest() { fs::create_directories(inbox); }

    SmtpSettings Settings(int port) const { return LocalSmtpSettings(port, folder.File("smtp.log")); }
    // Comes back false when the limit runs out, so callers assert on it; looking at the inbox or
    // the prompts earlier would race with the worker.
    bool WaitForTheEnd() const {
        return WaitUntil([this] { return !sender.IsSending(); }, 30000);
    }

    // The order of these members matters: inbox is built from folder, and sender refers to
    // prompter and status, so it comes last and is destroyed first.
    TempDir folder;
    fs::path inbox = folder.Path() / "inbox";
    ScriptedPrompter prompter;
    RecordingStatus status;
    ReminderMailSender sender{prompter, &status};
};

TEST_F(ReminderMailSenderTest, TheMailsOfOneCheckArriveNewestFirstWithoutHoldingUpTheCaller) {
    PythonService server("smtp_server.py", {inbox.string(), kSmtpUser, kSmtpPassword});
    const SmtpSettings settings = Settings(server.Port());
    sender.Configure(settings);

    sender.QueueReminderMail("anna@example.org", "Task 'Water the plants' coming soon",
                             {"Twice a week", "Not the cactus"});
    // The semicolon separates two recipients of one mail, so this call adds one mail, not two.
    sender.QueueReminderMail("bo@example.org; cy@example.org", "Task 'Pay the rent' coming soon", {});
    sender.SendQueuedMail();
    // Back before the server has been reached: the transfer runs on a worker.
    EXPECT_TRUE(sender.IsSending());
    // The queue is emptied when the transfer starts, so zero here does not mean that the mails
    // have arrived.
    EXPECT_EQ(sender.Queued(), 0);
    ASSERT_TRUE(WaitForTheEnd());

    // The streamed text is evaluated only when the check fails, which is when front() has an
    // element to return.
    EXPECT_TRUE(prompter.Messages().empty()) << prompter.Texts().front();
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    ASSERT_EQ(received.size(), 2u);
    // Queued second but received first: within one send the newest mail goes out before the older
    // one.
    EXPECT_EQ(received[0].Subject(), "Task 'Pay the rent' coming soon");
    EXPECT_EQ(received[0].All("rcpt"), (std::vector<std::string>{"bo@example.org", "cy@example.org"}));
    const ReceivedMail& plants = received[1];
    EXPECT_EQ(plants.Subject(), "Task 'Water the plants' coming soon");
    EXPECT_EQ(plants.All("rcpt"), std::vector<std::string>{"anna@example.org"});
    EXPECT_EQ(plants.One("header.To"), "anna@example.org");
    EXPECT_EQ(plants.One("mail_from"), "listora@example.com");
    EXPECT_EQ(plants.One("auth"), std::string("LOGIN:") + kSmtpUser);
    const auto parts = plants.Parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].type, "text/plain");
    EXPECT_EQ(parts[0].payload, "Twice a week\r\nNot the cactus\r\n");

    // The status bar told the progress and was cleared at the end.
    ASSERT_FALSE(status.texts.empty());
    EXPECT_EQ(status.texts.front(), "SMTP: Sending message...");
    EXPECT_EQ(status.texts.back(), "");
    // The protocol log holds the session but never the password, in clear or in base64.
    const std::string log = TempDir::ReadFile(settings.logPath);
    // Finding this command proves that the log was written; an empty log would pass both password
    // checks below.
    EXPECT_NE(log.find("MAIL FROM"), std::string::npos);
    EXPECT_EQ(log.find(kSmtpPassword), std::string::npos);
    // LOGIN authentication sends the password in base64, so the search for the plain text alone
    // would miss it.
    EXPECT_EQ(log.find(QByteArray(kSmtpPassword).toBase64().toStdString()), std::string::npos);
}

TEST_F(ReminderMailSenderTest, MailQueuedWhileASendRunsGoesOutAfterIt) {
    PythonService server("smtp_server.py", {inbox.string(), kSmtpUser, kSmtpPassword});
    sender.Configure(Settings(server.Port()));
    sender.QueueReminderMail("anna@example.org", "Task 'First' coming soon", {"one"});
    sender.SendQueuedMail();
    sender.QueueReminderMail("anna@example.org", "Task 'Second' coming soon", {"two"});
    sender.SendQueuedMail();

    // An idle sender with a mail still queued has not finished, so both conditions must hold
    // together.
    ASSERT_TRUE(WaitUntil([this] { return !sender.IsSending() && sender.Queued() == 0; }, 30000));
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    ASSERT_EQ(received.size(), 2u);
    // Newest first applies among the mails of one send; these two belong to separate sends and
    // therefore keep their order.
    EXPECT_EQ(received[0].Subject(), "Task 'First' coming soon");
    EXPECT_EQ(received[1].Subject(), "Task 'Second' coming soon");
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(ReminderMailSenderTest, AServerThatCannotBeReachedIsToldOnceTheWorkerGivesUp) {
    sender.Configure(Settings(UnusedLoopbackPort()));
    sender.QueueReminderMail("anna@example.org", "Task 'Water the plants' coming soon", {"Twice a week"});
    sender.SendQueuedMail();
    EXPECT_TRUE(sender.IsSending());
    // SendQueuedMail itself reports nothing here; the failure is told after the worker has ended.
    EXPECT_TRUE(prompter.Messages().empty());
    ASSERT_TRUE(WaitForTheEnd());

    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].kind, PromptKind::Error);
    const std::string& text = prompter.Messages()[0].text;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check. The text between the parentheses is left open.
    EXPECT_EQ(text.rfind("Error while trying to send email.\r(", 0), 0u) << text;
    EXPECT_NE(text.find(")\rThe error can occur with failing internet connections or wrong SMTP "
                        "options(Tools->Options->SMTP)."),
              std::string::npos);
    // The failed mail is dropped, not tried again with the next check.
    EXPECT_EQ(sender.Queued(), 0);
    sender.SendQueuedMail();
    EXPECT_FALSE(sender.IsSending());
}

TEST_F(ReminderMailSenderTest, WithoutAServerTheUserIsAskedToFillTheOptionsAndNothingIsSent) {
    SmtpSettings settings = Settings(25);
    settings.host.clear();
    sender.Configure(settings);
    sender.QueueReminderMail("anna@example.org", "Task 'Water the plants' coming soon", {});
    sender.SendQueuedMail();

    // The missing host is noticed inside SendQueuedMail, so no waiting is needed, and the queue is
    // emptied although nothing was sent.
    EXPECT_FALSE(sender.IsSending());
    EXPECT_EQ(sender.Queued(), 0);
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompter.Messages()[0].text,
              "You need to fill SMTP Options (Tools->Options->SMTP), before sending email.");
}

TEST_F(ReminderMailSenderTest, AnEmptyQueueSendsNothingAndSaysNothing) {
    sender.Configure(Settings(UnusedLoopbackPort()));
    sender.SendQueuedMail();
    // With nothing queued the call returns without starting a worker, so not even a status text is
    // written.
    EXPECT_FALSE(sender.IsSending());
    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_TRUE(status.texts.empty());
}

} // namespace
} // namespace listora::test
