/*
 * Checks the mailing of tasks from selection to received message: the mailer or the reminder
 * function fills the queue, the queue sends to a local Python SMTP server, and the tests read the
 * stored mails back. One server serves the suite, while the model, queue and options are new for
 * each test, so SetUp empties the inbox first. Because the queue is sent from its end, mails
 * arrive in the reverse order of queuing. The failure tests look at the prompts instead, and check
 * that neither messages nor temporary files stay behind.
 */
#include "exchange/task_mail.h"

#include "core/itm_resource.h"
#include "exchange/csv_export.h"
#include "exchange/mail_inbox.h"
#include "exchange/mail_queue.h"
#include "exchange/recording_status.h"
#include "exchange/reminder_mail.h"
#include "exchange/team_model.h"
#include "support/python_service.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

// %TaskCount% is replaced by the number of selected tasks, so two tasks give "Tasks info(2)".
constexpr const char* kPlainListOf = "Tasks info(%TaskCount%)";

class SendTest : public ::testing::Test {
protected:
    // One server for the whole suite: starting it is most of a test's time.
    static void SetUpTestSuite() {
        s_dir = new TempDir;
        fs::create_directories(s_dir->Path() / "inbox");
        s_server = new PythonService("smtp_server.py", std::vector<std::string>{(s_dir->Path() / "inbox").string()});
    }
    static void TearDownTestSuite() {
        // The server goes before the directory, since its inbox lies inside it.
        delete s_server;
        delete s_dir;
        s_server = nullptr;
        s_dir = nullptr;
    }

    void SetUp() override {
        // Only the entries are removed; the directory itself was handed to the server at its start
        // and has to stay.
        for (const auto& entry : fs::directory_iterator(Inbox()))
            fs::remove(entry.path());
        fs::create_directories(Temp());
        SmtpSettings settings;
        settings.host = "127.0.0.1";
        settings.port = s_server->Port();
        settings.senderName = "Teamora";
        settings.senderEMail = "office@example.com";
        settings.timeoutSeconds = 5;
        mail.Configure(settings);

        options.messageFields = model.fields;
        // This template is used when a single task is selected, the next one when there are
        // several.
        options.subjectTask = "%TaskName%: %TaskCount%";
        options.subjectTaskList = kPlainListOf;
        options.tempFolder = Temp().string();

        anna = model.AddResource("Anna Berg", "anna@example.com");
        // One address field with two recipients, the first with a display name. It has to stay one
        // message with the field unchanged in its To header, but with two envelope recipients.
        bob = model.AddResource("Bob", "Bob Smith <bob@example.com>; bob2@example.com");
        carl = model.AddResource("Carl", "carl@example.com");
    }

    static fs::path Inbox() { return s_dir->Path() / "inbox"; }
    fs::path Temp() const { return dir.Path() / "tmp"; }
    std::vector<ReceivedMail> Received() const { return ReadInbox(Inbox()); }
    bool TempIsEmpty() const { return fs::is_empty(Temp()); }

    // The resources are queued in the assignment manager's order (by id) and the queue is sent from
    // its end: checks that the inbox holds them the other way round, and tells whether Bob came
    // before Anna.
    bool SentInReverse(const std::vector<ReceivedMail>& inbox, const std::vector<ITMTask*>& selected) const {
        // Asks the assignment manager for the order instead of assuming one, so the check holds
        // whichever of the resources has the lower id.
        std::vector<ITMResource*> queued;
        model.assignments.GetResourcesOfTasks(selected, queued);
        // An EXPECT is needed here because the ASSERT macros return without a value and so do not
        // compile in a function that returns bool.
        EXPECT_EQ(queued.size(), inbox.size());
        std::vector<std::string> expected, arrived;
        // With Anna queued before Bob, for example, the list expected here is Bob, Anna.
        for (auto it = queued.rbegin(); it != queued.rend(); ++it)
            expected.push_back((*it)->GetEMail());
        for (const ReceivedMail& received : inbox)
            arrived.push_back(received.One("header.To"));
        EXPECT_EQ(arrived, expected);
        // front() must not be called on an empty vector, so an empty inbox gives false.
        return !arrived.empty() && arrived.front() == bob->GetEMail();
    }

