/*
 * Uploads pages through UploadQueue to a real FTP server process and checks what arrives on its
 * disk, what commands it saw, and what stays in the queue and in the local folder. SetUp() creates
 * the remote folder, starts the server and then configures the queue, because the port is known
 * only once the server runs. Tests that need other settings call Configure() again before they
 * queue a page. A finished entry leaves the queue and its local file is deleted; a failed one
 * keeps both and gives one error message.
 */
#include "exchange/upload_queue.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "recording_status.h"
#include "support/python_service.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace listora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUser = "publisher";
constexpr const char* kPassword = "ftp-S3cret";

std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares whole lines, so a command must match with its argument: "TYPE A" does not count as
// "TYPE I".
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class FtpUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Root() / "lists");
        m_server = std::make_unique<PythonService>(
            "ftp_server.py", std::vector<std::string>{Root().string(), kUser, kPassword, m_dir.File("commands.txt")});
        m_queue.Configure(Settings());
    }

    fs::path Root() const { return m_dir.Path() / "root"; }

    FtpSettings Settings() const {
        FtpSettings settings;
        settings.host = "127.0.0.1";
        // The fallback to port 21 only keeps the call valid while no server exists; SetUp() starts
        // the server before it asks for settings.
        settings.port = m_server ? m_server->Port() : 21;
        settings.user = kUser;
        settings.password = kPassword;
        settings.outdir = "lists";
        settings.logPath = m_dir.File("ftp.log");
        settings.timeoutSeconds = 5;
        return settings;
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    RecordingStatus m_status;
    // The queue takes the prompter and the status by reference and by pointer, so both are
    // declared above it and outlive it.
    UploadQueue m_queue{m_prompter, &m_status};
    // As the last member it is destroyed first, which ends the server before its folder is
    // removed.
    std::unique_ptr<PythonService> m_server;
};

TEST_F(FtpUploadTest, UploadsInTextModeIntoTheFolderAndDeletesTheLocalPages) {
    // One page already has CR LF and the other only LF. Both must arrive with exactly one CR
    // before each LF, so the conversion may neither miss a line nor double a CR.
    const std::string anna = m_dir.WriteFile("page-1.html", "<html>\r\n<p>Anna</p>\r\n</html>\r\n");
    const std::string bob = m_dir.WriteFile("page-2.html", "<html>\n<p>Bob</p>\n</html>\n");
    m_queue.QueueUpload(anna, "Anna_B___Sales_.html");
    m_queue.QueueUpload(bob, "bob.html");
    m_queue.UploadQueuedFiles();

    EXPECT_TRUE(m_prompter.Messages().empty());
    EXPECT_TRUE(m_queue.Entries().empty());
    EXPECT_FALSE(fs::exists(anna));
    EXPECT_FALSE(fs::exists(bob));
    // Text mode: CR LF line ends on the wire (this server stores them as they come).
    EXPECT_EQ(TempDir::ReadFile((Root() / "lists" / "Anna_B___Sales_.html").string()),
              "<html>\r\n<p>Anna</p>\r\n</html>\r\n");
    EXPECT_EQ(TempDir::ReadFile((Root() / "lists" / "bob.html").string()), "<html>\r\n<p>Bob</p>\r\n</html>\r\n");
    const auto commands = LinesOf(m_dir.File("commands.txt"));
    EXPECT_TRUE(Contains(commands, "CWD lists"));
    EXPECT_TRUE(Contains(commands, "TYPE A"));
    EXPECT_FALSE(Contains(commands, "TYPE I"));
    EXPECT_TRUE(Contains(commands, "STOR Anna_B___Sales_.html"));
    EXPECT_TRUE(Contains(commands, "STOR bob.html"));
    // Two files but a single USER command: the whole queue goes over one log-on.
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), [](const auto& l) { return l.rfind("USER", 0) == 0; }),
              1);
    EXPECT_EQ(m_status.texts.front(), "FTP: Putting data to ftp...");
    // An empty text clears the status line. The failure tests expect the same, so it must happen
    // on the error path too.
    EXPECT_EQ(m_status.texts.back(), "");
}

TEST_F(FtpUploadTest, ReplacesAnExistingRemoteFile) {
    // The temporary stream closes at the end of this statement, so the old file is complete on
    // disk before the upload starts. Its 500 bytes are far longer than the 5 bytes of the new
    // page, so any remainder of the old content would show.
    std::ofstream(Root() / "lists" / "anna.html") << std::string(500, 'o');
    m_queue.QueueUpload(m_dir.WriteFile("page.html", "new\n"), "anna.html");
    m_queue.UploadQueuedFiles();

    EXPECT_TRUE(m_prompter.Messages().empty());
    EXPECT_EQ(TempDir::ReadFile((Root() / "lists" / "anna.html").string()), "new\r\n");
}

TEST_F(FtpUploadTest, LogHoldsNoPassword) {
    m_queue.QueueUpload(m_dir.WriteFile("page.html", "x\n"), "a.html");
    m_queue.UploadQueuedFiles();

    const std::string log = TempDir::ReadFile(m_dir.File("ftp.log"));
    // These two lines must be present first; an empty or missing log would otherwise pass the
    // password check below.
    EXPECT_NE(log.find("> USER publisher"), std::string::npos) << log;
    EXPECT_NE(log.find("> PASS ****"), std::string::npos) << log;
    EXPECT_EQ(log.find(kPassword), std::string::npos) << log;
}

