#include "ui/views/task_grid/task_grid_popup_menu.h"

#include "core/clock.h"

#include <QCalendarWidget>
#include <QDate>
#include <QMenu>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// The day the calendar shows selected when the menu opens on this clock.
QDate ShownOnOpening(const Clock& clock) {
    std::vector<DateTime> picked;
    std::unique_ptr<QMenu> menu(CreateDueDateMenu([&clock] { return clock.Today(); },
                                                  [&picked](DateTime day) { picked.push_back(day); }, nullptr));
    Q_EMIT menu->aboutToShow();
    auto* calendar = menu->findChild<QCalendarWidget*>(QStringLiteral("DueDateCalendar"));
    EXPECT_NE(calendar, nullptr);
    EXPECT_TRUE(picked.empty()) << "opening the menu is no choice";
    return calendar != nullptr ? calendar->selectedDate() : QDate();
}

TEST(DueDateMenuTest, TheCalendarOpensOnTodayAtEveryHourOfTheDay) {
    const DateTime day = EncodeDate(2027, 1, 4);
    for (const DateTime time : {EncodeTime(0, 0), EncodeTime(0, 30), EncodeTime(12, 0), EncodeTime(23, 59)}) {
        ManualClock clock(day + time);
        EXPECT_EQ(ShownOnOpening(clock), QDate(2027, 1, 4)) << time;
    }
}

// The zone of the process for one test, the old one back afterwards.
class ZoneOfTheProcess {
public:
    explicit ZoneOfTheProcess(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            m_old = old;
            m_had = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneOfTheProcess() {
        if (m_had) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ZoneOfTheProcess(const ZoneOfTheProcess&) = delete;
    ZoneOfTheProcess& operator=(const ZoneOfTheProcess&) = delete;

private:
    std::string m_old;
    bool m_had = false;
};

TEST(DueDateMenuTest, TheSystemClocksTodayIsTheLocalDayWhereUtcHasAnother) {
    // Fourteen hours ahead of UTC and eleven behind: at any moment one of them is on another day than UTC.
    for (const char* zone : {"LINT-14", "SST11"}) {
        const ZoneOfTheProcess inZone(zone);
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const QDate localDay(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        const QDate shown = ShownOnOpening(SystemClock());
        // The day may turn between the two readings; then it is the next one.
        EXPECT_TRUE(shown == localDay || shown == localDay.addDays(1)) << zone << " " << shown.toString().toStdString();
    }
}

} // namespace
} // namespace listora::test
