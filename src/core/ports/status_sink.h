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
    // True once the user has asked the transfer to stop: the clients give up the exchange under way
    // and a batch of messages or files ends before its next item. Asked from the transfer's thread.
    virtual bool StopRequested() const { return false; }
};

} // namespace listora