TEST_F(FtpUploadTest, FailedEntriesStayQueuedAndDoneOnesAreDropped) {
    const std::string first = m_dir.WriteFile("first.html", "1\n");
    // The path is only named and no file is written there, so this entry fails on the local side
    // while the server works normally.
    const std::string missing = m_dir.File("missing.html");
    const std::string third = m_dir.WriteFile("third.html", "3\n");
    m_queue.QueueUpload(first, "first.html");
    m_queue.QueueUpload(missing, "missing.html");
    m_queue.QueueUpload(third, "third.html");
    m_queue.UploadQueuedFiles();

    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].kind, PromptKind::Error);
    EXPECT_NE(m_prompter.Messages()[0].text.find("missing.html"), std::string::npos);
    EXPECT_TRUE(fs::exists(Root() / "lists" / "first.html"));
    EXPECT_FALSE(fs::exists(first));
    // The run ends at the first failure: the entry before it is gone, and the failed one and the
    // one behind it stay in their order, ready for another attempt. The single message fits this,
    // as the third page is not tried.
    ASSERT_EQ(m_queue.Entries().size(), 2u);
    EXPECT_EQ(m_queue.Entries()[0].LocalFile, missing);
    EXPECT_EQ(m_queue.Entries()[1].LocalFile, third);
    EXPECT_TRUE(fs::exists(third));
    EXPECT_EQ(m_status.texts.back(), "");
}

// Each case breaks one thing and keeps the rest valid, so the error can be traced to the password,
// the folder or the connection.
struct FtpFailure {
    const char* name;
    const char* password;
    const char* outdir;
    bool serverDown;
};

class FtpFailureTest : public FtpUploadTest, public ::testing::WithParamInterface<FtpFailure> {};

TEST_P(FtpFailureTest, ShowsTheClientMessageAndKeepsTheQueue) {
    FtpSettings settings = Settings();
    settings.password = GetParam().password;
    settings.outdir = GetParam().outdir;
    if (GetParam().serverDown)
        settings.port = UnusedLoopbackPort();
    // Replaces the settings that SetUp() gave the queue.
    m_queue.Configure(settings);
    const std::string page = m_dir.WriteFile("page.html", "x\n");
    m_queue.QueueUpload(page, "a.html");
    m_queue.UploadQueuedFiles();

    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].kind, PromptKind::Error);
    // Only the presence of a text is checked, not its wording, which depends on the kind of
    // failure.
    EXPECT_FALSE(m_prompter.Messages()[0].text.empty());
    ASSERT_EQ(m_queue.Entries().size(), 1u);
    EXPECT_TRUE(fs::exists(page));
    EXPECT_EQ(m_status.texts.back(), "");
}

INSTANTIATE_TEST_SUITE_P(Failures, FtpFailureTest,
                         ::testing::Values(FtpFailure{"WrongPassword", "wrong", "lists", false},
                                           FtpFailure{"MissingFolder", kPassword, "no-such-folder", false},
                                           FtpFailure{"ServerDown", kPassword, "lists", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// With type 6 the FTP host and log-on stay as they were and only the route changes. The page in
// the server's folder shows that the transfer worked, and the proxy's request list shows that it
// went through the tunnel instead of directly.
TEST_F(FtpUploadTest, HttpProxyTunnelsControlAndDataConnections) {
    PythonService proxy("http_proxy.py", {m_dir.File("requests.txt")});
    FtpSettings settings = Settings();
    settings.proxy.type = 6;
    settings.proxy.host = "127.0.0.1";
    settings.proxy.port = proxy.Port();
    settings.proxy.user = "fw";
    settings.proxy.password = "proxy-pw";
    m_queue.Configure(settings);
    m_queue.QueueUpload(m_dir.WriteFile("page.html", "x\n"), "a.html");
    m_queue.UploadQueuedFiles();

    EXPECT_TRUE(m_prompter.Messages().empty()) << m_prompter.Messages()[0].text;
    EXPECT_EQ(TempDir::ReadFile((Root() / "lists" / "a.html").string()), "x\r\n");
    const auto requests = LinesOf(m_dir.File("requests.txt"));
    ASSERT_GE(requests.size(), 2u); // the control connection and at least one data connection
    // The first tunnel must lead to the FTP server's control port, not to the proxy's own port.
    EXPECT_EQ(requests[0], "CONNECT 127.0.0.1:" + std::to_string(m_server->Port()) + " HTTP/1.1 auth");
    const std::string log = TempDir::ReadFile(m_dir.File("ftp.log"));
    EXPECT_EQ(log.find("proxy-pw"), std::string::npos) << log;
    EXPECT_EQ(log.find("Znc6cHJveHktcHc="), std::string::npos) << log;
}

// The queue is neither configured nor given a server. That no status text appears shows that it
// returns before it announces a transfer.
TEST(UploadQueueTest, EmptyQueueDoesNothing) {
    ScriptedPrompter prompter;
    RecordingStatus status;
    UploadQueue queue(prompter, &status);
    queue.UploadQueuedFiles();
    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_TRUE(status.texts.empty());
}

} // namespace
} // namespace listora::test
