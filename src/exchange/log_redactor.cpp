/*
 * Masks credentials in protocol lines before they are logged. Redact first applies the rules for
 * commands and headers that carry them, and passes what is left to MaskSecrets, which replaces the
 * known secrets. In SMTP the answer depends on earlier lines, so one object must see the lines of
 * a session in the order they were exchanged.
 */
#include "exchange/log_redactor.h"

#include <algorithm>
#include <cctype>

#include "core/text_toolkit.h"
#include "exchange/mime_text.h"

namespace listora {

namespace {

// The word must be given in upper case, as only the line is converted. It has to end there or be
// followed by a blank: "pass x" matches PASS, "PASSIVE" does not.
bool StartsWithWord(std::string_view line, std::string_view word) {
    if (line.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (UpperAscii(line[i]) != word[i])
            return false;
    }
    return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t';
}

bool IsAuthorizationHeader(std::string_view line, std::size_t& colon) {
    colon = line.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string name = LowerCaseAscii(line.substr(0, colon));
    return name == "authorization" || name == "proxy-authorization";
}

// Returns 0 for a line that does not begin with three digits.
int ReplyCode(std::string_view line) {
    if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
        !std::isdigit(static_cast<unsigned char>(line[1])) || !std::isdigit(static_cast<unsigned char>(line[2])))
        return 0;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

} // namespace

LogRedactor::LogRedactor(LogProtocol protocol, const std::vector<std::string>& secrets) : m_protocol(protocol) {
    for (const std::string& secret : secrets) {
        // An empty secret would be found at every position, and the loop in MaskSecrets would
        // never end.
        if (secret.empty())
            continue;
        m_secrets.push_back(secret);
        m_secrets.push_back(Base64Encode(secret));
    }
    // Longest first, so a secret that contains another is masked whole.
    std::sort(m_secrets.begin(), m_secrets.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

std::string LogRedactor::Redact(LogDirection direction, std::string_view line) {
    if (m_protocol == LogProtocol::Smtp) {
        if (direction == LogDirection::Sent && StartsWithWord(line, "AUTH")) {
            m_inAuthExchange = true;
            return "AUTH " + std::string(kMask);
        }
        if (m_inAuthExchange) {
            if (direction == LogDirection::Sent)
                return std::string(kMask);
            if (direction == LogDirection::Received) {
                const int code = ReplyCode(line);
                // 334 is the server's request for the next part of the login, so the exchange goes
                // on. Any other reply code ends it, whether the login succeeded or failed; a line
                // without a code changes nothing.
                if (code == 334)
                    return "334 " + std::string(kMask);
                if (code != 0)
                    m_inAuthExchange = false;
            }
        }
    }
    if (direction == LogDirection::Sent) {
        for (std::string_view command : {"PASS", "ACCT"}) {
            if (StartsWithWord(line, command))
                return std::string(command) + " " + std::string(kMask);
        }
        std::size_t colon = 0;
        if (IsAuthorizationHeader(line, colon))
            return std::string(line.substr(0, colon)) + ": " + std::string(kMask);
    }
    return MaskSecrets(std::string(line));
}

std::string LogRedactor::MaskSecrets(std::string line) const {
    for (const std::string& secret : m_secrets) {
        // The search resumes behind the inserted mask; otherwise a secret such as "*" would be
        // found in the mask again and again.
        for (std::size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + kMask.size()))
            line.replace(at, secret.size(), kMask);
    }
    return line;
}

} // namespace listora
