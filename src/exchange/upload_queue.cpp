#include "exchange/upload_queue.h"

#include <filesystem>

#include "core/ports/prompter.h"
#include "exchange/ftp_session.h"
#include "core/ports/status_sink.h"

namespace listora {

UploadQueue::UploadQueue(Prompter& prompter, StatusSink* status) : m_prompter(prompter), m_status(status) {}

void UploadQueue::QueueUpload(const std::string& localFile, const std::string& remoteFile) {
    m_queue.push_back(TFTPFileInfo{localFile, remoteFile});
}

void UploadQueue::UploadQueuedFiles() {
    if (m_queue.empty() || m_uploading)
        return;
    struct UploadingFlag {
        bool& flag;
        explicit UploadingFlag(bool& f) : flag(f) { flag = true; }
        ~UploadingFlag() { flag = false; }
    } uploading(m_uploading);
    auto report = [this](const std::string& text) {
        if (m_status != nullptr)
            m_status->Status(text);
    };
    report("FTP: Putting data to ftp...");
    std::unique_ptr<FtpSession> session;
    try {
        session = OpenFtpSession(m_settings, m_status);
        session->Connect();
        if (!m_settings.outdir.empty())
            session->ChangeDir(m_settings.outdir);
        while (!m_queue.empty()) {
            const TFTPFileInfo& entry = m_queue.front();
            session->Put(entry.LocalFile, entry.RemoteFile);
            std::error_code ignored;
            std::filesystem::remove(entry.LocalFile, ignored);
            m_queue.erase(m_queue.begin());
        }
        session->Disconnect();
    } catch (const std::exception& error) {
        if (session)
            session->Disconnect();
        report("");
        m_prompter.ShowError(error.what());
    }
    report("");
}

} // namespace listora
