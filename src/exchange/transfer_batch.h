#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "exchange/ftp_file_info.h"
#include "exchange/ftp_settings.h"
#include "exchange/mail_message.h"
#include "exchange/smtp_settings.h"

namespace listora {

class StatusSink;

// How far a batch of messages or files got. Items are done in order, so the first `done` of them are
// through and the rest were never completed.
struct BatchOutcome {
    std::size_t done = 0;
    // The user asked to stop (StatusSink::StopRequested); no error is reported then.
    bool stopped = false;
    // The client's message when an item failed; empty otherwise.
    std::string error;
};

// Sends the messages in the given order over one SMTP session, removing each one's attachment once the
// server has taken it. Ends at the first failure, or before the next message when a stop is requested.
// Blocks: meant for a worker thread, reporting to status (may be null).
BatchOutcome SendMailBatch(const SmtpSettings& settings, const std::vector<MailMessage>& messages, StatusSink* status);

// Logs on, changes to the remote folder and stores the files in order, deleting each local file once it
// is on the server. Ends as SendMailBatch does.
BatchOutcome UploadFileBatch(const FtpSettings& settings, const TFTPFileInfoList& files, StatusSink* status);

} // namespace listora
