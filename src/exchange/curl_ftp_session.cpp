/*
 * Uploads files over FTP by setting up one libcurl easy handle afresh for each operation. Connect
 * creates the handle and must come first; ChangeDir and Put then call Prepare for the common
 * options, add their own, and run the transfer through Perform, which turns a libcurl error into
 * an exception. The remote folder is kept in m_folder and written into each URL, so Put stores
 * into whatever ChangeDir set last.
 */
#include "exchange/curl_ftp_session.h"

#include <cstdio>
#include <memory>

#include "core/ports/status_sink.h"
#include "exchange/transfer_error.h"

namespace listora {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string HostForUrl(const std::string& host) {
    // An IPv6 address needs brackets, or its colons would run into the port: ::1 becomes [::1].
    // Finding a colon also proves the host is not empty before front() is called.
    if (host.find(':') != std::string::npos && host.front() != '[')
        return "[" + host + "]";
    return host;
}

std::string Escape(CURL* handle, const std::string& text) {
    char* escaped = curl_easy_escape(handle, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr)
        throw TransferError("Out of memory");
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

// Text mode travels with CR LF line ends whatever the local file uses; libcurl sends the bytes
// as they come.
struct TextReader {
    std::FILE* file;
    char previous = 0;
    bool pendingNewline = false;
};

size_t ReadAsText(char* buffer, size_t size, size_t count, void* user) {
    auto* reader = static_cast<TextReader*>(user);
    const size_t capacity = size * count;
    size_t filled = 0;
    while (filled < capacity) {
        if (reader->pendingNewline) {
            buffer[filled++] = '\n';
            reader->pendingNewline = false;
            reader->previous = '\n';
            continue;
        }
        const int c = std::fgetc(reader->file);
        // At the end of the file the bytes gathered so far go out first; the next call finds the
        // end again and returns 0, which tells libcurl that the upload is complete. A read error
        // aborts the transfer instead.
        if (c == EOF)
            return std::ferror(reader->file) ? CURL_READFUNC_ABORT : filled;
        // A bare LF becomes CR now and LF on the next turn, which may fall in the next callback
        // when the buffer is full; hence the flag in the reader. An LF after a CR passes
        // unchanged, so a\nb is sent as a\r\nb and a\r\nb stays as it is.
        if (c == '\n' && reader->previous != '\r') {
            buffer[filled++] = '\r';
            reader->pendingNewline = true;
            continue;
        }
        buffer[filled++] = static_cast<char>(c);
        reader->previous = static_cast<char>(c);
    }
    return filled;
}

void RejectControlCharacters(const std::string& text, const char* what) {
    // The unsigned type keeps UTF-8 bytes above 0x7F from comparing as negative and being
    // rejected. CR and LF must not get through because they end an FTP command line.
    for (unsigned char c : text) {
        if (c < 0x20)
            throw TransferError(std::string("Invalid character in the ") + what);
    }
}

} // namespace

CurlFtpSession::CurlFtpSession(const FtpSettings& settings, StatusSink* status)
    : m_settings(settings), m_status(status),
      m_log(settings.logPath, LogProtocol::Ftp, {settings.password, settings.proxy.password}) {}

CurlFtpSession::~CurlFtpSession() {
    // Releases the handle while m_log, which ConnectTrace attached to it, still exists.
    Disconnect();
}

std::string CurlFtpSession::Url(const std::string& fileName) const {
    // One CWD with the folder as given: "/pub" stays absolute, "pub" is relative to the log-on
    // folder.
    std::string url = "ftp://" + HostForUrl(m_settings.host) + ":" + std::to_string(m_settings.port) + "/";
    std::string folder = m_folder;
    // Trailing slashes go, but a lone "/" stays, so that the root folder remains distinct from no
    // folder.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (!folder.empty()) {
        std::size_t start = 0;
        while (true) {
            const auto slash = folder.find('/', start);
            url += Escape(m_handle.get(), folder.substr(start, slash - start));
            if (slash == std::string::npos)
                break;
            url += '/';
            start = slash + 1;
        }
        if (url.back() != '/')
            url += '/';
    }
    return url + Escape(m_handle.get(), fileName);
}