    // The order of the members matters: the queue is built from the model's prompter and the
    // status, and the mailer from the model and the queue.
    TeamModel model;
    TempDir dir;
    RecordingStatus status;
    MailQueue mail{model.kernel.prompter, &status};
    TaskMailer mailer{model.kernel, model.kernel.context, model.kernel.prompter, mail};
    TaskMailOptions options;
    static inline TempDir* s_dir = nullptr;
    static inline PythonService* s_server = nullptr;
    ITMResource* anna = nullptr;
    ITMResource* bob = nullptr;
    ITMResource* carl = nullptr;
};

// Anna is assigned both selected tasks and Bob only the report. The third task is left out of the
// selection, so it appears in no mail, and Carl, who has nothing else, gets none.
TEST_F(SendTest, EachAssignedResourceGetsItsSelectedTasksNewestQueuedFirst) {
    TTMTask* report = model.AddTask("Write report");
    TTMTask* call = model.AddTask("Call the bank");
    TTMTask* other = model.AddTask("Not selected");
    // A finished task is still sent when it is selected; only the to do lists leave finished tasks
    // out.
    call->SetDone(true);
    model.Assign(report, {anna, bob});
    model.Assign(call, {anna});
    model.Assign(other, {anna, carl});

    mailer.SendTasksToAssignedResources({report, call}, options);

    EXPECT_TRUE(model.kernel.prompter.Messages().empty());
    EXPECT_TRUE(mail.Messages().empty());
    const auto inbox = Received();
    ASSERT_EQ(inbox.size(), 2u);
    // The order depends on the resource ids, so the mails are picked by this flag and not by a
    // fixed index.
    const bool bobFirst = SentInReverse(inbox, {report, call});
    const ReceivedMail& toBob = inbox[bobFirst ? 0 : 1];
    const ReceivedMail& toAnna = inbox[bobFirst ? 1 : 0];
    EXPECT_EQ(toBob.One("header.To"), "Bob Smith <bob@example.com>; bob2@example.com");
    // The To header carries the field as entered, while the envelope holds the two bare addresses
    // without the display name.
    EXPECT_EQ(toBob.All("rcpt"), (std::vector<std::string>{"bob@example.com", "bob2@example.com"}));
    EXPECT_EQ(toAnna.All("rcpt"), std::vector<std::string>{"anna@example.com"});
    // The subject counts every selected task, whoever receives it.
    EXPECT_EQ(toBob.Subject(), "Tasks info(2)");
    EXPECT_EQ(toAnna.Subject(), "Tasks info(2)");

    const auto annaParts = toAnna.Parts();
    ASSERT_EQ(annaParts.size(), 1u);
    EXPECT_EQ(annaParts[0].type, "text/html");
    EXPECT_EQ(annaParts[0].payload, model.Page({report, call}, "Tasks Info"));
    const auto bobParts = toBob.Parts();
    ASSERT_EQ(bobParts.size(), 1u);
    EXPECT_EQ(bobParts[0].payload, model.Page({report}, "Tasks Info"));
    EXPECT_EQ(bobParts[0].payload.find("Not selected"), std::string::npos);
}

// The selection holds one task, so the single-task subject applies however many resources receive
// it. The count in it is that of tasks, not of recipients: "Write report: 1".
TEST_F(SendTest, OneTaskWithThreeResourcesFillsTheSingleTaskSubjectThreeTimes) {
    TTMTask* report = model.AddTask("Write report");
    model.Assign(report, {anna, bob, carl});

    mailer.SendTasksToAssignedResources({report}, options);

    const auto inbox = Received();
    ASSERT_EQ(inbox.size(), 3u);
    for (const ReceivedMail& received : inbox)
        EXPECT_EQ(received.Subject(), "Write report: 1");
    // The result is not needed here; the call is made for the order check inside it.
    SentInReverse(inbox, {report});
}

