#pragma once

#include "core/clock.h"
#include "exchange/caldav/calendar_sync.h"
#include "exchange/caldav/sync_state.h"
#include "kernel/facade.h"
#include "support/radicale_server.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace listora::test {

// A local day number as iCalendar UTC text ("20270105T120000Z"), for the second client's stamps.
std::string ToIcalUtcText(DateTime local);

// A kernel with tasks on one side and a Radicale calendar on the other, and the sync state between them.
class CalendarSyncTest : public ::testing::Test {
protected:
    CalendarSyncTest();

    // Makes the calendar "tasks" (VTODO) on the server and returns its address.
    std::string MakeCalendar();
    // A calendar "tasks" that takes events too.
    std::string MakeCalendarOfEventsAndTasks();
    ITMTask* AddTask(const std::string& name);
    ITMTask* TaskNamed(const std::string& name) const;
    // The task names, sorted.
    std::vector<std::string> TaskNames() const;
    // The server's tasks as "UID<TAB>SUMMARY", sorted by UID (through the second client).
    std::vector<std::string> ServerTasks() const;
    std::vector<std::string> ServerNames() const;
    SyncOptions Options() const;
    // A whole synchronisation; the state is saved to and read back from its file, as a program would.
    std::string Sync(SyncOptions options, StatusSink* status = nullptr);
    std::string Sync() { return Sync(Options()); }

    TempDir folder;
    RadicaleServer server{folder};
    ManualClock clock{SystemClock().Now()};
    ScriptedPrompter prompter;
    TTMFacade kernel{clock, prompter};
    std::string calendarUrl;
    std::filesystem::path statePath;
};

} // namespace listora::test
