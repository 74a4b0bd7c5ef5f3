#pragma once

#include <string>
#include <utility>
#include <vector>

#include "exchange/curl_handle.h"

namespace listora {

class StatusSink;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // "Name: value" lines.
    std::vector<std::string> headers;
    std::string body;
};

struct HttpResponse {
    long status = 0;
    // Names in lower case, values without surrounding blanks, in the order received (the final response
    // only, not those of redirections or "100 Continue").
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that lower-case name; empty when there is none.
    std::string Header(const std::string& name) const;
};

struct HttpSettings {
    std::string user;
    std::string password;
    long timeoutSeconds = 30;
    // Empty: no log.
    std::string logPath;
};

// HTTP(S) requests with Basic authentication over one libcurl handle, so that connections are kept
// where the server allows it. Transport failures (no connection, timeout, TLS) throw TransferError;
// any HTTP status is returned for the caller to judge.
class HttpClient {
public:
    HttpClient(HttpSettings settings, StatusSink* status);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpResponse Perform(const HttpRequest& request);

private:
    HttpSettings m_settings;
    StatusSink* m_status;
    ProtocolLog m_log;
    CurlEasy m_handle;
};

} // namespace listora