TEST_F(SendTest, SelectionWithoutAssignmentsSendsNothing) {
    TTMTask* lonely = model.AddTask("Lonely");
    mailer.SendTasksToAssignedResources({lonely}, options);
    // An empty selection has to behave like one without assignments: no mail, no prompt and no
    // status text.
    mailer.SendTasksToAssignedResources({}, options);

    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(model.kernel.prompter.Messages().empty());
    EXPECT_TRUE(status.texts.empty());
}

TEST_F(SendTest, CsvAttachmentHoldsTheMessagesTasksAndIsRemovedOnceSent) {
    TTMTask* report = model.AddTask("Write report");
    TTMTask* call = model.AddTask("Call the bank");
    model.Assign(report, {anna, bob});
    model.Assign(call, {anna});
    options.attachCsv = true;

    mailer.SendTasksToAssignedResources({report, call}, options);

    EXPECT_TRUE(model.kernel.prompter.Messages().empty());
    const auto inbox = Received();
    ASSERT_EQ(inbox.size(), 2u);
    for (const ReceivedMail& received : inbox) {
        // Recognises the recipient by the To header, since the order of arrival depends on the
        // ids.
        const bool toAnna = received.One("header.To") == anna->GetEMail();
        const std::vector<ITMTask*> expected =
            toAnna ? std::vector<ITMTask*>{report, call} : std::vector<ITMTask*>{report};
        const auto parts = received.Parts();
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].type, "text/html");
        EXPECT_EQ(fs::path(parts[1].fileName).extension(), ".csv");
        EXPECT_EQ(parts[1].payload, TasksCsvBytes(expected, model.kernel.context));
    }
    // The comparisons above would also hold if both sides were empty, so the export is checked
    // once for real content.
    EXPECT_NE(TasksCsvBytes({report}, model.kernel.context).find("Write report"), std::string::npos);
    // The attachment is read while sending, so its file can only be removed after that; by now it
    // must be gone.
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(SendTest, AttachmentThatCannotBeWrittenIsReportedAndNothingIsQueued) {
    TTMTask* report = model.AddTask("Write report");
    model.Assign(report, {anna, bob});
    options.attachCsv = true;
    // This folder is not created, so writing the attachment fails. The error is expected once
    // although two resources are assigned, and its text has to name the folder.
    options.tempFolder = (dir.Path() / "gone").string();

    mailer.SendTasksToAssignedResources({report}, options);

    ASSERT_EQ(model.kernel.prompter.Messages().size(), 1u);
    EXPECT_EQ(model.kernel.prompter.Messages()[0].kind, PromptKind::Error);
    EXPECT_NE(model.kernel.prompter.Messages()[0].text.find(options.tempFolder), std::string::npos);
    EXPECT_TRUE(mail.Messages().empty());
    EXPECT_TRUE(Received().empty());
}

