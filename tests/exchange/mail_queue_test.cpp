#include "exchange/mail_queue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "exchange/mime_text.h"
#include "local_smtp.h"
#include "mail_inbox.h"
#include "recording_status.h"
#include "support/python_service.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace listora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUser = kSmtpUser;
constexpr const char* kPassword = kSmtpPassword;

class MailQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(m_dir.Path() / "inbox");
        m_server = std::make_unique<PythonService>(
            "smtp_server.py", std::vector<std::string>{(m_dir.Path() / "inbox").string(), kUser, kPassword});
        m_queue.Configure(Settings(m_server->Port()));
    }

    SmtpSettings Settings(int port) const { return LocalSmtpSettings(port, m_dir.File("smtp.log")); }

    std::vector<ReceivedMail> Inbox() const { return ReadInbox(m_dir.Path() / "inbox"); }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    RecordingStatus m_status;
    MailQueue m_queue{m_prompter, &m_status};
    std::unique_ptr<PythonService> m_server;
};

TEST_F(MailQueueTest, HtmlMessageGoesAsBlindCopiesWithTheListInTheToHeader) {
    const std::string recipients = "Anna Berg <anna@example.com>, \"Smith, Bob\" <bob@example.com>; carl@example.com";
    m_queue.QueueMessage("-", recipients, "Tasks info(2)", {"<html>", "<body>Two tasks</body>", "</html>"}, "");
    m_queue.SendQueuedMessages();

    EXPECT_TRUE(m_prompter.Messages().empty());
    EXPECT_TRUE(m_queue.Messages().empty());
    const auto inbox = Inbox();
    ASSERT_EQ(inbox.size(), 1u);
    const ReceivedMail& mail = inbox[0];
    EXPECT_EQ(mail.One("mail_from"), "listora@example.com");
    EXPECT_EQ(mail.All("rcpt"), (std::vector<std::string>{"anna@example.com", "bob@example.com", "carl@example.com"}));
    EXPECT_EQ(mail.One("header.From"), "\"Listora Reminder\" <listora@example.com>");
    EXPECT_EQ(mail.One("header.Sender"), "\"Listora Reminder\" <listora@example.com>");
    EXPECT_EQ(mail.One("header.Reply-To"), "\"Listora Reminder\" <listora@example.com>");
    EXPECT_EQ(mail.One("header.To"), recipients);
    EXPECT_EQ(mail.One("header.Subject"), "Tasks info(2)");
    EXPECT_TRUE(mail.All("header.Bcc").empty());
    EXPECT_TRUE(mail.All("header.Cc").empty());
    const auto parts = mail.Parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].type, "text/html");
    EXPECT_EQ(parts[0].encoding, "7bit");
    EXPECT_EQ(parts[0].payload, "<html>\r\n<body>Two tasks</body>\r\n</html>\r\n");
    ASSERT_FALSE(m_status.texts.empty());
    EXPECT_EQ(m_status.texts.front(), "SMTP: Sending message...");
    EXPECT_EQ(m_status.texts.back(), "");
}

TEST_F(MailQueueTest, PlainTextWithCsvAttachmentThatIsRemovedOnceSent) {
    const std::string csv = m_dir.WriteFile("tasks-4711.csv", "\"Name\";\"Priority\"\r\n\"Call Anna\";\"High\"\r\n");
    m_queue.QueueMessage("", "anna@example.com", "Task 'Call Anna' coming soon", {"Bring the contract."}, csv);
    m_queue.SendQueuedMessages();

    EXPECT_TRUE(m_prompter.Messages().empty());
    EXPECT_FALSE(fs::exists(csv));
    const auto inbox = Inbox();
    ASSERT_EQ(inbox.size(), 1u);
    const auto parts = inbox[0].Parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].type, "text/plain");
    EXPECT_EQ(parts[0].encoding, "7bit");
    EXPECT_EQ(parts[0].payload, "Bring the contract.\r\n");
    EXPECT_EQ(parts[1].fileName, "tasks-4711.csv");
    EXPECT_EQ(parts[1].payload, "\"Name\";\"Priority\"\r\n\"Call Anna\";\"High\"\r\n");
}

