#include "ui/qt_date_time.h"

namespace listora {

QDate ToQDate(DateTime value) {
    const DateParts parts = DecodeDateTime(value);
    return QDate(parts.year, parts.month, parts.day);
}

QTime ToQTime(DateTime value) {
    const DateParts parts = DecodeDateTime(TimePart(value));
    return QTime(parts.hour, parts.minute);
}

DateTime FromQDate(const QDate& date) {
    return EncodeDate(date.year(), date.month(), date.day());
}

DateTime FromQTime(const QTime& time) {
    return EncodeTime(time.hour(), time.minute());
}

} // namespace listora
