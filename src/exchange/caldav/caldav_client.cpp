/*
 * Speaks CalDAV as pairs of request and answer: an operation builds an HTTP request, passes it
 * through Send, and turns the answer into plain structs or a TransferError. Property listings go
 * through Multistatus, which insists on status 207 and parses the body. SyncCollection and the
 * writes look at the status themselves, because there some refusals are results and not errors.
 * Member hrefs are reduced to server paths so that they can be compared and stored, and Resolve
 * turns such a path back into an address. Between calls the client holds nothing but its reference
 * to the HttpClient.
 */
#include "exchange/caldav/caldav_client.h"

#include <algorithm>
#include <set>

#include "exchange/html_escape.h"
#include "exchange/transfer_error.h"

namespace listora {

namespace {

constexpr const char* kXmlHeader = "Content-Type: application/xml; charset=utf-8";
// A multiget names at most this many members; a larger set goes in several.
constexpr std::size_t kMultigetBatch = 500;

// Sent at depth 0 for a single address and at depth 1 for a whole home, so that InfoOf can read
// both answers alike.
const char* const kDescribeBody = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:prop><d:resourcetype/><d:displayname/>
<c:supported-calendar-component-set/><d:supported-report-set/></d:prop></d:propfind>)";

const char* const kETagBody = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:"><d:prop><d:resourcetype/><d:getetag/></d:prop></d:propfind>)";

bool IsSuccess(long status) {
    return status >= 200 && status <= 299;
}

// Always throws, so callers carry on after their status check without an else branch.
[[noreturn]] void Refused(const HttpRequest& request, const HttpResponse& response) {
    switch (response.status) {
    case 401:
        throw TransferError("The server refused the user name or password (401 Unauthorized).");
    case 403:
        throw TransferError("The server does not allow " + request.method + " on " + request.url + " (403 Forbidden).");
    case 404:
        throw TransferError("There is nothing at " + request.url + " (404 Not Found).");
    default:
        throw TransferError("The server answered " + request.method + " " + request.url + " with status " +
                            std::to_string(response.status) + ".");
    }
}

std::string HrefPath(const std::string& href) {
    return href.starts_with("http://") || href.starts_with("https://") ? CalDavClient::PathOf(href) : href;
}

std::string OriginOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) {
        return {};
    }
    const auto slash = url.find('/', scheme + 3);
    return slash == std::string::npos ? url : url.substr(0, slash);
}

// Without the last slash, Resolve would cut off the collection's own segment when it places a
// relative href below it.
std::string WithSlash(std::string url) {
    if (url.empty() || url.back() != '/') {
        url += '/';
    }
    return url;
}

CalendarInfo InfoOf(const std::string& url, const DavResponse& response) {
    CalendarInfo info;
    info.url = WithSlash(url);
    info.displayName = response.displayName;
    // The parser stores report names without their namespace prefix, so the bare name is compared.
    info.syncCollection =
        std::find(response.reports.begin(), response.reports.end(), "sync-collection") != response.reports.end();
    info.todo = response.components.empty() ||
                std::find(response.components.begin(), response.components.end(), "VTODO") != response.components.end();
    return info;
}

} // namespace

std::string CalDavClient::PathOf(const std::string& url) {
    const std::string origin = OriginOf(url);
    std::string path = origin.empty() ? url : url.substr(origin.size());
    return path.empty() ? "/" : path;
}

std::string CalDavClient::Resolve(const std::string& url, const std::string& href) {
    if (href.starts_with("http://") || href.starts_with("https://")) {
        return href;
    }
    if (href.starts_with("/")) {
        return OriginOf(url) + href;
    }
    return url.substr(0, url.rfind('/') + 1) + href;
}

// Refuses 401 on behalf of every request. Other statuses are handed back, because their meaning
// depends on the operation: 412 is a result for Put and Delete but an error elsewhere.
HttpResponse CalDavClient::Send(HttpRequest request) {
    HttpResponse response = m_http.Perform(request);
    if (response.status == 401) {
        Refused(request, response);
    }
    return response;
}

DavMultistatus CalDavClient::Multistatus(const std::string& method, const std::string& url, const std::string& depth,
                                         const std::string& body) {
    HttpRequest request{method, url, {kXmlHeader, "Depth: " + depth}, body};
    const HttpResponse response = Send(request);
    // Any other status is refused, even a plain 200, since only a 207 body is a multistatus.
    if (response.status != 207) {
        Refused(request, response);
    }
    return ParseMultistatus(response.body);
}

