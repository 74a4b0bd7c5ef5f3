/*
 * Runs mails or uploads one after another over a single session and reports how far it got.
 * RunBatch holds the loop, the stop check and the error handling; SendMailBatch and
 * UploadFileBatch give it one function for an item and one to close the session. The session is
 * opened inside the first item, so an empty or already stopped batch opens none, and a failed
 * log-on is reported like a failed transfer.
 */
#include "exchange/transfer_batch.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include "core/ports/status_sink.h"
#include "exchange/ftp_session.h"
#include "exchange/smtp_sender.h"

namespace listora {

namespace {

bool StopRequested(const StatusSink* status) {
    return status != nullptr && status->StopRequested();
}

void RemoveFile(const std::string& path) {
    if (path.empty()) {
        return;
    }
    // With an error code the removal does not throw. A file that cannot be deleted must not turn
    // an item already transferred into a failed one.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Runs `item` for 0..count-1 until one throws or a stop is requested; `close` ends the session either way.
BatchOutcome RunBatch(std::size_t count, const StatusSink* status, const std::function<void(std::size_t)>& item,
                      const std::function<void()>& close) {
    BatchOutcome outcome;
    try {
        // The count goes up only after an item returns: if the second of five throws, `done` is 1,
        // and it is also the index of the item that failed.
        for (; outcome.done < count; ++outcome.done) {
            if (StopRequested(status)) {
                outcome.stopped = true;
                break;
            }
            item(outcome.done);
        }
    } catch (const std::exception& error) {
        // A transfer given up at the user's request fails inside the client; that is no error to show.
        outcome.stopped = StopRequested(status);
        if (!outcome.stopped) {
            outcome.error = error.what();
        }
    }
    // Reached after success, a stop or a caught error alike, so the close functions must cope with
    // a session that was never opened.
    close();
    return outcome;
}

} // namespace

BatchOutcome SendMailBatch(const SmtpSettings& settings, const std::vector<MailMessage>& messages, StatusSink* status) {
    std::optional<SmtpSender> sender;
    return RunBatch(
        messages.size(), status,
        [&](std::size_t index) {
            if (!sender) {
                sender.emplace(settings, status);
            }
            // The attachment is removed only after Send returns; if it throws, the file stays for
            // another try.
            sender->Send(messages[index]);
            RemoveFile(messages[index].attachment);
        },
        [&] {
            if (sender) {
                sender->Disconnect();
            }
        });
}

BatchOutcome UploadFileBatch(const FtpSettings& settings, const TFTPFileInfoList& files, StatusSink* status) {
    std::unique_ptr<FtpSession> session;
    bool loggedOn = false;
    return RunBatch(
        files.size(), status,
        [&](std::size_t index) {
            // Set only after the folder change, so no file is stored before log-on and folder are
            // settled. An empty folder setting leaves the session where the log-on put it.
            if (!loggedOn) {
                session = OpenFtpSession(settings, status);
                session->Connect();
                if (!settings.outdir.empty()) {
                    session->ChangeDir(settings.outdir);
                }
                loggedOn = true;
            }
            session->Put(files[index].LocalFile, files[index].RemoteFile);
            RemoveFile(files[index].LocalFile);
        },
        [&] {
            // Tests the session, not the flag, so a session whose log-on failed half-way is
            // disconnected too.
            if (session) {
                session->Disconnect();
            }
        });
}

} // namespace listora
