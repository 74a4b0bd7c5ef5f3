#pragma once

#include "core/date_time.h"

#include <QDate>
#include <QTime>

namespace listora {

// Day numbers and Qt's date and time values, for the date and time boxes.
QDate ToQDate(DateTime value);
// To the minute: the time boxes show hours and minutes.
QTime ToQTime(DateTime value);
DateTime FromQDate(const QDate& date);
DateTime FromQTime(const QTime& time);

} // namespace listora
