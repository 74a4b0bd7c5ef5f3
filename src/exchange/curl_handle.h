#pragma once

#include <memory>
#include <string>

#include <curl/curl.h>

#include "exchange/protocol_log.h"

namespace listora {

class StatusSink;

// Owners for libcurl's handles, and the callbacks the mail and FTP clients share.
struct CurlEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct CurlMimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;
using CurlMime = std::unique_ptr<curl_mime, CurlMimeDeleter>;

// A new easy handle (libcurl initialised once per process); throws TransferError when libcurl
// cannot give one.
CurlEasy NewCurlEasy();

// Appends to the list; throws TransferError when out of memory.
void AppendToList(CurlList& list, const std::string& line);

// Sends libcurl's protocol trace to the log and its progress calls to the status sink's
// KeepAlive. Both must outlive the handle's transfers.
void ConnectTrace(CURL* handle, ProtocolLog& log, StatusSink* status);

// Throws TransferError with libcurl's detailed message (else its generic one) for any code but
// CURLE_OK.
void CheckCurl(CURLcode code, const char* errorBuffer);

} // namespace listora
