#pragma once

#include <cstddef>
#include <string>

#include "exchange/ftp_file_info.h"
#include "exchange/ftp_settings.h"

namespace listora {

class Prompter;
class StatusSink;

// Files waiting to be published on the FTP server, and their upload over one session.
class UploadQueue {
public:
    UploadQueue(Prompter& prompter, StatusSink* status);

    void Configure(const FtpSettings& settings) { m_settings = settings; }
    const FtpSettings& Settings() const { return m_settings; }

    void QueueUpload(const std::string& localFile, const std::string& remoteFile);
    // Logs on, changes to the remote folder and stores every queued file in order, deleting each
    // local file once it is on the server. Each entry leaves the queue as soon as it is
    // uploaded, so after a failure only the files still to do stay queued for the next run;
    // the failure is shown to the user with the client's message.
    void UploadQueuedFiles();

    // Drops the first `count` entries, whose files are on the server (a transfer run elsewhere).
    void RemoveUploaded(std::size_t count);

    const TFTPFileInfoList& Entries() const { return m_queue; }

private:
    Prompter& m_prompter;
    StatusSink* m_status;
    FtpSettings m_settings;
    TFTPFileInfoList m_queue;
    bool m_uploading = false;
};

} // namespace listora
