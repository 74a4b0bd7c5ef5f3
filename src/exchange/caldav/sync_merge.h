#pragma once

#include <string>
#include <vector>

#include "exchange/caldav/caldav_client.h"
#include "exchange/caldav/sync_state.h"

namespace listora {

class ITMKernel;

// What changed on the server since the last synchronisation, with the data of every changed member.
struct RemoteChanges {
    std::vector<CalendarResource> changed;
    // Members known to the sync state that are gone from the server.
    std::vector<std::string> removed;
    // The server's sync token after these changes; empty without sync-collection.
    std::string token;
};

// One write the server is to receive.
struct PushItem {
    enum class Kind { Put, Delete };
    Kind kind = Kind::Put;
    std::string href;
    std::string data;
    // The ETag the server's object must still have; empty with Put: the object must not exist yet.
    std::string etag;
    std::string uid;
    std::string fingerprint;
    // The task's change mark the data was made at (TaskChangeMark); empty for an object no task owns.
    std::string mark;
};

struct SyncCounts {
    int received = 0;
    int sent = 0;
    int deletedHere = 0;
    int deletedThere = 0;
    int conflicts = 0;
    // Members that hold no readable VTODO (another client's events, damaged objects): left alone.
    int unreadable = 0;
};

// The copy that keeps the losing side of a conflict is named after the task with this appended.
inline constexpr const char* kConflictSuffix = " (conflict)";

// Brings the server's changes into the database and works out what the server is to receive, against
// the state of the last synchronisation (updated here for everything settled without a write):
// - changed on one side only: that side's version goes to the other;
// - changed on both: the later LAST-MODIFIED wins, the other version stays as a copy of the task named
//   with kConflictSuffix (uploaded as a new object);
// - deleted on one side and unchanged on the other: deleted on both; deleted on one side and changed on
//   the other: the change wins and the object comes back.
// Runs on the thread that owns the kernel, inside one update batch. calendarPath is the collection's
// path, under which new objects are named.
std::vector<PushItem> MergeChanges(ITMKernel& kernel, SyncState& state, const RemoteChanges& remote,
                                   const std::string& calendarPath, SyncCounts& counts);

} // namespace listora