// Depth 0 asks about the address alone. An error status throws, whereas an address that answers
// but is no calendar gives nullopt; CalendarSync::FindCalendar relies on that difference to go on
// to Discover.
std::optional<CalendarInfo> CalDavClient::Describe(const std::string& url) {
    const DavMultistatus answer = Multistatus("PROPFIND", url, "0", kDescribeBody);
    for (const DavResponse& response : answer.responses) {
        if (response.calendar) {
            return InfoOf(url, response);
        }
    }
    return std::nullopt;
}

// Each request needs the answer of the one before it: the principal, then its calendar home, then
// the home's members. Should several responses carry a principal or a home, the last one counts.
std::vector<CalendarInfo> CalDavClient::Discover(const std::string& url, std::string* home) {
    const char* const principalBody = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:"><d:prop><d:current-user-principal/></d:prop></d:propfind>)";
    const char* const homeBody = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:prop><c:calendar-home-set/></d:prop></d:propfind>)";
    std::string principal;
    for (const DavResponse& response : Multistatus("PROPFIND", url, "0", principalBody).responses) {
        if (!response.principal.empty()) {
            principal = response.principal;
        }
    }
    if (principal.empty()) {
        throw TransferError("The server at " + url + " names no current-user-principal: is it a CalDAV server?");
    }
    const std::string principalUrl = Resolve(url, principal);
    std::string homeHref;
    for (const DavResponse& response : Multistatus("PROPFIND", principalUrl, "0", homeBody).responses) {
        if (!response.calendarHome.empty()) {
            homeHref = response.calendarHome;
        }
    }
    if (homeHref.empty()) {
        throw TransferError("The server names no calendar-home-set for " + principalUrl + ".");
    }
    const std::string homeUrl = WithSlash(Resolve(url, homeHref));
    // Set before the members are listed and also when no calendar turns up, so that the caller can
    // pass it to MakeCalendar.
    if (home != nullptr) {
        *home = homeUrl;
    }
    std::vector<CalendarInfo> calendars;
    for (const DavResponse& response : Multistatus("PROPFIND", homeUrl, "1", kDescribeBody).responses) {
        // A depth 1 answer covers the home itself as well as its direct members, and some of those
        // may be ordinary folders.
        if (!response.calendar) {
            continue;
        }
        CalendarInfo info = InfoOf(Resolve(homeUrl, response.href), response);
        if (info.todo) {
            calendars.push_back(std::move(info));
        }
    }
    return calendars;
}

std::string CalDavClient::MakeCalendar(const std::string& homeUrl, const std::string& segment,
                                       const std::string& displayName) {
    // The segment enters the address as it stands, so the caller must pass one that is fit for a
    // URL path. The display name is XML content instead and is escaped below.
    const std::string url = WithSlash(homeUrl) + segment + "/";
    HttpRequest request{"MKCALENDAR",
                        url,
                        {kXmlHeader},
                        R"(<?xml version="1.0" encoding="utf-8"?>
<c:mkcalendar xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:set><d:prop><d:displayname>)" +
                            EscapeHtmlText(displayName) +
                            R"(</d:displayname><c:supported-calendar-component-set><c:comp name="VTODO"/>
</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>)"};
    const HttpResponse response = Send(request);
    if (!IsSuccess(response.status)) {
        Refused(request, response);
    }
    return url;
}

SyncReport CalDavClient::SyncCollection(const std::string& calendarUrl, const std::string& token) {
    HttpRequest request{"REPORT",
                        calendarUrl,
                        {kXmlHeader},
                        R"(<?xml version="1.0" encoding="utf-8"?>
<d:sync-collection xmlns:d="DAV:"><d:sync-token>)" +
                            EscapeHtmlText(token) +
                            R"(</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>
</d:sync-collection>)"};
    const HttpResponse response = Send(request);
    // Only a token that was sent can be at fault, so a call with an empty token never ends in
    // SyncTokenInvalid. The body must name the condition as well, because servers use the same
    // statuses for other refusals.
    if (!token.empty() && (response.status == 403 || response.status == 409 || response.status == 400) &&
        response.body.find("valid-sync-token") != std::string::npos) {
        throw SyncTokenInvalid("The server no longer knows the last sync token.");
    }
    if (response.status != 207) {
        Refused(request, response);
    }
    const DavMultistatus answer = ParseMultistatus(response.body);
    // The token is what the next call sends to get only the differences, so an answer without one
    // is of no use as a starting point.
    if (answer.syncToken.empty()) {
        throw TransferError("The server's sync-collection answer carries no sync token.");
    }
    SyncReport report;
    report.token = answer.syncToken;
    const std::string collection = PathOf(calendarUrl);
    for (const DavResponse& member : answer.responses) {
        std::string href = HrefPath(member.href);
        if (href == collection) {
            continue;
        }
        // A 404 on the response itself marks a member deleted since the token. Status 0 means that
        // the response had no status of its own, only propstats; if such a member also lacks an
        // ETag, its change could not be recorded.
        if (member.status == 404) {
            report.removed.push_back(std::move(href));
        } else if (!member.etag.empty()) {
            report.changed.push_back({std::move(href), member.etag, {}});
        } else if (member.status == 0 || IsSuccess(member.status)) {
            throw TransferError("The server reports a change of " + href + " without its ETag.");
        }
    }
    return report;
}