void CurlFtpSession::Prepare() {
    CURL* h = m_handle.get();
    // Clears the options of the previous operation, such as NOBODY or the upload callback, but
    // keeps the open connection. Callers must therefore set their own options after Prepare.
    curl_easy_reset(h);
    if (!m_settings.user.empty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, m_settings.user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_settings.password.c_str());
    }
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, m_settings.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_FTP_RESPONSE_TIMEOUT, m_settings.timeoutSeconds);
    // Together with the next option, gives up on a transfer that stays below one byte per second
    // for the whole timeout; a long upload that keeps moving is not cut off.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, m_settings.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    if (m_settings.proxy.type == static_cast<int>(FtpProxyLogin::HttpProxy)) {
        const std::string proxy =
            "http://" + HostForUrl(m_settings.proxy.host) + ":" + std::to_string(m_settings.proxy.port);
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!m_settings.proxy.user.empty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, m_settings.proxy.user.c_str());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, m_settings.proxy.password.c_str());
        }
    } else {
        // No proxy from the environment either: the settings decide the route.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    }
    ConnectTrace(h, m_log, m_status);
}

void CurlFtpSession::Perform(char* errorBuffer) {
    curl_easy_setopt(m_handle.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode result = curl_easy_perform(m_handle.get());
    // The buffer is a local of the caller, while the handle lives on and must not keep a pointer
    // to it.
    curl_easy_setopt(m_handle.get(), CURLOPT_ERRORBUFFER, nullptr);
    CheckCurl(result, errorBuffer);
}

void CurlFtpSession::Connect() {
    if (m_settings.host.empty())
        throw TransferError("No FTP server is set");
    m_handle = NewCurlEasy();
    m_folder.clear();
    if (m_status != nullptr)
        m_status->Status("FTP: Connecting to " + m_settings.host + ".");
    Prepare();
    const std::string url = Url("");
    curl_easy_setopt(m_handle.get(), CURLOPT_URL, url.c_str());
    // Without a body libcurl logs on and enters the folder but fetches no listing, so a wrong
    // password or folder shows up here and not at the first upload.
    curl_easy_setopt(m_handle.get(), CURLOPT_NOBODY, 1L);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Perform(errorBuffer);
}

void CurlFtpSession::ChangeDir(const std::string& folder) {
    RejectControlCharacters(folder, "remote folder");
    // Replaces the earlier folder and does not add to it: "a" followed by "b" means "b" under the
    // log-on folder, not "a/b".
    m_folder = folder;
    Prepare();
    const std::string url = Url("");
    curl_easy_setopt(m_handle.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_handle.get(), CURLOPT_NOBODY, 1L);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Perform(errorBuffer);
}

void CurlFtpSession::Put(const std::string& localFile, const std::string& remoteName) {
    RejectControlCharacters(remoteName, "remote file name");
    if (remoteName.empty() || remoteName.find('/') != std::string::npos)
        throw TransferError("Invalid remote file name \"" + remoteName + "\"");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(localFile.c_str(), "rb"));
    if (!file)
        throw TransferError("Cannot open the file " + localFile);
    if (m_status != nullptr)
        m_status->Status("FTP: Uploading " + remoteName + ".");
    Prepare();
    const std::string url = Url(remoteName);
    CURL* h = m_handle.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 1L);
    // libcurl reads through this local during Perform; the pointer left in the handle is dropped
    // by the next Prepare.
    TextReader reader{file.get()};
    curl_easy_setopt(h, CURLOPT_READFUNCTION, ReadAsText);
    curl_easy_setopt(h, CURLOPT_READDATA, &reader);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Perform(errorBuffer);
}

void CurlFtpSession::Disconnect() noexcept {
    if (!m_handle)
        return;
    if (m_status != nullptr)
        m_status->Status("FTP: Disconnecting.");
    m_handle.reset();
}

} // namespace listora
