/*
 * Implements the fixture shared by the synchronisation tests: it makes calendars on the test
 * server, adds and lists tasks on both sides, and runs a synchronisation with its state file. Both
 * calendar makers store the address in `calendarUrl`, which `Options` and `ServerTasks` then use,
 * so a calendar has to be made, or its address set, before the server's tasks are listed.
 */
#include "radicale_fixture.h"

#include "core/date_time.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "exchange/caldav/caldav_client.h"
#include "exchange/caldav/http_client.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <sstream>

#include <sys/wait.h>

namespace listora::test {

// Goes from local time to UTC through the system's time zone: 14:30 in a zone two hours ahead of
// UTC gives "T123000Z".
std::string ToIcalUtcText(DateTime local) {
    const DateParts parts = DecodeDateTime(local);
    std::tm fields{};
    // `tm` counts years from 1900 and months from zero, so March is 2.
    fields.tm_year = parts.year - 1900;
    fields.tm_mon = parts.month - 1;
    fields.tm_mday = parts.day;
    fields.tm_hour = parts.hour;
    fields.tm_min = parts.minute;
    fields.tm_sec = parts.second;
    // A negative value leaves it to `mktime` to find out whether summer time applies at that
    // moment.
    fields.tm_isdst = -1;
    const std::time_t moment = std::mktime(&fields);
    std::tm utc{};
    ::gmtime_r(&moment, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

CalendarSyncTest::CalendarSyncTest() : statePath(folder.Path() / "state" / "tasks.sync") {}

// The calendar goes below the user's own path, which is joined on without a slash, so the server's
// address has to end in one.
std::string CalendarSyncTest::MakeCalendar() {
    HttpClient http({RadicaleServer::kUser, RadicaleServer::kPassword, 10, {}}, nullptr);
    CalDavClient client(http);
    calendarUrl = client.MakeCalendar(server.Url() + RadicaleServer::kUser + "/", "tasks", "Tasks");
    return calendarUrl;
}

// Sends the request itself in order to name both component types, so that the calendar takes
// events beside tasks.
std::string CalendarSyncTest::MakeCalendarOfEventsAndTasks() {
    HttpClient http({RadicaleServer::kUser, RadicaleServer::kPassword, 10, {}}, nullptr);
    calendarUrl = server.CalendarUrl("tasks");
    const HttpResponse response = http.Perform(
        {"MKCALENDAR",
         calendarUrl,
         {"Content-Type: application/xml"},
         R"(<?xml version="1.0"?><c:mkcalendar xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:set><d:prop>
<c:supported-calendar-component-set><c:comp name="VEVENT"/><c:comp name="VTODO"/></c:supported-calendar-component-set>
</d:prop></d:set></c:mkcalendar>)"});
    // `EXPECT` because the fatal form returns without a value and does not compile in a function
    // that returns one.
    EXPECT_EQ(response.status, 201);
    return calendarUrl;
}

ITMTask* CalendarSyncTest::AddTask(const std::string& name) {
    ITMTaskManager& tasks = *kernel.GetTaskManager();
    ITMTask* task = tasks.CreateTask();
    task->SetName(name);
    // Announced after naming, so whoever is told of the task sees its name.
    tasks.NotifyTaskAdded(task);
    return task;
}

// Gives the first task of that name, or null if there is none.
ITMTask* CalendarSyncTest::TaskNamed(const std::string& name) const {
    const ITMTaskManager& tasks = *kernel.GetTaskManager();
    for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
        if (tasks.GetTask(i)->GetName() == name) {
            return tasks.GetTask(i);
        }
    }
    return nullptr;
}

std::vector<std::string> CalendarSyncTest::TaskNames() const {
    std::vector<std::string> names;
    const ITMTaskManager& tasks = *kernel.GetTaskManager();
    for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
        names.push_back(tasks.GetTask(i)->GetName());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> CalendarSyncTest::ServerTasks() const {
    return Lines(RunPeer(calendarUrl, {"list"}));
}

std::vector<std::string> CalendarSyncTest::ServerNames() const {
    std::vector<std::string> names;
    for (const std::string& row : ServerTasks()) {
        // A row is a uid, a tab and the name. Without a tab `find` gives `npos`, which plus one is
        // zero, so the whole row is kept.
        names.push_back(row.substr(row.find('\t') + 1));
    }
    std::sort(names.begin(), names.end());
    return names;
}

SyncOptions CalendarSyncTest::Options() const {
    SyncOptions options;
    // Before a calendar is made the server's address stands in, and the synchronisation has to
    // find or make one.
    options.url = calendarUrl.empty() ? server.Url() : calendarUrl;
    options.http = {RadicaleServer::kUser, RadicaleServer::kPassword, 10, {}};
    return options;
}

std::string CalendarSyncTest::Sync(SyncOptions options, StatusSink* status) {
    SyncState state = SyncState::Load(statePath);
    std::string result;
    try {
        result = SynchronizeCalendar(kernel, options, state, status);
    } catch (...) {
        // A run that fails halfway may already have uploaded objects; saving what it recorded lets
        // the next one continue from there.
        state.Save(statePath);
        throw;
    }
    state.Save(statePath);
    return result;
}

} // namespace listora::test
