#pragma once

#include <string>

namespace listora {

// Where the mail and FTP clients report progress: the user interface shows the texts in its
// status bar ("SMTP: …", "FTP: …"; an empty text clears it) and processes pending events in
// KeepAlive, which the clients call often while a transfer blocks the user-interface thread.
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void Status(const std::string& text) = 0;
    virtual void KeepAlive() {}
};

} // namespace listora
