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

// A file that cannot be opened reads as no lines, so a peer that wrote nothing shows up as a
// failed comparison.
std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct ProxyCase {
    const char* name;
    int type;
    const char* proxyUser;
    std::vector<std::string> logOn; // the commands before CWD
};

class FtpProxyPeerTest : public ::testing::Test {
protected:
    void SetUp() override { StartPeer(""); }

    void StartPeer(const std::string& option) {
        fs::create_directories(m_dir.Path() / "uploads");
        // The old peer is stopped first. Plain assignment would start the new process while the
        // old one still ran, both with the same commands file.
        m_peer.reset();
        m_peer = std::make_unique<PythonService>(
            "ftp_peer.py", std::vector<std::string>{m_dir.File("commands.txt"), (m_dir.Path() / "uploads").string(),
                                                    "refused-pw", option});
    }

    // The port is read from the running peer, so settings made before a restart may point at the
    // old one.
    FtpSettings Settings(int type, const std::string& proxyUser) const {
        FtpSettings settings;
        settings.host = "ftp.example.com";
        settings.user = "anna";
        settings.password = "site-pw";
        settings.outdir = "/www/lists";
        settings.proxy.type = type;
        settings.proxy.host = "127.0.0.1";
        settings.proxy.port = m_peer->Port();
        settings.proxy.user = proxyUser;
        settings.proxy.password = "proxy-pw";
        settings.logPath = m_dir.File("ftp.log");
        settings.timeoutSeconds = 5;
        return settings;
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    RecordingStatus m_status;
    // Declared last and so destroyed first: the process is gone before the folder it writes to is
    // removed.
    std::unique_ptr<PythonService> m_peer;
};

class FtpProxyTest : public FtpProxyPeerTest, public ::testing::WithParamInterface<ProxyCase> {};

TEST_P(FtpProxyTest, SendsTheLogOnSequenceThenUploadsThroughTheProxy) {
    const ProxyCase& c = GetParam();
    UploadQueue queue(m_prompter, &m_status);
    queue.Configure(Settings(c.type, c.proxyUser));
    const std::string page = m_dir.WriteFile("page.html", "<p>a</p>\n<p>b</p>\r\n");
    queue.QueueUpload(page, "anna.html");
    queue.UploadQueuedFiles();

    // The text after << is evaluated only when the check fails, so Messages()[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(m_prompter.Messages().empty()) << m_prompter.Messages()[0].text;
    std::vector<std::string> expected = c.logOn;
    for (const char* command : {"CWD /www/lists", "TYPE A", "EPSV", "STOR anna.html", "QUIT"})
        expected.push_back(command);
    EXPECT_EQ(LinesOf(m_dir.File("commands.txt")), expected);
    // The page mixes LF and CR LF on purpose: a bare LF gains a CR, and an existing CR LF is not
    // doubled.
    EXPECT_EQ(TempDir::ReadFile(m_dir.File("uploads/anna.html")), "<p>a</p>\r\n<p>b</p>\r\n");
    EXPECT_FALSE(fs::exists(page));
    const std::string log = TempDir::ReadFile(m_dir.File("ftp.log"));
    // Type 4 sends both passwords joined in one PASS command, so hiding just one of them in the
    // log would not be enough.
    EXPECT_EQ(log.find("site-pw"), std::string::npos) << log;
    EXPECT_EQ(log.find("proxy-pw"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    LogOnMethods, FtpProxyTest,
    ::testing::Values(
        ProxyCase{"UserAtSite", 1, "", {"USER anna@ftp.example.com", "PASS site-pw"}},
        ProxyCase{"UserAtSiteAfterProxyLogOn",
                  1,
                  "fw",
                  {"USER fw", "PASS proxy-pw", "USER anna@ftp.example.com", "PASS site-pw"}},
        ProxyCase{"Site", 2, "fw", {"USER fw", "PASS proxy-pw", "SITE ftp.example.com", "USER anna", "PASS site-pw"}},
        ProxyCase{"Open", 3, "fw", {"USER fw", "PASS proxy-pw", "OPEN ftp.example.com", "USER anna", "PASS site-pw"}},
        ProxyCase{"OpenWithoutProxyUser", 3, "", {"OPEN ftp.example.com", "USER anna", "PASS site-pw"}},
        ProxyCase{"UserPass", 4, "fw", {"USER anna@fw@ftp.example.com", "PASS site-pw@proxy-pw"}},
        ProxyCase{"Transparent", 5, "fw", {"USER fw", "PASS proxy-pw", "USER anna", "PASS site-pw"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(FtpProxyPeerTest, RefusedLogOnIsReportedWithTheServerReply) {
    UploadQueue queue(m_prompter, &m_status);
    FtpSettings settings = Settings(2, "fw");
    settings.proxy.password = "refused-pw";
    queue.Configure(settings);
    const std::string page = m_dir.WriteFile("page.html", "x\n");
    queue.QueueUpload(page, "anna.html");
    queue.UploadQueuedFiles();

    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].text, "530 Login incorrect.");
    EXPECT_EQ(queue.Entries().size(), 1u);
    EXPECT_TRUE(fs::exists(page));
    const auto commands = LinesOf(m_dir.File("commands.txt"));
    // After the refusal neither SITE nor the site's own user and password may be sent; QUIT
    // follows at once.
    EXPECT_EQ(commands, (std::vector<std::string>{"USER fw", "PASS refused-pw", "QUIT"}));
}

TEST_F(FtpProxyPeerTest, PassiveDataGoesToTheProxyWhateverAddressTheReplyNames) {
    // Replaces the peer that SetUp() started, and must come before Settings(), which picks up the
    // new port.
    StartPeer("noepsv");
    UploadQueue queue(m_prompter, &m_status);
    queue.Configure(Settings(5, ""));
    queue.QueueUpload(m_dir.WriteFile("page.html", "x\n"), "anna.html");
    queue.UploadQueuedFiles();

    EXPECT_TRUE(m_prompter.Messages().empty()) << m_prompter.Messages()[0].text;
    EXPECT_EQ(TempDir::ReadFile(m_dir.File("uploads/anna.html")), "x\r\n");
    const auto commands = LinesOf(m_dir.File("commands.txt"));
    // Without this check the test would also pass if the upload had gone through EPSV, which the
    // client tries first in the other tests.
    EXPECT_NE(std::find(commands.begin(), commands.end(), "PASV"), commands.end());
}

} // namespace
} // namespace listora::test
