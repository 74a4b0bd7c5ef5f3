#pragma once

#include <string>
#include <vector>

namespace listora {

class StatusSink;

// Where and as whom the server is reached, as typed on the Synchronization page.
struct ServerAccount {
    std::string server;
    std::string user;
    std::string password;
};

// A calendar of the user's that takes tasks.
struct CalendarChoice {
    std::string url;
    std::string displayName;
};

// The user's calendars that take tasks, found from any address on the server (an empty list when
// there are none). Blocks on the network: for a worker thread. Throws TransferError with a message
// for the user (a refused password, a server that does not answer, no CalDAV server).
std::vector<CalendarChoice> DiscoverTaskCalendars(const ServerAccount& account, StatusSink* status);

// Makes a calendar for tasks named displayName in the user's calendar home (MKCALENDAR) and returns
// the calendars found afterwards; made is the new one's address. Throws as above.
std::vector<CalendarChoice> MakeTaskCalendar(const ServerAccount& account, const std::string& displayName,
                                             std::string& made, StatusSink* status);

} // namespace listora
