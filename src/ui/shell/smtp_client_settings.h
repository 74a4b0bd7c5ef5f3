#pragma once

#include "exchange/smtp_settings.h"

#include <filesystem>

class TTMApplicationPropManager;

namespace listora {

// The mail client's settings as the user's SMTP options give them, logging to logPath.
SmtpSettings SmtpClientSettings(const TTMApplicationPropManager& options, const std::filesystem::path& logPath);

} // namespace listora
