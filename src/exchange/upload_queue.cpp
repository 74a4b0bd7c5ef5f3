/*
 * Keeps the files in upload order, hands the whole list to UploadFileBatch and drops from the
 * front as many entries as were completed. A file that failed thus heads the queue on the next
 * run.
 */
#include "exchange/upload_queue.h"

#include <algorithm>
#include <cstddef>

#include "core/ports/prompter.h"
#include "core/ports/status_sink.h"
#include "exchange/transfer_batch.h"

namespace listora {

UploadQueue::UploadQueue(Prompter& prompter, StatusSink* status) : m_prompter(prompter), m_status(status) {}

void UploadQueue::QueueUpload(const std::string& localFile, const std::string& remoteFile) {
    m_queue.push_back(TFTPFileInfo{localFile, remoteFile});
}

void UploadQueue::UploadQueuedFiles() {
    // The flag turns away a call made while an upload is running, which would send the same
    // entries twice.
    if (m_queue.empty() || m_uploading)
        return;
    struct UploadingFlag {
        bool& flag;
        explicit UploadingFlag(bool& f) : flag(f) { flag = true; }
        // Clears the flag on every way out of the function, exceptions included.
        ~UploadingFlag() { flag = false; }
    } uploading(m_uploading);
    auto report = [this](const std::string& text) {
        if (m_status != nullptr)
            m_status->Status(text);
    };
    report("FTP: Putting data to ftp...");
    const BatchOutcome outcome = UploadFileBatch(m_settings, m_queue, m_status);
    // Done before the error is shown, so the queue is already up to date while the message is
    // open.
    RemoveUploaded(outcome.done);
    report("");
    if (!outcome.error.empty()) {
        m_prompter.ShowError(outcome.error);
    }
}

void UploadQueue::RemoveUploaded(std::size_t count) {
    // Erasing past the end is undefined, hence the limit: a count of 5 with 3 entries empties the
    // queue.
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(std::min(count, m_queue.size())));
}

} // namespace listora
