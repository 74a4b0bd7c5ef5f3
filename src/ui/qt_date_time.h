#pragma once

#include "core/date_time.h"

#include <QDate>
#include <QTime>

namespace listora {

// The date part of an instant as the date boxes show it.
QDate ToQDate(DateTime value);
// The time of day of an instant, hours and minutes.
QTime ToQTime(DateTime value);
DateTime FromQDate(const QDate& date);
// Hours and minutes; the seconds of the box are dropped.
DateTime FromQTime(const QTime& time);

} // namespace listora
