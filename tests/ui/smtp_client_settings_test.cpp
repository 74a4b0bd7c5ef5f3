/*
 * Turns stored FTP options into client settings and compares the result, first for a table of
 * typed host texts, then with the proxy switch off and on. One options object carries its state
 * through the whole test: the proxy host, port and type are stored once at the start and must
 * survive every later step.
 */
#include "ui/shell/smtp_client_settings.h"

#include "app/application_prop_manager.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace listora::test {
namespace {

TEST(FtpClientSettings, AHostMayNameItsPortAndTheProxyCountsOnlyWhileUsed) {
    TempDir folder;
    TTMApplicationPropManager options{akTeam, "", "", folder.File("secret.key")};
    options.SetFtpProxyHost("proxy.example.org");
    options.SetFtpProxyPort(3128);
    options.SetFtpProxyType(6);
    // A colon splits the text when a host stands before it and a port from 1 to 65535 after it.
    // Otherwise the text stays whole and the port is 21.
    const struct {
        const char* typed;
        const char* host;
        int port;
    } cases[] = {
        {"ftp.example.org", "ftp.example.org", 21},
        {"127.0.0.1:2121", "127.0.0.1", 2121},
        {"ftp.example.org:65535", "ftp.example.org", 65535},
        // Not a port: the text is the host as typed, and the client's error names it.
        {"ftp.example.org:65536", "ftp.example.org:65536", 21},
        {"ftp.example.org:0", "ftp.example.org:0", 21},
        {"ftp.example.org:", "ftp.example.org:", 21},
        {"ftp.example.org:21a", "ftp.example.org:21a", 21},
        {":2121", ":2121", 21},
        {"::1", "::1", 21},
    };
    for (const auto& c : cases) {
        options.SetFtpHost(c.typed);
        const FtpSettings settings = FtpClientSettings(options, "ftp.log");
        EXPECT_EQ(settings.host, c.host) << c.typed;
        EXPECT_EQ(settings.port, c.port) << c.typed;
    }

    // Switching off hides the stored proxy without erasing it: the type reads 0 here and 6 again
    // below, though it is set just once.
    options.SetFtpProxyUsing(false);
    EXPECT_EQ(FtpClientSettings(options, "").proxy.type, 0);
    EXPECT_TRUE(FtpClientSettings(options, "").proxy.host.empty());
    options.SetFtpProxyUsing(true);
    const FtpSettings proxied = FtpClientSettings(options, "");
    EXPECT_EQ(proxied.proxy.type, 6);
    EXPECT_EQ(proxied.proxy.host, "proxy.example.org");
    EXPECT_EQ(proxied.proxy.port, 3128);
}

} // namespace
} // namespace listora::test