TEST_F(SendTest, ToDoListsGoSortedToEachResourceAndFinishedOnesAreReported) {
    const DateTime day = EncodeDate(2024, 3, 20);
    // Created in a different order from the one expected on the page, so that creation order
    // cannot pass for sorting.
    TTMTask* late = model.AddTaskDue("late", day + 1);
    TTMTask* urgent = model.AddTaskDue("urgent", day, tpUrgent);
    TTMTask* bravo = model.AddTaskDue("Bravo", day, tpLow);
    TTMTask* alpha = model.AddTaskDue("alpha", day, tpLow);
    TTMTask* done = model.AddTaskDue("done", day - 1);
    done->SetDone(true);
    model.Assign(late, {anna});
    model.Assign(urgent, {anna});
    model.Assign(bravo, {anna});
    model.Assign(alpha, {anna});
    // Carl's only task is finished, so he gets the prompt and no mail, while on Anna's list the
    // task is just left out.
    model.Assign(done, {anna, carl});
    options.attachCsv = true;

    mailer.SendToDoLists({carl, anna}, options);

    const auto& prompts = model.kernel.prompter.Messages();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].kind, PromptKind::Information);
    EXPECT_EQ(prompts[0].text, "No data to send for resource 'Carl',all task have been completed.");
    const auto inbox = Received();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].Subject(), "To Do List for 'Anna Berg'");
    EXPECT_EQ(inbox[0].All("rcpt"), std::vector<std::string>{"anna@example.com"});
    const auto parts = inbox[0].Parts();
    ASSERT_EQ(parts.size(), 2u);
    // Due date decides first, which puts "late" at the end. Within the same day low priority comes
    // before urgent, and equal priorities go by name regardless of case: comparing bytes would put
    // "Bravo" before "alpha", since capitals have the lower codes.
    const std::vector<ITMTask*> sorted = {alpha, bravo, urgent, late};
    EXPECT_EQ(parts[0].payload, model.Page(sorted, "To Do List for 'Anna Berg'"));
    EXPECT_EQ(parts[1].payload, TasksCsvBytes(sorted, model.kernel.context));
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(SendTest, MissingHostWarnsAndDropsTheAttachments) {
    SmtpSettings settings = mail.Settings();
    // Without a host nothing can be sent. The message and its CSV file are dropped, not kept until
    // the options have been filled in.
    settings.host.clear();
    mail.Configure(settings);
    TTMTask* report = model.AddTask("Write report");
    model.Assign(report, {anna});
    options.attachCsv = true;

    mailer.SendToDoLists({anna}, options);

    ASSERT_EQ(model.kernel.prompter.Messages().size(), 1u);
    EXPECT_EQ(model.kernel.prompter.Messages()[0].kind, PromptKind::Warning);
    EXPECT_EQ(model.kernel.prompter.Messages()[0].text,
              "You need to fill SMTP Options (Tools->Options->SMTP), before sending email.");
    EXPECT_TRUE(mail.Messages().empty());
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(SendTest, UnreachableServerShowsTheSendError) {
    SmtpSettings settings = mail.Settings();
    // Nothing listens on this port, so the connection itself fails and the error box has to
    // appear.
    settings.port = UnusedLoopbackPort();
    mail.Configure(settings);
    TTMTask* report = model.AddTask("Write report");
    model.Assign(report, {anna});

    mailer.SendTasksToAssignedResources({report}, options);

    ASSERT_EQ(model.kernel.prompter.Messages().size(), 1u);
    const auto& shown = model.kernel.prompter.Messages()[0];
    EXPECT_EQ(shown.kind, PromptKind::Error);
    // rfind with position 0 can only match at the very start, so this tests for a prefix without
    // searching the rest.
    EXPECT_EQ(shown.text.rfind("Error while trying to send email.\r(", 0), 0u) << shown.text;
    const std::string tail = ")\rThe error can occur with failing internet connections or wrong SMTP "
                             "options(Tools->Options->SMTP).";
    // Keeps the unsigned subtraction in the next check from wrapping round when the text is
    // shorter than the tail.
    ASSERT_GE(shown.text.size(), tail.size());
    EXPECT_EQ(shown.text.substr(shown.text.size() - tail.size()), tail);
    EXPECT_TRUE(mail.Messages().empty());
}

TEST_F(SendTest, ReminderMailIsPlainTextWithTheNoteAndOnlyForTasksWithAddresses) {
    TTMTask* call = model.AddTask("Call Anna");
    call->SetNote({"Bring the contract.", "Room 4"});
    call->SetReminderEMail("me@example.com, boss@example.com");
    TTMTask* quiet = model.AddTask("Quiet");

    // A task without reminder addresses queues nothing.
    QueueReminderMail(mail, *quiet);
    EXPECT_TRUE(mail.Messages().empty());
    // The function only queues the mail; it leaves the program with the separate send below.
    QueueReminderMail(mail, *call);
    mail.SendQueuedMessages();

    const auto inbox = Received();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].Subject(), "Task 'Call Anna' coming soon");
    EXPECT_EQ(inbox[0].One("header.To"), "me@example.com, boss@example.com");
    // Commas separate recipients here, as the semicolon does in Bob's address field.
    EXPECT_EQ(inbox[0].All("rcpt"), (std::vector<std::string>{"me@example.com", "boss@example.com"}));
    const auto parts = inbox[0].Parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].type, "text/plain");
    // Each line of the note ends in CR LF, the last one included.
    EXPECT_EQ(parts[0].payload, "Bring the contract.\r\nRoom 4\r\n");
}

} // namespace
} // namespace listora::test
