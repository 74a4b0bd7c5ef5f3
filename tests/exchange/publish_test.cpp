/*
 * Checks how to do lists are published as HTML pages on an FTP server and how the resources are
 * told of them by mail. The helpers for names, links and temporary files are tested alone first;
 * the remaining tests run the publisher with both of its queues against real local servers. Those
 * servers are shared by the whole suite, while the model, queues and options are new for each
 * test, so SetUp has to clear what an earlier test left on the servers' disks. Results are read
 * from those directories, from the prompts and from what remains in the queues.
 */
#include "exchange/to_do_list_publisher.h"

#include "core/itm_resource.h"
#include "exchange/mail_inbox.h"
#include "exchange/mail_queue.h"
#include "exchange/recording_status.h"
#include "exchange/team_model.h"
#include "exchange/temporary_files.h"
#include "exchange/upload_queue.h"
#include "support/python_service.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUser = "publisher";
constexpr const char* kPassword = "ftp-S3cret";

// A to do file name is used as it stands, otherwise the resource's name is cleaned character by
// character. In "Anna B. (Sales)" the dot, the space and the bracket after the B each become one
// underscore, which gives three in a row. Letters such as ë and the hyphen survive. The extension
// is added without looking for an existing one, so "bob.html" turns into "bob.html.html".
TEST(RemoteToDoFileName, TodoFileNameWinsElseTheNameIsMadeSafe) {
    TeamModel model;
    const struct {
        const char* name;
        const char* todoFile;
        const char* remote;
    } cases[] = {
        {"Anna B. (Sales)", "", "Anna_B___Sales_.html"},
        {"a,b<c>d\\e/f", "", "a_b_c_d_e_f.html"},
        {"Zoë-Öhr", "", "Zoë-Öhr.html"},
        {"Anna B. (Sales)", "anna list", "anna list.html"},
        {"Bob", "bob.html", "bob.html.html"},
    };
    for (const auto& c : cases) {
        ITMResource* resource = model.AddResource(c.name, "", c.todoFile);
        EXPECT_EQ(RemoteToDoFileName(*resource), c.remote) << c.name << " / " << c.todoFile;
    }
}

