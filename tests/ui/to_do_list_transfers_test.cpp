// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "exchange/team_model.h"

#include "ui/shell/to_do_list_transfers.h"

#include "app/application_prop_manager.h"
#include "core/itm_resource.h"
#include "exchange/local_smtp.h"
#include "exchange/mail_inbox.h"
#include "exchange/recording_status.h"
#include "exchange/task_mail.h"
#include "support/python_service.h"
#include "support/silent_server.h"
#include "support/temp_dir.h"
#include "widget_lookup.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

// The same user and password go into the settings in UseFtp and to the server script in StartFtp,
// so the two ends agree on the login.
constexpr const char* kFtpUser = "publisher";
constexpr const char* kFtpPassword = "ftp-S3cret";
// Just the start of the message: the tests compare it as a prefix, because what follows the
// bracket depends on the failure.
constexpr const char* kSendError = "Error while trying to send email.\r(";

// NotSet clears the host name, Refusing is a port with no listener, and Silent is a SilentServer's
// port. Refusing needs no set-up in SendTaskToAssignedResource, since the fixture starts out with
// unused ports.
enum class Server { Listening, NotSet, Refusing, Silent };

// Presses the Cancel of a run's progress dialog once the status says the client is reaching the server.
class CancelWhenConnecting {
public:
    // Polls from a timer because the command under test blocks its caller; the ticks arrive while
    // the progress dialog keeps the event loop running. The status object is held by reference and
    // must outlive this one.
    explicit CancelWhenConnecting(const RecordingStatus& status) {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [&status] {
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            auto* button = dialog != nullptr ? dialog->findChild<QPushButton*>() : nullptr;
            // Searches all the texts so far, not just the last, since another status may have
            // followed between two ticks. The leading colon lets one pattern match both the "SMTP"
            // and the "FTP" prefix.
            const bool connecting = std::any_of(status.texts.begin(), status.texts.end(), [](const std::string& text) {
                return text.find(": Connecting to ") != std::string::npos;
            });
            // Until the button is there and enabled and the connection has begun, a tick does
            // nothing and the next one, 10 ms later, looks again.
            if (button != nullptr && button->isEnabled() && connecting) {
                button->click();
            }
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};

// Joins the transfer commands to a scripted prompter, a status recorder and optional local
// servers. A test starts the servers it needs, runs a command, then compares the prompts, the
// inbox, the queues and the temporary folder.
class ToDoListTransfersTest : public ::testing::Test {
protected:
    // Leaves both services pointing at ports without a listener, so a test that starts no server
    // gets a refused connection. The settings change after the commands were built with them, here
    // and in the tests, so the commands have to read them at each run.
    ToDoListTransfersTest() {
        fs::create_directories(inbox);
        fs::create_directories(temp);
        fs::create_directories(ftpRoot / "lists");
        settings.SetEMailSubjectTask("%TaskName%");
        // The count is filled in per message: two tasks for one resource give "Tasks info(2)".
        settings.SetEMailSubjectTaskList("Tasks info(%TaskCount%)");
        settings.SetAttachCSV(true);
        settings.SetFtpSendNotify(false);
        UseSmtp(UnusedLoopbackPort());
        UseFtp(UnusedLoopbackPort());
        commands.SetStatusSink(&status);
        // The punctuation is there for the page name: the spaces, the dot and the brackets each
        // become "_", giving "Anna_B___Sales_.html". Bob's third argument names his page instead,
        // "bob-list.html".
        anna = model.AddResource("Anna B. (Sales)", "anna@example.org");
        bob = model.AddResource("Bob", "bob@example.org", "bob-list");
    }

    // Changes settings and starts nothing, so it can aim the client at a dead port as well as at a
    // live one. The login is the one StartSmtp hands to its server.
    void UseSmtp(int port) {
        settings.SetSmtpHost("127.0.0.1");
        settings.SetSmtpPort(port);
        settings.SetSmtpAuthType(1);
        settings.SetSmtpUser(kSmtpUser);
        settings.SetSmtpPassword(kSmtpPassword);
        settings.SetSmtpSenderEMail("office@example.org");
    }
    void UseFtp(int port) {
        // The FTP port travels inside the host string, unlike the SMTP port, which has a setting
        // of its own.
        settings.SetFtpHost("127.0.0.1:" + std::to_string(port));
        settings.SetFtpUser(kFtpUser);
        settings.SetFtpPassword(kFtpPassword);
        // Has to match the folder created under ftpRoot in the constructor, which is also where
        // Published looks.
        settings.SetFtpOutdir("lists");
        settings.SetFtpHttpAddress("http://intra.example.org/lists");
    }
    // Starts the server first and then rewrites the settings, because the port is known only once
    // the service runs. Call it before the command that should get through.
    void StartSmtp() {
        smtp = std::make_unique<PythonService>("smtp_server.py",
                                               std::vector<std::string>{inbox.string(), kSmtpUser, kSmtpPassword});
        UseSmtp(smtp->Port());
    }
    // Serves ftpRoot, so an uploaded page can be read back from disk. As in StartSmtp, the
    // settings follow once the port is known.
    void StartFtp() {
        ftp = std::make_unique<PythonService>(
            "ftp_server.py",
            std::vector<std::string>{ftpRoot.string(), kFtpUser, kFtpPassword, folder.File("commands.txt")});
        UseFtp(ftp->Port());
    }
    // One open task for each of the two resources.
    void GiveEachATask() {
        model.Assign(model.AddTask("Write report"), {anna});
        model.Assign(model.AddTask("Call the bank"), {bob});
    }
    // Keeps the order of ReadInbox, which the tests compare as it stands.
    std::vector<std::string> Subjects() const {
        std::vector<std::string> subjects;
        for (const ReceivedMail& mail : ReadInbox(inbox)) {
            subjects.push_back(mail.Subject());
        }
        return subjects;
    }
    std::vector<std::string> QueuedSubjects() const {
        std::vector<std::string> subjects;
        for (const TEMailMsgInfo& message : commands.Mail().Messages()) {
            subjects.push_back(message.Subject);
        }
        return subjects;
    }
    // Reads the copy on the server's side, so it shows what arrived and not what was prepared in
    // the temporary folder.
    std::string Published(const std::string& name) const {
        return TempDir::ReadFile((ftpRoot / "lists" / name).string());
    }
    const std::vector<ScriptedPrompter::Message>& Prompts() const { return model.kernel.prompter.Messages(); }

    // Members are built in this order and destroyed in reverse. The folder comes first because the
    // paths, the settings and the commands take their places from it; the two services come after
    // it, so they are gone before the folder is.
    TempDir folder;
    fs::path inbox = folder.Path() / "inbox";
    fs::path temp = folder.Path() / "tmp";
    fs::path ftpRoot = folder.Path() / "ftp";
    TeamModel model;
    TTMApplicationPropManager settings{akTeam, "", "", folder.File("secret.key")};
    RecordingStatus status;
    // Takes the model's kernel and prompter, so whatever the commands tell the user ends up in
    // Prompts(). It must stay below the model and the settings, which have to exist by then.
    ToDoListTransferCommands commands{model.kernel, model.kernel.context, model.kernel.prompter, settings,
                                      TransferPlaces{folder.File("smtp.log"), folder.File("ftp.log"), temp, 2}};
    // Both services stay null until StartSmtp or StartFtp is called; a null one means that nothing
    // listens.
    std::unique_ptr<PythonService> smtp;
    std::unique_ptr<PythonService> ftp;
    ITMResource* anna = nullptr;
    ITMResource* bob = nullptr;
};

TEST_F(ToDoListTransfersTest, ToDoListsReachTheirResourcesWhileTheProgressDialogShowsTheClient) {
    StartSmtp();
    GiveEachATask();
    // Carl gets no task, which leads to the one prompt expected below. He stands between the other
    // two in the selection, so the test also shows that skipping him does not end the run.
    ITMResource* carl = model.AddResource("Carl", "carl@example.org");
    // Has to exist before the command starts, since it records dialogs as they are shown and the
    // dialog is gone when the command returns.
    const ProgressDialogWatch dialogs;

    commands.SendToDoLists({anna, carl, bob});

    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0].text, "No data to send for resource 'Carl',all task have been completed.");
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    ASSERT_EQ(received.size(), 2u);
    // Newest first.
    EXPECT_EQ(received[0].Subject(), "To Do List for 'Bob'");
    EXPECT_EQ(received[0].All("rcpt"), std::vector<std::string>{"bob@example.org"});
    EXPECT_EQ(received[1].Subject(), "To Do List for 'Anna B. (Sales)'");
    EXPECT_EQ(received[1].All("rcpt"), std::vector<std::string>{"anna@example.org"});
    EXPECT_EQ(received[1].One("header.To"), "anna@example.org");
    EXPECT_TRUE(commands.Mail().Messages().empty());
    EXPECT_TRUE(fs::is_empty(temp)) << "the CSV attachments go once sent";

    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"SMTP: Sending message..."}) << "one dialog, saying what goes on";
    ASSERT_FALSE(status.texts.empty());
    EXPECT_EQ(status.texts.front(), "SMTP: Sending message...");
    EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), "SMTP: Connecting to 127.0.0.1."),
              status.texts.end());
    // An empty text at the end clears the status line once the run is over.
    EXPECT_EQ(status.texts.back(), "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ToDoListTransfersTest, PagesGoUpUnderTheirNamesAndTheResourcesGetTheLink) {
    StartSmtp();
    StartFtp();
    settings.SetFtpSendNotify(true);
    GiveEachATask();
    const ProgressDialogWatch dialogs;

    commands.PublishToDoLists({anna, bob});

    // The streamed text is evaluated only when the expectation fails, and then there is a first
    // prompt, so front() is not called on an empty list.
    EXPECT_TRUE(Prompts().empty()) << Prompts().front().text;
    EXPECT_NE(Published("Anna_B___Sales_.html").find("To Do List for 'Anna B. (Sales)'"), std::string::npos);
    EXPECT_NE(Published("bob-list.html").find("Call the bank"), std::string::npos);
    EXPECT_TRUE(commands.Uploads().Entries().empty());
    EXPECT_TRUE(fs::is_empty(temp));
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].Subject(), "To Do List for 'Anna B. (Sales)' has been updated");
    EXPECT_EQ(received[1].All("rcpt"), std::vector<std::string>{"anna@example.org"});
    // The link is the HTTP address from the settings, a slash and the page's file name, so it must
    // change together with the name checked above.
    EXPECT_EQ(received[1].Parts().at(0).payload, "Click to link below for view your new to do list:\r\n"
                                                 "http://intra.example.org/lists/Anna_B___Sales_.html\r\n");
    EXPECT_EQ(received[0].All("rcpt"), std::vector<std::string>{"bob@example.org"});
    // The upload and the mail run one after the other, each with its own dialog; pages go up
    // before the mail that links to them.
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"FTP: Putting data to ftp...", "SMTP: Sending message..."}));
    EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), "FTP: Putting data to ftp..."), status.texts.end());
    EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), "FTP: Uploading bob-list.html."), status.texts.end());
    EXPECT_EQ(status.texts.back(), "");
}

