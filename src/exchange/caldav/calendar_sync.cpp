/*
 * Keeps the tasks and one CalDAV calendar in step by rounds of Fetch, Apply and Push. Fetch leaves
 * in m_remote what differs from m_state, Apply has it merged and keeps the resulting writes in
 * m_pushes, and Push sends them and records in m_state what the server accepted. A write refused
 * because its object changed meanwhile puts the href in m_refetch, which calls for another round
 * and makes the next Fetch load that object. The steps must run in this order, as each works on
 * what the one before left.
 */
#include "exchange/caldav/calendar_sync.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/ports/status_sink.h"
#include "exchange/transfer_error.h"

namespace listora {

namespace {

// Writes that keep meeting changes made meanwhile give up after this many rounds; the next
// synchronisation carries on.
constexpr int kMostRounds = 4;

// Builds an address segment that needs no escaping by dropping other characters: "My List 2"
// becomes "mylist2", and a name with nothing usable becomes "tasks".
std::string SegmentFor(const std::string& name) {
    std::string segment;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_') {
            segment += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return segment.empty() ? std::string("tasks") : segment;
}

std::string Counted(int count, const char* what) {
    return std::to_string(count) + " " + what;
}

} // namespace

// The members' order in the class matters: m_http is built from m_options, and m_client refers to
// m_http. The state and the status sink belong to the caller and must outlive this object.
CalendarSync::CalendarSync(SyncOptions options, SyncState& state, StatusSink* status)
    : m_options(std::move(options)), m_state(state), m_status(status), m_http(m_options.http, status),
      m_client(m_http) {}

CalendarSync::~CalendarSync() = default;

void CalendarSync::Report(const std::string& text) {
    if (m_status != nullptr) {
        m_status->Status(text);
    }
}

void CalendarSync::FindCalendar() {
    Report("CalDAV: Connecting to " + m_options.url + ".");
    if (std::optional<CalendarInfo> calendar = m_client.Describe(m_options.url)) {
        if (!calendar->todo) {
            throw TransferError("The calendar " + m_options.url + " takes no tasks (VTODO).");
        }
        m_info = *calendar;
    } else {
        std::string home;
        const std::vector<CalendarInfo> calendars = m_client.Discover(m_options.url, &home);
        // The first calendar is only the default. The one used last time wins if it is still
        // listed, so a new calendar at the front does not switch the synchronisation over and
        // discard the state.
        const CalendarInfo* chosen = calendars.empty() ? nullptr : &calendars.front();
        for (const CalendarInfo& candidate : calendars) {
            if (candidate.url == m_state.collection) {
                chosen = &candidate;
            }
        }
        if (chosen != nullptr) {
            m_info = *chosen;
        } else {
            Report("CalDAV: Creating the calendar \"" + m_options.calendarName + "\".");
            const std::string url =
                m_client.MakeCalendar(home, SegmentFor(m_options.calendarName), m_options.calendarName);
            // Described afresh, so that m_info holds what the server made, including whether it
            // offers sync-collection.
            const std::optional<CalendarInfo> made = m_client.Describe(url);
            if (!made) {
                throw TransferError("The server made no calendar at " + url + ".");
            }
            m_info = *made;
        }
    }
    m_calendarUrl = m_info.url;
    if (m_state.collection != m_calendarUrl) {
        // Another calendar than last time: nothing of the old state applies to it.
        m_state = SyncState{};
        m_state.collection = m_calendarUrl;
    }
}

void CalendarSync::Fetch() {
    if (m_calendarUrl.empty()) {
        FindCalendar();
    }
    Report("CalDAV: Looking for changes in " + m_calendarUrl + ".");
    m_remote = RemoteChanges{};
    std::map<std::string, std::string> listed;
    // True when listed names every member, so that known objects missing from it can be taken as
    // deleted. After a report since a token, a missing object is merely unchanged.
    bool complete = false;
    if (m_info.syncCollection && !m_options.forceETagListing) {
        // The report alone: asking for the present sync token first would cost the server as much.
        SyncReport report;
        try {
            report = m_client.SyncCollection(m_calendarUrl, m_state.token);
            complete = m_state.token.empty();
        } catch (const SyncTokenInvalid&) {
            report = m_client.SyncCollection(m_calendarUrl, {});
            complete = true;
        }
        // Kept in m_remote and not put in m_state here, so that a failure later in this step
        // leaves the old token for the next run.
        m_remote.token = report.token;
        for (CalendarResource& member : report.changed) {
            listed[member.href] = member.etag;
        }
        for (const std::string& href : report.removed) {
            if (m_state.objects.count(href) != 0) {
                m_remote.removed.push_back(href);
            }
        }
    } else {
        for (CalendarResource& member : m_client.ListETags(m_calendarUrl)) {
            listed[member.href] = member.etag;
        }
        complete = true;
    }
    if (complete) {
        for (const auto& [href, object] : m_state.objects) {
            if (listed.count(href) == 0) {
                m_remote.removed.push_back(href);
            }
        }
    }
    std::vector<std::string> wanted;
    for (const auto& [href, etag] : listed) {
        const auto known = m_state.objects.find(href);
        // An upload of ours shows up as a change too, but its ETag equals the one Push recorded,
        // so it is not fetched again.
        if (known == m_state.objects.end() || known->second.etag != etag || m_refetch.count(href) != 0) {
            wanted.push_back(href);
        }
    }
    // An object that refused a write may be absent from the listing, so it is asked for by name.
    // If it was deleted, Multiget names it in gone.
    for (const std::string& href : m_refetch) {
        if (listed.count(href) == 0) {
            wanted.push_back(href);
        }
    }
    m_refetch.clear();
    if (wanted.empty()) {
        return;
    }
    Report("CalDAV: Receiving " + Counted(static_cast<int>(wanted.size()), "changed objects") + ".");
    std::vector<std::string> gone;
    m_remote.changed = m_client.Multiget(m_calendarUrl, wanted, gone);
    for (const std::string& href : gone) {
        // After a complete listing the href may already be among the removed, and it must not be
        // named twice.
        if (m_state.objects.count(href) != 0 &&
            std::find(m_remote.removed.begin(), m_remote.removed.end(), href) == m_remote.removed.end()) {
            m_remote.removed.push_back(href);
        }
    }
}

// The one step that touches the kernel. The fetched changes are dropped afterwards, so they cannot
// be merged a second time.
void CalendarSync::Apply(ITMKernel& kernel) {
    m_pushes = MergeChanges(kernel, m_state, m_remote, CalDavClient::PathOf(m_calendarUrl), m_counts);
    m_remote = RemoteChanges{};
}

// The state is updated item by item, so when a later write throws, the earlier ones stay recorded.
void CalendarSync::Push() {
    const std::size_t total = m_pushes.size();
    for (std::size_t i = 0; i < total; ++i) {
        PushItem& item = m_pushes[i];
        Report("CalDAV: Sending " + std::to_string(i + 1) + " of " + std::to_string(total) + ".");
        const std::string url = CalDavClient::Resolve(m_calendarUrl, item.href);
        if (item.kind == PushItem::Kind::Delete) {
            const WriteResult result = m_client.Delete(url, item.etag);
            if (result.outcome == WriteOutcome::Changed) {
                m_refetch.insert(item.href);
                continue;
            }
            // An object already gone is not counted as deleted by us, but it is forgotten in the
            // state all the same.
            if (result.outcome == WriteOutcome::Done) {
                ++m_counts.deletedThere;
            }
            m_state.objects.erase(item.href);
            continue;
        }
        WriteResult result = m_client.Put(url, item.data, item.etag);
        if (result.outcome == WriteOutcome::Changed) {
            m_refetch.insert(item.href);
            continue;
        }
        // A server may leave the ETag out of its answer to PUT. It is then asked for, as the next
        // Fetch would otherwise take this upload for a change made there.
        if (result.etag.empty()) {
            result.etag = m_client.ETag(url);
        }
        ++m_counts.sent;
        m_state.objects[item.href] = SyncedObject{item.uid, result.etag, item.fingerprint, item.mark};
    }
    m_pushes.clear();
}

std::string CalendarSync::ResultText() const {
    const SyncCounts& c = m_counts;
    std::string text = "In sync with " + m_calendarUrl + ": ";
    // Unreadable objects are not part of the sum, so the text can read "nothing changed; 2 objects
    // without a readable task left alone."
    if (c.received + c.sent + c.deletedHere + c.deletedThere + c.conflicts == 0) {
        text += "nothing changed";
    } else {
        text += Counted(c.received, "received") + ", " + Counted(c.sent, "sent") + ", " +
                Counted(c.deletedHere, "deleted here") + ", " + Counted(c.deletedThere, "deleted on the server");
        if (c.conflicts > 0) {
            text += ", " + Counted(c.conflicts, c.conflicts == 1 ? "conflict" : "conflicts") + " kept as copies";
        }
    }
    if (c.unreadable > 0) {
        text += "; " + Counted(c.unreadable, "objects without a readable task left alone");
    }
    return text + ".";
}

std::string SynchronizeCalendar(ITMKernel& kernel, const SyncOptions& options, SyncState& state, StatusSink* status) {
    CalendarSync sync(options, state, status);
    for (int round = 0; round < kMostRounds; ++round) {
        sync.Fetch();
        sync.Apply(kernel);
        sync.Push();
        if (!sync.NeedsAnotherRound()) {
            return sync.ResultText();
        }
    }
    throw TransferError("The calendar keeps changing while it is synchronised; try again later.");
}

} // namespace listora
