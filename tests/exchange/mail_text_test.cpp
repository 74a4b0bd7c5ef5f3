#include "exchange/log_redactor.h"
#include "exchange/mime_text.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

TEST(MailTextTest, AddressListsYieldBareAddresses) {
    struct Case {
        const char* list;
        std::vector<std::string> addresses;
    };
    const Case cases[] = {
        {"anna@example.com", {"anna@example.com"}},
        {" anna@example.com ,bob@example.com;carl@example.com ",
         {"anna@example.com", "bob@example.com", "carl@example.com"}},
        {"Anna Berg <anna@example.com>", {"anna@example.com"}},
        {"\"Berg, Anna\" <anna@example.com>, <bob@example.com>", {"anna@example.com", "bob@example.com"}},
        {"a@example.com,, ;b@example.com", {"a@example.com", "b@example.com"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitAddressList(c.list), c.addresses) << c.list;
}

TEST(MailTextTest, Base64MatchesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : cases)
        EXPECT_EQ(Base64Encode(plain), encoded) << plain;
}

TEST(MailTextTest, SevenBitNeedsAsciiCrLfAndShortLines) {
    EXPECT_TRUE(IsSevenBitSafe("Plain text\r\nsecond line\r\n"));
    EXPECT_TRUE(IsSevenBitSafe(std::string(998, 'x') + "\r\n"));
    EXPECT_FALSE(IsSevenBitSafe(std::string(999, 'x')));
    EXPECT_FALSE(IsSevenBitSafe("M\xC3\xBCller"));
    EXPECT_FALSE(IsSevenBitSafe("bare\rreturn"));
    EXPECT_FALSE(IsSevenBitSafe(std::string("nul\0byte", 8)));
}

TEST(MailTextTest, HeaderTextStaysOnOneLineAndEncodesEightBit) {
    EXPECT_EQ(EncodeHeaderText("Tasks info(3)"), "Tasks info(3)");
    EXPECT_EQ(EncodeHeaderText("a\r\nBcc: x"), "a  Bcc: x");
    EXPECT_EQ(EncodeHeaderText("\xC3\xBC"), "=?utf-8?B?w7w=?=");
    EXPECT_EQ(EncodeHeaderText("\xFC"), "=?iso-8859-1?B?/A==?=");
    // Long text is split into several words, never inside a UTF-8 sequence.
    std::string umlauts;
    for (int i = 0; i < 30; ++i)
        umlauts += "\xC3\xBC";
    const std::string encoded = EncodeHeaderText(umlauts);
    EXPECT_NE(encoded.find(' '), std::string::npos);
    for (std::size_t start = 0; start < encoded.size();) {
        const auto end = std::min(encoded.find(' ', start), encoded.size());
        EXPECT_LE(end - start, 75u);
        start = end + 1;
    }
}

TEST(MailTextTest, MailboxQuotesTheDisplayName) {
    EXPECT_EQ(FormatMailbox("Anna \"AB\" Berg", "anna@example.com"), "\"Anna \\\"AB\\\" Berg\" <anna@example.com>");
    EXPECT_EQ(FormatMailbox("", "anna@example.com"), "<anna@example.com>");
}

TEST(LogRedactorTest, SmtpAuthExchangeIsMaskedWhole) {
    LogRedactor redactor(LogProtocol::Smtp, {"pw"});
    const std::pair<LogDirection, const char*> lines[] = {
        {LogDirection::Sent, "EHLO host"},
        {LogDirection::Received, "250 AUTH LOGIN PLAIN"},
        {LogDirection::Sent, "AUTH LOGIN dXNlcg=="},
        {LogDirection::Received, "334 UGFzc3dvcmQ6"},
        {LogDirection::Sent, "cHc="},
        {LogDirection::Received, "235 Authentication successful"},
        {LogDirection::Sent, "MAIL FROM:<a@b>"},
    };
    const char* expected[] = {"EHLO host", "250 AUTH LOGIN PLAIN",          "AUTH ****",      "334 ****",
                              "****",      "235 Authentication successful", "MAIL FROM:<a@b>"};
    for (std::size_t i = 0; i < std::size(lines); ++i)
        EXPECT_EQ(redactor.Redact(lines[i].first, lines[i].second), expected[i]) << i;
}

TEST(LogRedactorTest, FtpPasswordsAndProxyCredentialsAreMasked) {
    LogRedactor redactor(LogProtocol::Ftp, {"site-pw", "proxy-pw"});
    const std::tuple<LogDirection, const char*, const char*> cases[] = {
        {LogDirection::Sent, "USER anna@ftp.example.com", "USER anna@ftp.example.com"},
        {LogDirection::Sent, "PASS site-pw", "PASS ****"},
        {LogDirection::Sent, "pass site-pw@proxy-pw", "PASS ****"},
        {LogDirection::Sent, "AUTH TLS", "AUTH TLS"},
        {LogDirection::Sent, "Proxy-Authorization: Basic cHJveHk6cHJveHktcHc=", "Proxy-Authorization: ****"},
        {LogDirection::Info, "echoing site-pw and c2l0ZS1wdw==", "echoing **** and ****"},
        {LogDirection::Sent, "PASSIVE", "PASSIVE"},
    };
    for (const auto& [direction, line, expected] : cases)
        EXPECT_EQ(redactor.Redact(direction, line), expected) << line;
}

} // namespace
} // namespace listora::test
