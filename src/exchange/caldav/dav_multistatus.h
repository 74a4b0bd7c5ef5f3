#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listora {

// One <response> of a WebDAV multistatus, with the properties this client asks for that the server
// reported found (a propstat of status 2xx).
struct DavResponse {
    // As the server wrote it: a path, or a whole address.
    std::string href;
    // The response's own status (a member removed since a sync token says 404 there); 0 when it has
    // none, as when its properties carry their statuses.
    long status = 0;
    std::string etag;
    std::string calendarData;
    std::string displayName;
    bool collection = false;
    bool calendar = false;
    // supported-calendar-component-set: "VTODO", "VEVENT", ...
    std::vector<std::string> components;
    // supported-report-set: "sync-collection", "calendar-multiget", ...
    std::vector<std::string> reports;
    // current-user-principal and calendar-home-set.
    std::string principal;
    std::string calendarHome;
};

struct DavMultistatus {
    std::vector<DavResponse> responses;
    // The multistatus' own sync-token (a sync-collection report); empty otherwise.
    std::string syncToken;
};

// Reads a 207 answer's body. Names are matched by namespace (DAV: and CalDAV), whatever prefixes the
// server chose. Throws TransferError for anything that is not a well-formed multistatus.
DavMultistatus ParseMultistatus(std::string_view body);

// "HTTP/1.1 404 Not Found" → 404; 0 when the text is no status line.
long StatusLineCode(std::string_view line);

} // namespace listora