// One server condition and what the user, the inbox and the queue should show after it.
struct SendTaskCase {
    const char* name;
    Server server;
    // Empty: no message for the user; else the start of the one message shown.
    std::string shown;
    // Compared only when a message is expected, so the value in the Delivered case has no effect.
    PromptKind kind;
    bool delivered;
    // Not sent for a missing server setting is dropped; not sent for a server fault waits for the next send.
    int stillQueued;
};

// GoogleTest finds this by argument type and prints the case's name in failure output instead of
// its raw bytes.
void PrintTo(const SendTaskCase& c, std::ostream* out) {
    *out << c.name;
}

class SendTaskToAssignedResource : public ToDoListTransfersTest, public ::testing::WithParamInterface<SendTaskCase> {};

TEST_P(SendTaskToAssignedResource, SelectedTasksGoToTheirResource) {
    const SendTaskCase& c = GetParam();
    // Refusing has no branch: the fixture's unused port already gives that condition.
    if (c.server == Server::Listening) {
        StartSmtp();
    } else if (c.server == Server::NotSet) {
        settings.SetSmtpHost("");
    }
    TTMTask* report = model.AddTask("Write report");
    TTMTask* call = model.AddTask("Call the bank");
    model.Assign(report, {anna});
    model.Assign(call, {anna});

    // Both tasks belong to Anna, so they are expected in one message and not in two.
    commands.SendTasksToAssignedResources({report, call});

    if (c.shown.empty()) {
        EXPECT_TRUE(Prompts().empty()) << Prompts().front().text;
    } else {
        ASSERT_EQ(Prompts().size(), 1u);
        EXPECT_EQ(Prompts()[0].kind, c.kind);
        // rfind with position 0 can match at the very start only, which makes this a prefix test;
        // the prompt is printed if it fails.
        EXPECT_EQ(Prompts()[0].text.rfind(c.shown, 0), 0u) << Prompts()[0].text;
    }
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    if (c.delivered) {
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].Subject(), "Tasks info(2)");
        EXPECT_EQ(received[0].All("rcpt"), std::vector<std::string>{"anna@example.org"});
        const auto parts = received[0].Parts();
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].type, "text/html");
        // The page is built again from the same tasks in the same order, so a change of order in
        // the message would fail here too.
        EXPECT_EQ(parts[0].payload, model.Page({report, call}, "Tasks Info"));
        EXPECT_EQ(fs::path(parts[1].fileName).extension(), ".csv");
        EXPECT_EQ(parts[1].payload, TasksCsvBytes({report, call}, model.kernel.context));
    } else {
        EXPECT_TRUE(received.empty());
    }
    ASSERT_EQ(static_cast<int>(commands.Mail().Messages().size()), c.stillQueued);
    // A queued message keeps its attachment; nothing else is left behind.
    EXPECT_EQ(static_cast<int>(std::distance(fs::directory_iterator(temp), fs::directory_iterator())), c.stillQueued);
    // The password never reaches the protocol log in clear.
    if (fs::exists(folder.File("smtp.log"))) {
        EXPECT_EQ(TempDir::ReadFile(folder.File("smtp.log")).find(kSmtpPassword), std::string::npos);
    }
}

