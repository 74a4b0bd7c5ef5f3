#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exchange/caldav/caldav_client.h"
#include "exchange/caldav/http_client.h"
#include "exchange/caldav/sync_merge.h"
#include "exchange/caldav/sync_state.h"

namespace listora {

class ITMKernel;

class StatusSink;

struct SyncOptions {
    // A calendar collection's address, or any address on the server: then the user's calendars are
    // looked up and the first that takes tasks is used, or a new one made.
    std::string url;
    HttpSettings http;
    // The name a calendar made for the database gets (the database's own).
    std::string calendarName = "Tasks";
    // Lists the members' ETags with PROPFIND even where the server offers sync-collection.
    bool forceETagListing = false;
};

// Two-way synchronisation of the database's tasks with one CalDAV calendar, in steps that let the
// network run on a worker thread and the model stay on its own:
//   Fetch (network) → Apply (kernel's thread) → Push (network), again while NeedsAnotherRound().
// The state is changed only for what both sides confirmed, so the caller saves it (after the database)
// also when a step throws; the next synchronisation then completes the work.
class CalendarSync {
public:
    CalendarSync(SyncOptions options, SyncState& state, StatusSink* status);
    ~CalendarSync();
    CalendarSync(const CalendarSync&) = delete;
    CalendarSync& operator=(const CalendarSync&) = delete;

    // Finds the calendar the first time, then fetches what changed on the server. Throws TransferError.
    void Fetch();
    // Brings the fetched changes into the database and plans the uploads.
    void Apply(ITMKernel& kernel);
    // Sends the planned writes, each under its ETag precondition. Throws TransferError.
    void Push();
    // A write met a change made on the server meanwhile: that object is fetched and merged again.
    bool NeedsAnotherRound() const { return !m_refetch.empty(); }

    const std::string& CalendarUrl() const { return m_calendarUrl; }
    const SyncCounts& Counts() const { return m_counts; }
    // "In sync with …: 2 received, 1 sent, …" for the user.
    std::string ResultText() const;

private:
    void FindCalendar();
    void Report(const std::string& text);

    SyncOptions m_options;
    SyncState& m_state;
    StatusSink* m_status;
    HttpClient m_http;
    CalDavClient m_client;
    std::string m_calendarUrl;
    CalendarInfo m_info;
    RemoteChanges m_remote;
    std::vector<PushItem> m_pushes;
    std::set<std::string> m_refetch;
    SyncCounts m_counts;
};

// Every step on the calling thread until both sides agree (a few rounds at most). Throws TransferError;
// returns the result text.
std::string SynchronizeCalendar(ITMKernel& kernel, const SyncOptions& options, SyncState& state, StatusSink* status);

} // namespace listora
