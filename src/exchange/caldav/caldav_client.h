#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/caldav/dav_multistatus.h"
#include "exchange/caldav/http_client.h"
#include "exchange/transfer_error.h"

namespace listora {

struct CalendarInfo {
    // The collection's whole address, ending in "/".
    std::string url;
    std::string displayName;
    // The server offers the sync-collection report (RFC 6578) on it.
    bool syncCollection = false;
    // It may hold VTODO objects (a calendar that names no components takes every kind).
    bool todo = false;
};

// A member of a calendar collection; href is the server's path of it.
struct CalendarResource {
    std::string href;
    std::string etag;
    // Empty when only the ETag was asked for.
    std::string data;
};

struct SyncReport {
    std::vector<CalendarResource> changed;
    std::vector<std::string> removed;
    std::string token;
};

enum class WriteOutcome {
    Done,
    // The server's object is not the one the precondition named (412): it changed, or appeared, meanwhile.
    Changed,
    // DELETE of an object that is no longer there.
    Gone,
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Done;
    // The new ETag when the server gave one.
    std::string etag;
};

// A sync token the server no longer knows (RFC 6578 DAV:valid-sync-token): start over without one.
class SyncTokenInvalid : public TransferError {
public:
    using TransferError::TransferError;
};

// CalDAV (RFC 4791) over HTTP: finding the user's calendars, creating one, listing and fetching its
// members and writing them back under ETag preconditions. Every unexpected status and every answer
// that cannot be read throws TransferError with a message for the user.
class CalDavClient {
public:
    explicit CalDavClient(HttpClient& http) : m_http(http) {}

    // From any address on the server: current-user-principal, its calendar-home-set, then the
    // calendars in that home that take VTODO. Also gives the home's address in home.
    std::vector<CalendarInfo> Discover(const std::string& url, std::string* home = nullptr);
    // What a collection address is; nothing when it is no calendar.
    std::optional<CalendarInfo> Describe(const std::string& url);
    // MKCALENDAR of a VTODO calendar named displayName in the home; returns its address.
    std::string MakeCalendar(const std::string& homeUrl, const std::string& segment, const std::string& displayName);

    // Changes since token (empty: every member). Throws SyncTokenInvalid when the server refuses it.
    SyncReport SyncCollection(const std::string& calendarUrl, const std::string& token);
    // Every member's href and ETag (PROPFIND, Depth 1).
    std::vector<CalendarResource> ListETags(const std::string& calendarUrl);
    // The members' data and ETags (calendar-multiget). Members the server says are gone (404) are left
    // out and named in gone; a member it says nothing about is an error.
    std::vector<CalendarResource> Multiget(const std::string& calendarUrl, const std::vector<std::string>& hrefs,
                                           std::vector<std::string>& gone);

    // The present ETag of one member; empty when the server gives none.
    std::string ETag(const std::string& url);
    // PUT of the object at url with If-Match: etag, or with If-None-Match: * when etag is empty (create only).
    WriteResult Put(const std::string& url, const std::string& data, const std::string& etag);
    // DELETE with If-Match: etag (unconditional when empty).
    WriteResult Delete(const std::string& url, const std::string& etag);

    // The whole address of an href of the same server as url.
    static std::string Resolve(const std::string& url, const std::string& href);
    // The path part of an address ("/alice/tasks/").
    static std::string PathOf(const std::string& url);

private:
    DavMultistatus Multistatus(const std::string& method, const std::string& url, const std::string& depth,
                               const std::string& body);
    HttpResponse Send(HttpRequest request);

    HttpClient& m_http;
};

} // namespace listora