// The last function turns the case name into the test's suffix, for example "Delivered".
// GoogleTest wants these unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Servers, SendTaskToAssignedResource,
    ::testing::Values(SendTaskCase{"Delivered", Server::Listening, "", PromptKind::Information, true, 0},
                      SendTaskCase{"NoSmtpOptions", Server::NotSet,
                                   "You need to fill SMTP Options (Tools->Options->SMTP), before sending email.",
                                   PromptKind::Warning, false, 0},
                      SendTaskCase{"Unreachable", Server::Refusing, kSendError, PromptKind::Error, false, 1}),
    [](const ::testing::TestParamInfo<SendTaskCase>& caseInfo) { return std::string(caseInfo.param.name); });

enum class Transfer { Mail, Ftp };

// One way a transfer can be stopped. The cases combine mail and FTP with a refusing server, a
// silent one, and a silent one with Cancel pressed.
struct FaultCase {
    const char* name;
    Transfer transfer;
    Server server;
    // The user presses Cancel and is told nothing; else the fault is shown as an error.
    bool cancel;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class TransferFaults : public ToDoListTransfersTest, public ::testing::WithParamInterface<FaultCase> {};

// Whatever stops a transfer, nothing is lost: the next run with a working server delivers it all.
TEST_P(TransferFaults, LeaveEverythingQueuedForTheNextRun) {
    const FaultCase& c = GetParam();
    GiveEachATask();
    SilentServer silent;
    // Anything but Silent falls back to an unused port. The silent server is created in each case,
    // though only the Silent cases connect to it.
    const int faultyPort = c.server == Server::Silent ? silent.Port() : UnusedLoopbackPort();
    // Must be running before the command is called, because the command returns only after the
    // cancel or the fault.
    auto cancelling = c.cancel ? std::make_unique<CancelWhenConnecting>(status) : nullptr;
    if (c.transfer == Transfer::Mail) {
        UseSmtp(faultyPort);
        commands.SendToDoLists({anna, bob});
        EXPECT_EQ(commands.Mail().Messages().size(), 2u);
    } else {
        // The mail server works in the FTP cases, so the upload is the one thing that fails.
        StartSmtp();
        settings.SetFtpSendNotify(true);
        UseFtp(faultyPort);
        commands.PublishToDoLists({anna, bob});
        ASSERT_EQ(commands.Uploads().Entries().size(), 2u);
        for (const TFTPFileInfo& entry : commands.Uploads().Entries()) {
            // A queued upload points at a file on disk; if that were removed after the fault, the
            // next run would have nothing to send.
            EXPECT_TRUE(fs::exists(entry.LocalFile)) << entry.RemoteFile;
        }
        // The notifications go whatever the upload's outcome, unless the user stopped the command.
        EXPECT_EQ(ReadInbox(inbox).size(), c.cancel ? 0u : 2u);
        // Sent and waiting add up to two either way: 0 + 2 after a cancel, 2 + 0 after a fault.
        EXPECT_EQ(commands.Mail().Messages().size(), c.cancel ? 2u : 0u);
    }
    if (c.cancel) {
        EXPECT_TRUE(Prompts().empty()) << Prompts().front().text;
    } else {
        // Two lists fail but the user is told once, since the fault belongs to the run and not to
        // each item.
        ASSERT_EQ(Prompts().size(), 1u);
        EXPECT_EQ(Prompts()[0].kind, PromptKind::Error);
        EXPECT_FALSE(Prompts()[0].text.empty());
        if (c.transfer == Transfer::Mail) {
            EXPECT_EQ(Prompts()[0].text.rfind(kSendError, 0), 0u) << Prompts()[0].text;
        }
    }
    EXPECT_EQ(status.texts.back(), "");
    silent.Close();
    // The recorded statuses still hold the old "Connecting to" text, so a watcher left alive would
    // cancel the next run as soon as its dialog came up.
    cancelling.reset();

    // The next command sends what waited first, then its own.
    if (c.transfer == Transfer::Mail) {
        StartSmtp();
        // An empty selection adds nothing of its own, so whatever arrives was waiting in the
        // queue.
        commands.SendToDoLists({});
        EXPECT_EQ(Subjects(), (std::vector<std::string>{"To Do List for 'Bob'", "To Do List for 'Anna B. (Sales)'"}));
    } else {
        StartFtp();
        // Bob is left out on purpose: his page can reach the server only from the queue.
        commands.PublishToDoLists({anna});
        EXPECT_NE(Published("bob-list.html").find("Call the bank"), std::string::npos);
        EXPECT_TRUE(fs::exists(ftpRoot / "lists" / "Anna_B___Sales_.html"));
        EXPECT_TRUE(commands.Uploads().Entries().empty());
    }
    // Covers the cancelled FTP case as well, where two notifications were still waiting and must
    // go out with this command.
    EXPECT_TRUE(commands.Mail().Messages().empty());
    EXPECT_TRUE(fs::is_empty(temp));
}

INSTANTIATE_TEST_SUITE_P(
    Servers, TransferFaults,
    ::testing::Values(FaultCase{"MailRefused", Transfer::Mail, Server::Refusing, false},
                      FaultCase{"MailSilentPastTheTimeLimit", Transfer::Mail, Server::Silent, false},
                      FaultCase{"MailSilentAndCancelled", Transfer::Mail, Server::Silent, true},
                      FaultCase{"FtpRefused", Transfer::Ftp, Server::Refusing, false},
                      FaultCase{"FtpSilentPastTheTimeLimit", Transfer::Ftp, Server::Silent, false},
                      FaultCase{"FtpSilentAndCancelled", Transfer::Ftp, Server::Silent, true}),
    [](const ::testing::TestParamInfo<FaultCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Cancel is seen between messages: those sent are gone from the queue, the others all wait in it.
TEST_F(ToDoListTransfersTest, CancelBetweenMessagesKeepsTheRestQueued) {
    StartSmtp();
    GiveEachATask();
    ITMResource* carl = model.AddResource("Carl", "carl@example.org");
    model.Assign(model.AddTask("Order paper"), {carl});
    // Stops once the client has started on its second message.
    class StopAtSecondMessage final : public StatusSink {
    public:
        // Counts just the status that announces sending; other texts add 0. StopRequested turns
        // true at the third one and stays so, because the count never goes down.
        void Status(const std::string& text) override { sending += text == "SMTP: Sending message..." ? 1 : 0; }
        bool StopRequested() const override { return sending >= 3; }
        int sending = 0;
    };
    // Replaces the runner that shows a dialog with one that does the work in place, so the stop
    // depends on the statuses and not on timing.
    commands.SetRunner([](const ProgressOptions& options, const ReportingWork& work) {
        Preparation step = Preparation::More;
        while (step == Preparation::More) {
            // Preparation goes in steps, repeated while it answers More. A run without a prepare
            // function counts as ready at once, and any answer but Ready skips the work and
            // returns false.
            step = options.prepare ? options.prepare() : Preparation::Ready;
        }
        StopAtSecondMessage progress;
        if (step == Preparation::Ready) {
            work(progress);
        }
        return step == Preparation::Ready;
    });

    commands.SendToDoLists({anna, bob, carl});

    EXPECT_TRUE(Prompts().empty()) << Prompts().front().text;
    const std::vector<std::string> sent = Subjects();
    const std::vector<std::string> waiting = QueuedSubjects();
    // Both lists must hold something, or the stop did not fall between messages. The exact split
    // is left open.
    ASSERT_FALSE(sent.empty());
    ASSERT_FALSE(waiting.empty());
    EXPECT_EQ(sent.front(), "To Do List for 'Carl'") << "the newest went first";
    // A multiset keeps duplicates, so a message both sent and still queued would show up twice and
    // fail, just as a lost one would.
    std::multiset<std::string> all(sent.begin(), sent.end());
    all.insert(waiting.begin(), waiting.end());
    EXPECT_EQ(all, (std::multiset<std::string>{"To Do List for 'Anna B. (Sales)'", "To Do List for 'Bob'",
                                               "To Do List for 'Carl'"}));
    for (const TEMailMsgInfo& message : commands.Mail().Messages()) {
        EXPECT_TRUE(fs::exists(message.Attachment)) << message.Subject;
    }
}

// A resource without an address stops the command before anything is built or sent.
TEST_F(ToDoListTransfersTest, AResourceWithoutAnEMailAddressIsToldAndNothingIsSent) {
    // With notifications on, publishing needs the addresses too, so the second command can meet
    // the same obstacle.
    settings.SetFtpSendNotify(true);
    // The address is a single space and not empty, so a blank one has to count as missing.
    ITMResource* dora = model.AddResource("Dora", " ");
    TTMTask* task = model.AddTask("Water the plants");
    // Assigned to both, so the command that takes tasks instead of resources also comes across
    // Dora.
    model.Assign(task, {anna, dora});
    const struct {
        const char* command;
        std::function<void()> run;
    } cases[] = {
        {"Send To Do List",
         [&] {
             commands.SendToDoLists({anna, dora});
         }},
        {"Put To Do list to FTP",
         [&] {
             commands.PublishToDoLists({anna, dora});
         }},
        {"Send task to assigned resource", [&] { commands.SendTasksToAssignedResources({task}); }},
    };
    for (const auto& c : cases) {
        // Prompts pile up over the three commands, so each round compares with the count before it
        // and looks at the last one.
        const std::size_t before = Prompts().size();
        c.run();
        ASSERT_EQ(Prompts().size(), before + 1) << c.command;
        const ScriptedPrompter::Message& shown = Prompts().back();
        EXPECT_EQ(shown.kind, PromptKind::Error);
        EXPECT_EQ(shown.text.rfind(kSendError, 0), 0u) << shown.text;
        EXPECT_NE(shown.text.find("'Dora'"), std::string::npos) << shown.text;
        // Anna has an address and a task, yet nothing may be queued for her either: the addresses
        // are checked before the first item is built.
        EXPECT_TRUE(commands.Mail().Messages().empty()) << c.command;
        EXPECT_TRUE(commands.Uploads().Entries().empty()) << c.command;
        EXPECT_TRUE(fs::is_empty(temp)) << c.command;
    }
}

} // namespace
} // namespace listora::test
