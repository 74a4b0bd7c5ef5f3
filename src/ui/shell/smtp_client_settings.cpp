#include "ui/shell/smtp_client_settings.h"

#include "app/application_prop_manager.h"

namespace listora {

SmtpSettings SmtpClientSettings(const TTMApplicationPropManager& options, const std::filesystem::path& logPath) {
    SmtpSettings settings;
    settings.host = options.SmtpHost();
    settings.port = options.SmtpPort();
    settings.authType = options.SmtpAuthType();
    settings.user = options.SmtpUser();
    settings.password = options.SmtpPassword();
    settings.senderName = options.SmtpSenderName();
    settings.senderEMail = options.SmtpSenderEMail();
    settings.logPath = logPath.string();
    return settings;
}

} // namespace listora
