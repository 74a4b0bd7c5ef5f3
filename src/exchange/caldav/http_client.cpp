/*
 * Sends one HTTP request at a time over a libcurl handle that lives as long as the client, and
 * gathers the answer through two callbacks. Perform sets all options afresh, then libcurl calls
 * OnHeader and OnBody while the transfer runs; both fill the same response through a Reception on
 * Perform's stack. Transport failures and oversized bodies end in a TransferError, while an HTTP
 * error status is returned like any other.
 */
#include "exchange/caldav/http_client.h"

#include <cctype>

#include "core/text_toolkit.h"
#include "core/ports/status_sink.h"
#include "exchange/transfer_error.h"

namespace listora {

namespace {

// Answers larger than this are no calendar a person keeps; they end the transfer instead of the memory.
constexpr std::size_t kLargestBody = 256u * 1024u * 1024u;

// Shared by both callbacks of one transfer. The flag lets Perform tell its own size limit from
// other write failures.
struct Reception {
    HttpResponse* response;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* reception = static_cast<Reception*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit. Returning fewer bytes than
    // were delivered makes libcurl abort the transfer.
    if (reception->response->body.size() + bytes > kLargestBody) {
        reception->tooLarge = true;
        return 0;
    }
    reception->response->body.append(data, bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* reception = static_cast<Reception*>(user);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    // A status line starts the headers of a new response (after "100 Continue" or a redirection).
    if (line.starts_with("HTTP/")) {
        reception->response->headers.clear();
        return bytes;
    }
    // Splits at the first colon, so "Location: /a:b" gives "location" and "/a:b". A line without a
    // colon, such as the blank one ending the headers, is accepted and dropped.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) {
        return bytes;
    }
    std::string name = std::string(TrimmedAscii(line.substr(0, colon)));
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    reception->response->headers.emplace_back(std::move(name), TrimmedAscii(line.substr(colon + 1)));
    return bytes;
}

} // namespace

// Compares exactly and relies on OnHeader having lowered the names: asking for "ETag" finds
// nothing, "etag" does.
std::string HttpResponse::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

// m_log reads m_settings, not the moved-from parameter, so m_settings must stay declared before
// it.
HttpClient::HttpClient(HttpSettings settings, StatusSink* status)
    : m_settings(std::move(settings)), m_status(status),
      m_log(m_settings.logPath, LogProtocol::Http, {m_settings.password}), m_handle(NewCurlEasy()) {}

HttpClient::~HttpClient() = default;

HttpResponse HttpClient::Perform(const HttpRequest& request) {
    if (!request.url.starts_with("http://") && !request.url.starts_with("https://")) {
        throw TransferError("Not an http or https address: " + request.url);
    }
    CURL* h = m_handle.get();
    // Drops the options of the previous request but keeps open connections for reuse.
    curl_easy_reset(h);
    HttpResponse response;
    Reception reception{&response};
    CurlList headers;
    for (const std::string& header : request.headers) {
        AppendToList(headers, header);
    }
    // libcurl would otherwise wait for "100 Continue" before every larger body.
    AppendToList(headers, "Expect:");
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    }
    if (!request.body.empty() || request.method == "PUT") {
        // libcurl does not copy the body, so the request must outlive the transfer. An empty PUT
        // also comes here and announces a length of 0.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (!m_settings.user.empty()) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, m_settings.user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_settings.password.c_str());
    }
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, m_settings.timeoutSeconds);
    // Less than one byte per second for timeoutSeconds ends the transfer; a slow answer that keeps
    // moving has no overall limit.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, m_settings.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reception);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &reception);
    ConnectTrace(h, m_log, m_status);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode result = curl_easy_perform(h);
    // The handle outlives this local buffer, so the pointer is withdrawn before the function can
    // leave.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    // Comes before CheckCurl, which would see just the write error caused by OnBody.
    if (reception.tooLarge) {
        throw TransferError("The server's answer to " + request.method + " " + request.url + " is too large");
    }
    CheckCurl(result, errorBuffer);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

} // namespace listora