// A slash that ends the address is not doubled, and an empty address gives the bare file name
// without a leading slash.
TEST(ToDoListLink, OneSlashBetweenAddressAndName) {
    const struct {
        const char* address;
        const char* link;
    } cases[] = {
        {"http://intra/lists", "http://intra/lists/anna.html"},
        {"http://intra/lists/", "http://intra/lists/anna.html"},
        {"", "anna.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDoListLink(c.address, "anna.html"), c.link) << c.address;
}

// The inner braces matter: the files are removed when the TemporaryFiles object goes out of scope,
// so the directory can only be checked after the closing brace.
TEST(TemporaryFiles, AreRemovedUnlessReleased) {
    TempDir dir;
    std::string kept;
    {
        TemporaryFiles files(dir.Path().string());
        const std::string first = files.Write("ToDo-", ".html", "<html>");
        EXPECT_EQ(TempDir::ReadFile(first), "<html>");
        // A prefix containing a slash would point into another directory and is refused. The empty
        // directory checked below shows that the refused call left nothing behind either.
        EXPECT_THROW(files.Write("a/b", ".html", "x"), std::invalid_argument);
    }
    EXPECT_TRUE(fs::is_empty(dir.Path()));
    {
        TemporaryFiles files(dir.Path().string());
        kept = files.Write("Tasks-", ".csv", "csv");
        // After Release the destructor leaves the file on disk, so its path stays usable for
        // whoever took it over.
        files.Release();
    }
    EXPECT_EQ(TempDir::ReadFile(kept), "csv");
}

class PublishTest : public ::testing::Test {
protected:
    // One pair of servers for the whole suite: starting them is most of a test's time.
    static void SetUpTestSuite() {
        // The directory comes first because Root() and Inbox() both read s_dir.
        s_dir = new TempDir;
        fs::create_directories(Root());
        fs::create_directories(Inbox());
        s_ftp = new PythonService(
            "ftp_server.py", std::vector<std::string>{Root().string(), kUser, kPassword, s_dir->File("commands.txt")});
        s_smtp = new PythonService("smtp_server.py", std::vector<std::string>{Inbox().string()});
    }
    static void TearDownTestSuite() {
        // The servers go before the directory, since their storage lies inside it.
        delete s_smtp;
        delete s_ftp;
        delete s_dir;
        s_smtp = s_ftp = nullptr;
        s_dir = nullptr;
    }

    void SetUp() override {
        // The upload directory is rebuilt empty, so a page found there was published by the
        // current test. The inbox is emptied entry by entry instead, which keeps the directory
        // that was handed to the mail server.
        fs::remove_all(Root() / "lists");
        fs::create_directories(Root() / "lists");
        for (const auto& entry : fs::directory_iterator(Inbox()))
            fs::remove(entry.path());
        fs::create_directories(Temp());

        FtpSettings ftp;
        ftp.host = "127.0.0.1";
        ftp.port = s_ftp->Port();
        ftp.user = kUser;
        ftp.password = kPassword;
        ftp.outdir = "lists";
        ftp.timeoutSeconds = 5;
        uploads.Configure(ftp);
        SmtpSettings smtp;
        smtp.host = "127.0.0.1";
        smtp.port = s_smtp->Port();
        smtp.senderEMail = "office@example.com";
        smtp.timeoutSeconds = 5;
        mail.Configure(smtp);

        options.messageFields = model.fields;
        options.httpAddress = "http://intra.example.com/lists";
        options.sendNotify = true;
        options.tempFolder = Temp().string();

        // The three resources cover different remote names: Anna's has to be made safe, Bob's
        // comes from his to do file name, and Carl's is already fit for use.
        anna = model.AddResource("Anna B. (Sales)", "anna@example.com");
        bob = model.AddResource("Bob", "bob@example.com", "bob-list");
        carl = model.AddResource("Carl", "carl@example.com");
    }

    static fs::path Root() { return s_dir->Path() / "root"; }
    static fs::path Inbox() { return s_dir->Path() / "inbox"; }
    fs::path Temp() const { return dir.Path() / "tmp"; }
    std::string Published(const std::string& name) const {
        return TempDir::ReadFile((Root() / "lists" / name).string());
    }
    const std::vector<ScriptedPrompter::Message>& Prompts() const { return model.kernel.prompter.Messages(); }

    // The order of the members matters: the queues are built from the model's prompter and the
    // status, and the publisher from the model and both queues.
    TeamModel model;
    TempDir dir;
    RecordingStatus status;
    MailQueue mail{model.kernel.prompter, &status};
    UploadQueue uploads{model.kernel.prompter, &status};
    ToDoListPublisher publisher{model.kernel, model.kernel.context, model.kernel.prompter, uploads, mail};
    PublishOptions options;
    static inline TempDir* s_dir = nullptr;
    static inline PythonService* s_ftp = nullptr;
    static inline PythonService* s_smtp = nullptr;
    ITMResource* anna = nullptr;
    ITMResource* bob = nullptr;
    ITMResource* carl = nullptr;
};

// Anna has two open tasks and a finished one, Bob one open task, and Carl only a finished one.
// Carl therefore gets a prompt in place of a page and a mail, and the finished task is missing
// from Anna's page.
TEST_F(PublishTest, PagesGoUpUnderTheirRemoteNamesAndEachResourceIsNotified) {
    const DateTime day = EncodeDate(2024, 3, 20);
    // Created first but due a day after the next task, so the page expected below shows that the
    // order follows the due date and not the creation.
    TTMTask* later = model.AddTaskDue("later", day + 1);
    TTMTask* sooner = model.AddTaskDue("sooner", day);
    TTMTask* done = model.AddTaskDue("done", day);
    done->SetDone(true);
    model.Assign(later, {anna, bob});
    model.Assign(sooner, {anna});
    model.Assign(done, {anna, carl});

    publisher.PublishToDoLists({anna, carl, bob}, options);

    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0].kind, PromptKind::Information);
    EXPECT_EQ(Prompts()[0].text, "No data to send for resource 'Carl',all task have been completed.");
    // The server stores what it gets; the pages travel with CR LF line ends already.
    EXPECT_EQ(Published("Anna_B___Sales_.html"), model.Page({sooner, later}, "To Do List for 'Anna B. (Sales)'"));
    EXPECT_EQ(Published("bob-list.html"), model.Page({later}, "To Do List for 'Bob'"));
    EXPECT_FALSE(fs::exists(Root() / "lists" / "Carl.html"));
    // After a successful upload neither a queue entry nor a temporary page remains.
    EXPECT_TRUE(uploads.Entries().empty());
    EXPECT_TRUE(fs::is_empty(Temp()));

    const auto inbox = ReadInbox(Inbox());
    ASSERT_EQ(inbox.size(), 2u);
    // Anna's notice is queued before Bob's and the queue is sent from its end, so Bob's arrives
    // first.
    const ReceivedMail& toBob = inbox[0];
    const ReceivedMail& toAnna = inbox[1];
    EXPECT_EQ(toAnna.Subject(), "To Do List for 'Anna B. (Sales)' has been updated");
    EXPECT_EQ(toAnna.All("rcpt"), std::vector<std::string>{"anna@example.com"});
    const auto parts = toAnna.Parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].type, "text/plain");
    // The link is the HTTP address plus the same remote name that the page was uploaded under.
    EXPECT_EQ(parts[0].payload, "Click to link below for view your new to do list:\r\n"
                                "http://intra.example.com/lists/Anna_B___Sales_.html\r\n");
    EXPECT_EQ(toBob.Subject(), "To Do List for 'Bob' has been updated");
    EXPECT_NE(toBob.Parts().at(0).payload.find("http://intra.example.com/lists/bob-list.html\r\n"), std::string::npos);
}