TEST_F(MailQueueTest, NewestMessageIsSentFirstOverOneLogOn) {
    for (const char* subject : {"first", "second", "third"})
        m_queue.QueueMessage("", "anna@example.com", subject, {"x"}, "");
    m_queue.SendQueuedMessages();

    const auto inbox = Inbox();
    ASSERT_EQ(inbox.size(), 3u);
    EXPECT_EQ(inbox[0].One("header.Subject"), "third");
    EXPECT_EQ(inbox[1].One("header.Subject"), "second");
    EXPECT_EQ(inbox[2].One("header.Subject"), "first");
    for (const ReceivedMail& mail : inbox)
        EXPECT_EQ(mail.One("auth"), std::string("LOGIN:") + kUser);
    const std::string log = TempDir::ReadFile(m_dir.File("smtp.log"));
    ASSERT_FALSE(log.empty());
    std::size_t authCount = 0;
    for (std::size_t at = log.find("> AUTH"); at != std::string::npos; at = log.find("> AUTH", at + 1))
        ++authCount;
    EXPECT_EQ(authCount, 1u) << log;
}

TEST_F(MailQueueTest, LogHoldsTheConversationButNoCredentials) {
    m_queue.QueueMessage("", "anna@example.com", "s", {"x"}, "");
    m_queue.SendQueuedMessages();

    const std::string log = TempDir::ReadFile(m_dir.File("smtp.log"));
    EXPECT_NE(log.find("> MAIL FROM:<listora@example.com>"), std::string::npos) << log;
    EXPECT_NE(log.find("> AUTH ****"), std::string::npos) << log;
    for (const std::string& secret : {std::string(kPassword), Base64Encode(kPassword), Base64Encode(kUser)})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
    EXPECT_EQ(fs::status(m_dir.File("smtp.log")).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

TEST_F(MailQueueTest, HeaderTextFromTasksCannotAddHeadersOrRecipients) {
    m_queue.QueueMessage("", "anna@example.com", "Plan\r\nBcc: eve@example.com", {"x"}, "");
    m_queue.SendQueuedMessages();

    const auto inbox = Inbox();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].All("rcpt"), std::vector<std::string>{"anna@example.com"});
    EXPECT_TRUE(inbox[0].All("header.Bcc").empty());
    EXPECT_EQ(inbox[0].One("header.Subject"), "Plan  Bcc: eve@example.com");
}

TEST_F(MailQueueTest, EightBitTextTravelsEncoded) {
    m_queue.QueueMessage("", "anna@example.com",
                         "Gr\xC3\xBC\xC3\x9F"
                         "e",
                         {"M\xC3\xBCller"}, "");
    m_queue.SendQueuedMessages();

    const auto inbox = Inbox();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].One("header.Subject"), "Gr\xC3\xBC\xC3\x9F"
                                              "e");
    const auto parts = inbox[0].Parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].encoding, "quoted-printable");
    EXPECT_EQ(parts[0].payload, "M\xC3\xBCller\r\n");
}

TEST_F(MailQueueTest, StatusEventsCannotStartASecondSend) {
    int nestedCalls = 0;
    m_status.onKeepAlive = [&] {
        ++nestedCalls;
        m_queue.SendQueuedMessages();
    };
    m_queue.QueueMessage("", "anna@example.com", "one", {"x"}, "");
    m_queue.QueueMessage("", "bob@example.com", "two", {"x"}, "");
    m_queue.SendQueuedMessages();

    EXPECT_GT(nestedCalls, 0);
    EXPECT_TRUE(m_prompter.Messages().empty());
    EXPECT_EQ(Inbox().size(), 2u);
}

