#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/log_redactor.h"

namespace listora {

// The protocol log of one mail or FTP session ("smtp.log", "ftp.log"): appends every command
// and reply, one line each, marked "> " sent, "< " received, "* " client notes, after masking
// credentials. The file is created readable by its owner only. Logging never fails a
// transfer: when the file cannot be written the lines are dropped.
class ProtocolLog {
public:
    // An empty path logs nothing.
    ProtocolLog(const std::string& path, LogProtocol protocol, const std::vector<std::string>& secrets);
    ~ProtocolLog();
    ProtocolLog(const ProtocolLog&) = delete;
    ProtocolLog& operator=(const ProtocolLog&) = delete;

    // `text` may hold several lines (CR LF or LF); each is logged on its own.
    void Write(LogDirection direction, std::string_view text);

private:
    int m_fd = -1;
    LogRedactor m_redactor;
};

} // namespace listora