TEST_F(PublishTest, WithoutNotificationNoMailIsQueuedOrSent) {
    TTMTask* task = model.AddTask("task");
    model.Assign(task, {anna});
    options.sendNotify = false;

    publisher.PublishToDoLists({anna}, options);

    EXPECT_TRUE(Prompts().empty());
    EXPECT_TRUE(fs::exists(Root() / "lists" / "Anna_B___Sales_.html"));
    EXPECT_TRUE(mail.Messages().empty());
    EXPECT_TRUE(ReadInbox(Inbox()).empty());
}

TEST_F(PublishTest, SameTodoFileNameKeepsTheLaterResourcesPage) {
    // Carl now shares Bob's remote name, so both pages go to bob-list.html and the second upload
    // replaces the first.
    carl->SetTodoFileName("bob-list");
    TTMTask* bobs = model.AddTask("for Bob");
    TTMTask* carls = model.AddTask("for Carl");
    model.Assign(bobs, {bob});
    model.Assign(carls, {carl});
    options.sendNotify = false;

    publisher.PublishToDoLists({bob, carl}, options);

    EXPECT_EQ(Published("bob-list.html"), model.Page({carls}, "To Do List for 'Carl'"));
}

TEST_F(PublishTest, FailedUploadIsShownKeepsThePagesQueuedAndStillNotifies) {
    // Only the password changes; host, port and directory stay valid, so the failure comes from
    // the log-on.
    FtpSettings ftp = uploads.Settings();
    ftp.password = "wrong";
    uploads.Configure(ftp);
    TTMTask* task = model.AddTask("task");
    model.Assign(task, {anna});

    publisher.PublishToDoLists({anna}, options);

    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0].kind, PromptKind::Error);
    EXPECT_FALSE(Prompts()[0].text.empty());
    ASSERT_EQ(uploads.Entries().size(), 1u);
    EXPECT_EQ(uploads.Entries()[0].RemoteFile, "Anna_B___Sales_.html");
    // The queue entry refers to the page by its path, so the temporary file must outlive the
    // failed publish or a later upload would have nothing to read.
    EXPECT_TRUE(fs::exists(uploads.Entries()[0].LocalFile));
    EXPECT_EQ(fs::path(uploads.Entries()[0].LocalFile).parent_path(), Temp());
    // The notice goes out even though the page it links to is not on the server yet.
    EXPECT_EQ(ReadInbox(Inbox()).size(), 1u);

    // The next publish uploads the page left behind first, then its own.
    ftp.password = kPassword;
    uploads.Configure(ftp);
    TTMTask* bobs = model.AddTask("for Bob");
    model.Assign(bobs, {bob});
    options.sendNotify = false;
    publisher.PublishToDoLists({bob}, options);

    // The prompter keeps its messages, so the count of one is still the earlier error: the second
    // publish added none.
    EXPECT_EQ(Prompts().size(), 1u);
    EXPECT_TRUE(fs::exists(Root() / "lists" / "Anna_B___Sales_.html"));
    EXPECT_TRUE(fs::exists(Root() / "lists" / "bob-list.html"));
    EXPECT_TRUE(uploads.Entries().empty());
    // The page left over from the first publish is removed too once it has been uploaded.
    EXPECT_TRUE(fs::is_empty(Temp()));
}

TEST_F(PublishTest, PageThatCannotBeWrittenStopsThePublishCleanly) {
    TTMTask* task = model.AddTask("task");
    model.Assign(task, {anna, bob});
    // SetUp creates only "tmp", so this folder does not exist and writing a page fails.
    options.tempFolder = (dir.Path() / "no such folder").string();

    publisher.PublishToDoLists({anna, bob}, options);

    // Two resources but a single prompt: the publish ends at the first page that fails and does
    // not go on to the next resource.
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0].kind, PromptKind::Error);
    EXPECT_NE(Prompts()[0].text.find("no such folder"), std::string::npos) << Prompts()[0].text;
    EXPECT_TRUE(uploads.Entries().empty());
    EXPECT_TRUE(mail.Messages().empty());
    EXPECT_TRUE(fs::is_empty(Root() / "lists"));
}

} // namespace
} // namespace listora::test
