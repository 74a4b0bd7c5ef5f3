#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listora {

enum class LogDirection { Sent, Received, Info };
enum class LogProtocol { Smtp, Ftp, Http };

// Keeps credentials out of the protocol logs. Works line by line and remembers an SMTP AUTH
// exchange in progress, so every line of it (which carries the user name and password in
// base64) is masked, not only the AUTH command itself. The known secrets are also masked
// wherever else they appear, as given and in base64.
class LogRedactor {
public:
    LogRedactor(LogProtocol protocol, const std::vector<std::string>& secrets);

    std::string Redact(LogDirection direction, std::string_view line);

    static constexpr std::string_view kMask = "****";

private:
    std::string MaskSecrets(std::string line) const;

    LogProtocol m_protocol;
    std::vector<std::string> m_secrets;
    bool m_inAuthExchange = false;
};

} // namespace listora
