/*
 * Mails two tasks assigned to one resource through the background sender and checks what the user
 * is told, what arrives and what stays on disk. The server is either a Python SMTP process writing
 * to an inbox folder, missing from the settings, or a port without a listener. The test configures
 * the sender, starts the transfer and waits for the worker to finish before it reads any result.
 * Expected results come from the case table at the end.
 */
#include "ui/shell/task_mail_sending.h"

#include "core/itm_resource.h"
#include "exchange/local_smtp.h"
#include "exchange/mail_inbox.h"
#include "exchange/recording_status.h"
#include "exchange/team_model.h"
#include "support/python_service.h"
#include "support/temp_dir.h"
#include "ui/shell/reminder_mail_sender.h"
#include "widget_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

enum class Server { Listening, NotSet, Unreachable };

struct SendCase {
    const char* name;
    Server server;
    // Empty: no message for the user; else the start of the one message shown.
    std::string shown;
    PromptKind kind;
    bool delivered;
    // A failed connection leaves the CSV files of messages never transmitted behind.
    bool attachmentsGone;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its reports
// instead of the raw bytes of the struct.
void PrintTo(const SendCase& c, std::ostream* out) {
    *out << c.name;
}

class TaskMailSendingTest : public ::testing::TestWithParam<SendCase> {
protected:
    TaskMailSendingTest() {
        fs::create_directories(inbox);
        fs::create_directories(temp);
        options.messageFields = model.fields;
        options.subjectTask = "%TaskName%";
        options.subjectTaskList = "Tasks info(%TaskCount%)";
        options.attachCsv = true;
        options.tempFolder = temp.string();
    }

    TempDir folder;
    fs::path inbox = folder.Path() / "inbox";
    fs::path temp = folder.Path() / "tmp";
    TeamModel model;
    RecordingStatus status;
    // Declared after the prompter and status it reports to, so it is also destroyed before them.
    ReminderMailSender sender{model.kernel.prompter, &status};
    TaskMailOptions options;
};

TEST_P(TaskMailSendingTest, SelectedTasksGoToTheirResourceWithoutHoldingUpTheCaller) {
    const SendCase& c = GetParam();
    std::unique_ptr<PythonService> server;
    // These defaults already describe the Unreachable case; Listening replaces the port once its
    // server is up, and NotSet clears the host.
    SmtpSettings settings = LocalSmtpSettings(UnusedLoopbackPort(), folder.File("smtp.log"));
    if (c.server == Server::Listening) {
        server = std::make_unique<PythonService>(
            "smtp_server.py", std::vector<std::string>{inbox.string(), kSmtpUser, kSmtpPassword});
        settings.port = server->Port();
    } else if (c.server == Server::NotSet) {
        settings.host.clear();
    }
    sender.Configure(settings);
    ITMResource* anna = model.AddResource("Anna", "anna@example.org");
    TTMTask* report = model.AddTask("Write report");
    TTMTask* call = model.AddTask("Call the bank");
    model.Assign(report, {anna});
    model.Assign(call, {anna});

    // Both tasks belong to Anna, so they travel in one message, and %TaskCount% in the list
    // subject becomes 2.
    SendTasksToAssignedResources(model.kernel, model.kernel.context, model.kernel.prompter, sender, {report, call},
                                 options);
    // Back before the server answers: the transfer is the worker's.
    EXPECT_EQ(sender.IsSending(), c.server != Server::NotSet);
    EXPECT_EQ(sender.Queued(), 0);
    ASSERT_TRUE(WaitUntil([this] { return !sender.IsSending(); }, 30000));

    const auto& shown = model.kernel.prompter.Messages();
    if (c.shown.empty()) {
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(shown.empty()) << shown.front().text;
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, c.kind);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves the rest of the text open.
        EXPECT_EQ(shown[0].text.rfind(c.shown, 0), 0u) << shown[0].text;
    }
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    if (c.delivered) {
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].Subject(), "Tasks info(2)");
        EXPECT_EQ(received[0].All("rcpt"), std::vector<std::string>{"anna@example.org"});
        const auto parts = received[0].Parts();
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].type, "text/html");
        EXPECT_EQ(parts[0].payload, model.Page({report, call}, "Tasks Info"));
        EXPECT_EQ(fs::path(parts[1].fileName).extension(), ".csv");
        EXPECT_EQ(parts[1].payload, TasksCsvBytes({report, call}, model.kernel.context));
        ASSERT_FALSE(status.texts.empty());
        EXPECT_EQ(status.texts.front(), "SMTP: Sending message...");
        // An empty last text means the status line was cleared after the transfer.
        EXPECT_EQ(status.texts.back(), "");
    } else {
        EXPECT_TRUE(received.empty());
    }
    // A false flag only skips this check; it does not demand that files remain.
    if (c.attachmentsGone) {
        EXPECT_TRUE(fs::is_empty(temp));
    }
    // The password never reaches the protocol log in clear.
    if (fs::exists(settings.logPath)) {
        EXPECT_EQ(TempDir::ReadFile(settings.logPath).find(kSmtpPassword), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servers, TaskMailSendingTest,
    ::testing::Values(
        SendCase{"Delivered", Server::Listening, "", PromptKind::Information, true, true},
        SendCase{"NoSmtpOptions", Server::NotSet,
                 "You need to fill SMTP Options (Tools->Options->SMTP), before sending email.", PromptKind::Warning,
                 false, true},
        SendCase{"Unreachable", Server::Unreachable, "Error while trying to send email.\r(", PromptKind::Error, false,
                 false}),
    [](const ::testing::TestParamInfo<SendCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace listora::test