TEST_F(MailQueueTest, AMessageQueuedDuringASendIsSentOnceAndNothingTwice) {
    bool queued = false;
    m_status.onKeepAlive = [&] {
        if (!queued) {
            queued = true;
            m_queue.QueueMessage("", "carol@example.com", "reminder", {"x"}, "");
        }
    };
    m_queue.QueueMessage("", "anna@example.com", "one", {"x"}, "");
    m_queue.QueueMessage("", "bob@example.com", "two", {"x"}, "");
    m_queue.SendQueuedMessages();

    std::vector<std::string> subjects;
    for (const ReceivedMail& mail : Inbox())
        subjects.push_back(mail.One("header.Subject"));
    std::sort(subjects.begin(), subjects.end());
    EXPECT_EQ(subjects, (std::vector<std::string>{"one", "reminder", "two"}));
    EXPECT_TRUE(m_queue.Messages().empty());
}

// The error box of a failed send, the queue cleared and the dropped messages' files removed.
struct FailureCase {
    const char* name;
    bool serverDown;
    const char* password;
    const char* detail; // part of the client's message
};

class MailFailureTest : public MailQueueTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MailFailureTest, ShowsTheErrorBoxAndDropsTheQueue) {
    const FailureCase& failure = GetParam();
    SmtpSettings settings = Settings(failure.serverDown ? UnusedLoopbackPort() : m_server->Port());
    settings.password = failure.password;
    m_queue.Configure(settings);
    const std::string csv = m_dir.WriteFile("list.csv", "a\r\n");
    m_queue.QueueMessage("-", "anna@example.com", "one", {"x"}, csv);
    m_queue.QueueMessage("-", "bob@example.com", "two", {"x"}, "");
    m_queue.SendQueuedMessages();

    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    const auto& box = m_prompter.Messages()[0];
    EXPECT_EQ(box.kind, PromptKind::Error);
    const std::string head = "Error while trying to send email.\r(";
    const std::string tail =
        ")\rThe error can occur with failing internet connections or wrong SMTP options(Tools->Options->SMTP).";
    ASSERT_GT(box.text.size(), head.size() + tail.size());
    EXPECT_EQ(box.text.substr(0, head.size()), head);
    EXPECT_EQ(box.text.substr(box.text.size() - tail.size()), tail);
    EXPECT_NE(box.text.find(failure.detail), std::string::npos) << box.text;
    EXPECT_TRUE(m_queue.Messages().empty());
    EXPECT_FALSE(fs::exists(csv));
    EXPECT_TRUE(Inbox().empty());
    EXPECT_EQ(m_status.texts.back(), "");
    EXPECT_EQ(TempDir::ReadFile(m_dir.File("smtp.log")).find(failure.password), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Failures, MailFailureTest,
                         ::testing::Values(FailureCase{"ServerDown", true, kPassword, "onnect"},
                                           FailureCase{"LoginRefused", false, "wrong-Pa55", "Login denied"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MailQueueSettingsTest, MissingHostWarnsAndDropsTheQueue) {
    TempDir dir;
    ScriptedPrompter prompter;
    MailQueue queue(prompter, nullptr);
    const std::string csv = dir.WriteFile("list.csv", "a\r\n");
    queue.QueueMessage("-", "anna@example.com", "one", {"x"}, csv);
    queue.SendQueuedMessages();

    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompter.Messages()[0].text,
              "You need to fill SMTP Options (Tools->Options->SMTP), before sending email.");
    EXPECT_TRUE(queue.Messages().empty());
    EXPECT_FALSE(fs::exists(csv));
}

TEST(MailQueueSettingsTest, EmptyQueueSendsNothingAndSaysNothing) {
    ScriptedPrompter prompter;
    RecordingStatus status;
    MailQueue queue(prompter, &status);
    queue.SendQueuedMessages();
    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_TRUE(status.texts.empty());
}

TEST(MailQueueSettingsTest, UnknownAuthenticationTypeKeepsThePreviousOne) {
    ScriptedPrompter prompter;
    MailQueue queue(prompter, nullptr);
    for (const auto& [given, expected] : std::vector<std::pair<int, int>>{{1, 1}, {7, 1}, {0, 0}, {-1, 0}, {1, 1}}) {
        SmtpSettings settings;
        settings.authType = given;
        queue.Configure(settings);
        EXPECT_EQ(queue.Settings().authType, expected) << given;
    }
}

} // namespace
} // namespace listora::test
