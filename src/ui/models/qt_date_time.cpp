#include "ui/models/qt_date_time.h"

#include <cmath>

namespace listora {

namespace {

// Day numbers of 1 January 100 and 31 December 9999.
constexpr DateTime kFirstDay = -657434.0;
constexpr DateTime kLastDay = 2958465.0;

bool InCalendar(DateTime value) {
    return std::isfinite(value) && value >= kFirstDay && value < kLastDay + 1.0;
}

} // namespace

QDate ToQDate(DateTime value) {
    // A day number outside the calendar (only damaged data holds one) shows as today.
    if (!InCalendar(value)) {
        return QDate::currentDate();
    }
    const DateParts parts = DecodeDateTime(value);
    return {parts.year, parts.month, parts.day};
}

QTime ToQTime(DateTime value) {
    if (!InCalendar(value)) {
        return {0, 0};
    }
    const DateParts parts = DecodeDateTime(TimePart(value));
    return {parts.hour, parts.minute};
}

DateTime FromQDate(const QDate& date) {
    return EncodeDate(date.year(), date.month(), date.day());
}

DateTime FromQTime(const QTime& time) {
    return EncodeTime(time.hour(), time.minute());
}

} // namespace listora
