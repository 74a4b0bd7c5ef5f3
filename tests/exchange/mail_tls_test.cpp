/*
 * Sends mail through the queue to a local Python SMTP server over TLS, both with STARTTLS and with
 * implicit TLS, and checks one delivery and several refused certificates. The fixture makes a
 * self-signed certificate with the openssl program; a test then starts the server with it, builds
 * the client settings and configures the queue before sending. The server has to run before the
 * settings are built, because they take their port from it. Results are read from the prompter's
 * messages, the inbox directory, the server's log of log-ons and the client's own log.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/local_smtp.h"
#include "exchange/mail_inbox.h"
#include "exchange/mail_queue.h"
#include "exchange/mime_text.h"
#include "recording_status.h"
#include "support/python_service.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace listora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpenSsl = "/usr/bin/openssl";
constexpr const char* kUser = kSmtpUser;
constexpr const char* kPassword = kSmtpPassword;

enum class ServerTls { StartTls, Implicit };

// A key and a self-signed certificate for `names` (subjectAltName entries), valid for a day.
struct Certificate {
    std::string cert;
    std::string key;
};

// `stem` keeps the files of several certificates apart in one directory, as with "localhost" and
// "other". The names and paths go between single quotes in a shell command, so none of them may
// contain a single quote.
Certificate MakeCertificate(const TempDir& dir, const std::string& stem, const std::string& commonName,
                            const std::string& names) {
    Certificate made{dir.File(stem + "-cert.pem"), dir.File(stem + "-key.pem")};
    // -nodes leaves the key without a passphrase, so a server can load it unattended. With -x509
    // the certificate signs itself and can therefore serve as its own CA file.
    const std::string command = std::string(kOpenSsl) +
                                " req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                                " -subj '/CN=" +
                                commonName + "' -addext 'subjectAltName=" + names + "'" + " -keyout '" + made.key +
                                "' -out '" + made.cert + "' >/dev/null 2>&1";
    // The output of openssl is discarded, so the exception carries the whole command to allow a
    // run by hand.
    if (std::system(command.c_str()) != 0 || !fs::is_regular_file(made.cert))
        throw std::runtime_error("openssl could not make a certificate: " + command);
    return made;
}

class MailTlsTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp at once and the test body does not run, so no test meets an
    // empty m_localhost.
    void SetUp() override {
        if (!fs::exists(kOpenSsl))
            GTEST_SKIP() << "These tests make their certificates with " << kOpenSsl
                         << "; install the Debian package openssl to run them.";
        fs::create_directory(Inbox());
        // Both the host name and the loopback address are listed, so the certificate matches
        // whichever of the two the client connects to.
        m_localhost = MakeCertificate(m_dir, "localhost", "localhost", "DNS:localhost,IP:127.0.0.1");
    }

    // Must come before Settings(), which dereferences m_server to get the port.
    void StartServer(ServerTls tls, const Certificate& certificate) {
        m_server = std::make_unique<PythonService>(
            "smtp_server.py",
            std::vector<std::string>{"--tls", tls == ServerTls::Implicit ? "implicit" : "starttls", "--cert",
                                     certificate.cert, "--key", certificate.key, Inbox().string(), kUser, kPassword});
    }

    SmtpSettings Settings(ServerTls tls) const {
        SmtpSettings settings = LocalSmtpSettings(m_server->Port(), m_dir.File("smtp.log"));
        settings.implicitTls = tls == ServerTls::Implicit;
        return settings;
    }

    fs::path Inbox() const { return m_dir.Path() / "inbox"; }
    // One line per AUTH the server saw: "<mechanism>:<login> encrypted=yes|no".
    std::string AuthLog() const { return TempDir::ReadFile((Inbox() / "auth.log").string()); }

    // Members are destroyed in reverse order: the server goes first, while the directory with its
    // certificate and inbox still exists. The prompter and the status stand above the queue
    // because the queue is built from them.
    TempDir m_dir;
    Certificate m_localhost;
    ScriptedPrompter m_prompter;
    RecordingStatus m_status;
    MailQueue m_queue{m_prompter, &m_status};
    std::unique_ptr<PythonService> m_server;
};

struct TlsCase {
    const char* name;
    ServerTls tls;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const TlsCase& test, std::ostream* out) {
    *out << test.name;
}

class MailTlsDeliveryTest : public MailTlsTest, public ::testing::WithParamInterface<TlsCase> {};

TEST_P(MailTlsDeliveryTest, LogOnAndMessagesTravelEncrypted) {
    StartServer(GetParam().tls, m_localhost);
    SmtpSettings settings = Settings(GetParam().tls);
    // The certificate is its own issuer, so naming it as the CA file is what lets verification
    // succeed. The self-signed cases further down leave this step out.
    settings.caFile = m_localhost.cert;
    m_queue.Configure(settings);
    m_queue.QueueMessage("", "anna@example.com", "one", {"x"}, "");
    m_queue.QueueMessage("", "bob@example.com", "two", {"x"}, "");
    m_queue.SendQueuedMessages();

    EXPECT_TRUE(m_prompter.Messages().empty());
    const auto inbox = ReadInbox(Inbox());
    ASSERT_EQ(inbox.size(), 2u);
    for (const ReceivedMail& mail : inbox) {
        EXPECT_EQ(mail.One("encrypted"), "yes") << mail.Subject();
        EXPECT_EQ(mail.One("auth"), std::string("LOGIN:") + kUser);
    }
    // One log-on for both messages, and it came after the handshake.
    EXPECT_EQ(AuthLog(), std::string("LOGIN:") + kUser + " encrypted=yes\n");
}

// The case name becomes the suffix of the test name, so it must be unique within the suite and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, MailTlsDeliveryTest,
                         ::testing::Values(TlsCase{"StartTls", ServerTls::StartTls},
                                           TlsCase{"ImplicitTls", ServerTls::Implicit}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The certificate cannot be trusted: the send fails before any credential leaves the program.
struct UntrustedCase {
    const char* name;
    ServerTls tls;
    bool otherHost;     // the server shows a trusted certificate that names another host
    const char* detail; // part of the client's message
};

void PrintTo(const UntrustedCase& test, std::ostream* out) {
    *out << test.name;
}

class MailTlsUntrustedTest : public MailTlsTest, public ::testing::WithParamInterface<UntrustedCase> {};

TEST_P(MailTlsUntrustedTest, FailsWithTheErrorBoxAndSendsNoPassword) {
    const UntrustedCase& test = GetParam();
    SmtpSettings settings;
    // Here the certificate is made trusted through caFile, which leaves the host name as the only
    // mismatch: it is issued for mail.example.net, while the client connects to the local server.
    // In the other branch the names match but the issuer is not made known.
    if (test.otherHost) {
        const Certificate other = MakeCertificate(m_dir, "other", "mail.example.net", "DNS:mail.example.net");
        StartServer(test.tls, other);
        settings = Settings(test.tls);
        settings.caFile = other.cert;
    } else {
        StartServer(test.tls, m_localhost);
        settings = Settings(test.tls);
    }
    m_queue.Configure(settings);
    m_queue.QueueMessage("", "anna@example.com", "one", {"x"}, "");
    m_queue.SendQueuedMessages();

    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    const auto& box = m_prompter.Messages()[0];
    EXPECT_EQ(box.kind, PromptKind::Error);
    const std::string head = "Error while trying to send email.\r(";
    const std::string tail =
        ")\rThe error can occur with failing internet connections or wrong SMTP options(Tools->Options->SMTP).";
    // Strictly greater means that some detail stands between the two fixed parts. It also keeps
    // both substr calls below within range.
    ASSERT_GT(box.text.size(), head.size() + tail.size());
    EXPECT_EQ(box.text.substr(0, head.size()), head);
    EXPECT_EQ(box.text.substr(box.text.size() - tail.size()), tail);
    EXPECT_NE(box.text.find(test.detail), std::string::npos) << box.text;
    // A message that failed is dropped from the queue, not kept for the next send.
    EXPECT_TRUE(m_queue.Messages().empty());
    EXPECT_TRUE(ReadInbox(Inbox()).empty());
    EXPECT_EQ(AuthLog(), "");
    // The client's log is checked as well as the server's, so an AUTH command that was written but
    // never recorded by the server would still be noticed.
    const std::string log = TempDir::ReadFile(m_dir.File("smtp.log"));
    EXPECT_EQ(log.find("> AUTH"), std::string::npos) << log;
    // AUTH LOGIN sends the password in Base64, so a search for the plain text would miss it.
    EXPECT_EQ(log.find(Base64Encode(kPassword)), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Certificates, MailTlsUntrustedTest,
    ::testing::Values(UntrustedCase{"StartTlsSelfSigned", ServerTls::StartTls, false, "certificate"},
                      UntrustedCase{"ImplicitTlsSelfSigned", ServerTls::Implicit, false, "certificate"},
                      UntrustedCase{"StartTlsOtherHostName", ServerTls::StartTls, true, "subject name"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace listora::test