std::vector<CalendarResource> CalDavClient::ListETags(const std::string& calendarUrl) {
    std::vector<CalendarResource> members;
    const std::string collection = PathOf(calendarUrl);
    for (const DavResponse& member : Multistatus("PROPFIND", calendarUrl, "1", kETagBody).responses) {
        std::string href = HrefPath(member.href);
        // Depth 1 lists the calendar itself too, and a nested collection is no calendar object.
        if (href == collection || member.collection) {
            continue;
        }
        // CalendarSync finds changes by comparing ETags, so a member without one could not be
        // judged.
        if (member.etag.empty()) {
            throw TransferError("The server lists " + href + " without its ETag.");
        }
        members.push_back({std::move(href), member.etag, {}});
    }
    return members;
}

std::vector<CalendarResource> CalDavClient::Multiget(const std::string& calendarUrl,
                                                     const std::vector<std::string>& hrefs,
                                                     std::vector<std::string>& gone) {
    std::vector<CalendarResource> members;
    // 1200 hrefs go out as three requests of 500, 500 and 200. The results of all batches gather
    // in members and gone; gone is appended to, not cleared first.
    for (std::size_t start = 0; start < hrefs.size(); start += kMultigetBatch) {
        std::string body = R"(<?xml version="1.0" encoding="utf-8"?>
<c:calendar-multiget xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:prop><d:getetag/><c:calendar-data/>
</d:prop>)";
        const std::size_t end = std::min(hrefs.size(), start + kMultigetBatch);
        for (std::size_t i = start; i < end; ++i) {
            body += "<d:href>" + EscapeHtmlText(hrefs[i]) + "</d:href>";
        }
        body += "</c:calendar-multiget>";
        // Filled anew for each batch with paths in the form HrefPath gives. The hrefs passed in
        // must be spelled the same way, or the check below reports them as left out.
        std::set<std::string> answered;
        for (const DavResponse& member : Multistatus("REPORT", calendarUrl, "1", body).responses) {
            std::string href = HrefPath(member.href);
            answered.insert(href);
            if (member.status == 404) {
                gone.push_back(std::move(href));
                continue;
            }
            if (member.etag.empty() || member.calendarData.empty()) {
                throw TransferError("The server sends " + href + " without its ETag or data.");
            }
            members.push_back({std::move(href), member.etag, member.calendarData});
        }
        // A member left out would be taken for neither changed nor gone, and its change lost.
        for (std::size_t i = start; i < end; ++i) {
            if (answered.count(hrefs[i]) == 0) {
                throw TransferError("The server's answer to calendar-multiget leaves out " + hrefs[i] + ".");
            }
        }
    }
    return members;
}

std::string CalDavClient::ETag(const std::string& url) {
    for (const DavResponse& member : Multistatus("PROPFIND", url, "0", kETagBody).responses) {
        if (!member.etag.empty()) {
            return member.etag;
        }
    }
    return {};
}

// The precondition makes the server decide: "If-None-Match: *" refuses when anything already
// exists at url, and If-Match refuses when the object is no longer the one with this ETag. Both
// come back as 412 and become Changed, with nothing written.
WriteResult CalDavClient::Put(const std::string& url, const std::string& data, const std::string& etag) {
    HttpRequest request{"PUT",
                        url,
                        {"Content-Type: text/calendar; charset=utf-8",
                         etag.empty() ? std::string("If-None-Match: *") : "If-Match: " + etag},
                        data};
    const HttpResponse response = Send(request);
    if (response.status == 412) {
        return {WriteOutcome::Changed, {}};
    }
    if (!IsSuccess(response.status)) {
        Refused(request, response);
    }
    return {WriteOutcome::Done, response.Header("etag")};
}

WriteResult CalDavClient::Delete(const std::string& url, const std::string& etag) {
    HttpRequest request{"DELETE", url, {}, {}};
    if (!etag.empty()) {
        request.headers.push_back("If-Match: " + etag);
    }
    const HttpResponse response = Send(request);
    if (response.status == 412) {
        return {WriteOutcome::Changed, {}};
    }
    // An object that is already missing is what the caller wanted, so this is an outcome of its
    // own and not an error.
    if (response.status == 404 || response.status == 410) {
        return {WriteOutcome::Gone, {}};
    }
    if (!IsSuccess(response.status)) {
        Refused(request, response);
    }
    return {WriteOutcome::Done, {}};
}

} // namespace listora
