/*
 * Finds the task calendars of an account on a CalDAV server and can add a new one. Both entry
 * points build an HttpClient and a CalDavClient for the one call, run Discover and pass its result
 * through Choices, which drops calendars not marked for tasks. No state is kept between calls, and
 * exceptions go through to the caller.
 */
#include "ui/dialogs/calendar_discovery.h"

#include "exchange/caldav/caldav_client.h"
#include "exchange/caldav/http_client.h"

#include <algorithm>
#include <cctype>

namespace listora {

namespace {

// Finding calendars is something the user waits for: a server that does not answer soon is reported.
constexpr long kDiscoveryTimeoutSeconds = 20;

HttpSettings HttpFor(const ServerAccount& account) {
    HttpSettings http;
    http.user = account.user;
    http.password = account.password;
    http.timeoutSeconds = kDiscoveryTimeoutSeconds;
    return http;
}

std::vector<CalendarChoice> Choices(const std::vector<CalendarInfo>& calendars) {
    std::vector<CalendarChoice> choices;
    for (const CalendarInfo& calendar : calendars) {
        if (calendar.todo) {
            choices.push_back({calendar.url, calendar.displayName});
        }
    }
    return choices;
}

// The new collection's last path segment: the name's letters and digits, kept apart from the
// addresses already taken.
std::string FreeSegment(const std::string& displayName, const std::string& home,
                        const std::vector<CalendarInfo>& taken) {
    // "My Tasks 2" becomes "mytasks2"; hyphens and underscores stay, and a name with nothing
    // usable, such as "!!!", becomes "tasks".
    std::string base;
    for (const char c : displayName) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_') {
            base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (base.empty()) {
        base = "tasks";
    }
    const std::string homePath = CalDavClient::PathOf(home);
    std::string segment = base;
    // Numbering starts at 2: with "mytasks" and "mytasks-2" taken, the third try returns
    // "mytasks-3". The loop ends because the list of taken addresses is finite.
    for (int suffix = 2;; ++suffix) {
        const std::string path = homePath + segment + "/";
        const bool used = std::any_of(taken.begin(), taken.end(),
                                      [&path](const CalendarInfo& c) { return CalDavClient::PathOf(c.url) == path; });
        if (!used) {
            return segment;
        }
        segment = base + "-" + std::to_string(suffix);
    }
}

} // namespace

std::vector<CalendarChoice> DiscoverTaskCalendars(const ServerAccount& account, StatusSink* status) {
    HttpClient http(HttpFor(account), status);
    CalDavClient client(http);
    return Choices(client.Discover(account.server));
}

std::vector<CalendarChoice> MakeTaskCalendar(const ServerAccount& account, const std::string& displayName,
                                             std::string& made, StatusSink* status) {
    HttpClient http(HttpFor(account), status);
    CalDavClient client(http);
    std::string home;
    // The unfiltered list is kept here, so the new segment also avoids calendars that take no
    // tasks.
    const std::vector<CalendarInfo> before = client.Discover(account.server, &home);
    made = client.MakeCalendar(home, FreeSegment(displayName, home, before), displayName);
    // made is already assigned, so the caller has the new address even if this second search
    // throws.
    return Choices(client.Discover(account.server));
}

} // namespace listora
