/*
 * Creates libcurl handles and ties them to the program's log, status sink and exceptions.
 * ConnectTrace installs the two callbacks, which get the log and the sink back as untyped
 * pointers, and CheckCurl turns a failed result code into a TransferError.
 */
#include "exchange/curl_handle.h"

#include <mutex>

#include "core/ports/status_sink.h"
#include "exchange/transfer_error.h"

namespace listora {

namespace {

int OnTrace(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* log = static_cast<ProtocolLog*>(user);
    // libcurl does not end this data with a null character, so the size has to go along.
    const std::string_view text(data, size);
    switch (type) {
    case CURLINFO_TEXT:
        log->Write(LogDirection::Info, text);
        break;
    case CURLINFO_HEADER_OUT:
        log->Write(LogDirection::Sent, text);
        break;
    case CURLINFO_HEADER_IN:
        log->Write(LogDirection::Received, text);
        break;
    default:
        // Message and file contents stay out of the log.
        break;
    }
    return 0;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* status = static_cast<StatusSink*>(user);
    if (status == nullptr) {
        return 0;
    }
    status->KeepAlive();
    // Non-zero makes libcurl abandon the transfer.
    return status->StopRequested() ? 1 : 0;
}

} // namespace

CurlEasy NewCurlEasy() {
    static std::once_flag once;
    // Kept in a static because initialisation runs once: after a failure, later callers have to
    // see the same error.
    static CURLcode initResult = CURLE_OK;
    std::call_once(once, [] { initResult = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (initResult != CURLE_OK)
        throw TransferError(curl_easy_strerror(initResult));
    CurlEasy handle(curl_easy_init());
    if (!handle)
        throw TransferError("Cannot start the network client");
    return handle;
}

void AppendToList(CurlList& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr)
        throw TransferError("Out of memory");
    // For a list that is not empty, grown is the old head again, so reset without release would
    // free the list just extended. When appending fails, the throw above leaves the old list owned
    // and intact.
    static_cast<void>(list.release());
    list.reset(grown);
}

void ConnectTrace(CURL* handle, ProtocolLog& log, StatusSink* status) {
    curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, OnTrace);
    curl_easy_setopt(handle, CURLOPT_DEBUGDATA, &log);
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, status);
    // Progress calls are off by default; without this OnProgress would not run and a stop request
    // would go unnoticed.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
}

void CheckCurl(CURLcode code, const char* errorBuffer) {
    if (code == CURLE_OK)
        return;
    if (errorBuffer != nullptr && errorBuffer[0] != '\0')
        throw TransferError(errorBuffer);
    throw TransferError(curl_easy_strerror(code));
}

} // namespace listora
