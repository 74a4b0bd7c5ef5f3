/*
 * Converts times, priorities, text, bytes and numbers between the program's forms and those used
 * in iCalendar objects. Time conversion rests on one system zone, whose name and libical handle
 * are looked up on first use and then kept for the run, so a later change of TZ has no effect
 * here. Export goes from a local day number through UtcTime or LocalTime; import returns through
 * ToLocalDayNumber, where 0 means no usable time. The byte and number readers report bad text by
 * returning false.
 */
#include "exchange/icalendar/ical_values.h"

#include "core/model_text.h"
#include "exchange/mime_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace listora {

namespace {

// TZ counts only when libical knows the zone, so a POSIX rule string falls through to the link.
// The leading colon that TZ may carry is dropped: ":Europe/Berlin" becomes "Europe/Berlin". A link
// to "/usr/share/zoneinfo/Europe/Berlin" gives the same name, but that name is not checked against
// libical.
std::string FindSystemZoneName() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string_view name(tz);
        if (name.front() == ':')
            name.remove_prefix(1);
        if (icaltimezone_get_builtin_timezone(std::string(name).c_str()) != nullptr)
            return std::string(name);
    }
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", error);
    if (!error) {
        const std::string text = target.string();
        const std::string_view marker = "zoneinfo/";
        if (const auto at = text.find(marker); at != std::string::npos)
            return text.substr(at + marker.size());
    }
    return "UTC";
}

// Zones are named as their Olson names, not under libical's prefix, so that other programs know them.
void UsePlainZoneNames() {
    static std::once_flag once;
    std::call_once(once, [] { icaltimezone_set_tzid_prefix(""); });
}

// Can be null when the link names a zone libical does not know, so callers test for it. The handle
// belongs to libical and must not be freed.
icaltimezone* SystemZone() {
    UsePlainZoneNames();
    static icaltimezone* zone = [] {
        const std::string& name = SystemZoneName();
        if (name == "UTC")
            return icaltimezone_get_utc_timezone();
        return icaltimezone_get_builtin_timezone(name.c_str());
    }();
    return zone;
}

// The zone stays unset, so the result is a floating time until the caller attaches a zone.
icaltimetype FromParts(const DateParts& parts) {
    icaltimetype time = icaltime_null_time();
    time.year = parts.year;
    time.month = parts.month;
    time.day = parts.day;
    time.hour = parts.hour;
    time.minute = parts.minute;
    time.second = parts.second;
    time.is_date = 0;
    return time;
}

// Copies the clock fields without any zone shift. Parts outside the calendar or the clock give 0,
// the same answer as for a missing time.
DateTime FromIcalParts(const icaltimetype& time) {
    DateParts parts;
    parts.year = time.year;
    parts.month = time.month;
    parts.day = time.day;
    if (time.is_date == 0) {
        parts.hour = time.hour;
        parts.minute = time.minute;
        // A leap second, 60, is folded into 59.
        parts.second = time.second > 59 ? 59 : time.second;
    }
    if (!IsValidDate(parts.year, parts.month, parts.day) || parts.hour > 23 || parts.minute > 59)
        return 0;
    return EncodeDateTime(parts);
}

} // namespace

const std::string& SystemZoneName() {
    static const std::string name = [] {
        UsePlainZoneNames();
        return FindSystemZoneName();
    }();
    return name;
}

namespace {

IcalComponentPtr MakeSystemZoneComponent() {
    icaltimezone* zone = SystemZone();
    if (zone == nullptr || zone == icaltimezone_get_utc_timezone()) {
        // UTC has no rules of its own; a VTIMEZONE with one fixed offset names it.
        IcalComponentPtr utc(icalcomponent_new(ICAL_VTIMEZONE_COMPONENT));
        icalcomponent_add_property(utc.get(), icalproperty_new_tzid(SystemZoneName().c_str()));
        // A VTIMEZONE needs at least one STANDARD or DAYLIGHT part with a start and both offsets.
        // Whatever is added passes to its parent, so the outer pointer alone frees the whole tree.
        icalcomponent* standard = icalcomponent_new(ICAL_XSTANDARD_COMPONENT);
        icalcomponent_add_property(standard, icalproperty_new_tzname("UTC"));
        icalcomponent_add_property(standard, icalproperty_new_tzoffsetfrom(0));
        icalcomponent_add_property(standard, icalproperty_new_tzoffsetto(0));
        icaltimetype start = icaltime_null_time();
        start.year = 1970;
        start.month = 1;
        start.day = 1;
        icalcomponent_add_property(standard, icalproperty_new_dtstart(start));
        icalcomponent_add_component(utc.get(), standard);
        return utc;
    }
    // The zone's component belongs to libical and truncation edits in place, so the work is done
    // on a clone.
    IcalComponentPtr copy(icalcomponent_new_clone(icaltimezone_get_component(zone)));
    // The rules from 1970 on are enough for every program that reads the file, and keep a calendar object
    // small.
    icaltimetype from = icaltime_null_time();
    from.year = 1970;
    from.month = 1;
    from.day = 1;
    from.zone = icaltimezone_get_utc_timezone();
    icaltimezone_truncate_vtimezone(copy.get(), from, icaltime_null_time(), 0);
    if (icalproperty* tzid = icalcomponent_get_first_property(copy.get(), ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, SystemZoneName().c_str());
    return copy;
}

} // namespace

IcalComponentPtr SystemZoneComponent() {
    // Truncating the zone's rules costs more than the rest of a calendar object: made once per run, as
    // the system zone is looked up once.
    static const IcalComponentPtr zone = MakeSystemZoneComponent();
    // Each caller gets a clone of its own, because adding it to a calendar gives its ownership
    // away.
    return IcalComponentPtr(zone != nullptr ? icalcomponent_new_clone(zone.get()) : nullptr);
}

icaltimetype LocalTime(DateTime value) {
    return FromParts(DecodeDateTime(value));
}

icaltimetype UtcTime(DateTime value) {
    icaltimetype local = LocalTime(value);
    icaltimezone* zone = SystemZone();
    if (zone == nullptr || zone == icaltimezone_get_utc_timezone()) {
        local.zone = icaltimezone_get_utc_timezone();
        return local;
    }
    // The zone is attached first, without moving the clock, and then the moment is converted:
    // 12:00 in Berlin in July becomes 10:00 UTC.
    return icaltime_convert_to_zone(icaltime_set_timezone(&local, zone), icaltimezone_get_utc_timezone());
}

DateTime ToLocalDayNumber(icaltimetype time, icalcomponent* calendar) {
    if (icaltime_is_null_time(time) || icaltime_is_valid_time(time) == 0)
        return 0;
    // A date has no moment to convert; shifting it between zones could move it to the neighbouring
    // day.
    if (time.is_date != 0)
        return FromIcalParts(time);
    icaltimezone* from = nullptr;
    if (icaltime_is_utc(time)) {
        from = icaltimezone_get_utc_timezone();
    } else if (time.zone != nullptr) {
        from = const_cast<icaltimezone*>(time.zone); // NOLINT: libical's accessors take no const
        // A time already in the system zone keeps its clock reading, so 14:30 stays 14:30 whatever
        // rules the file's own VTIMEZONE holds.
        const char* tzid = icaltimezone_get_tzid(from);
        if (tzid != nullptr && SystemZoneName() == tzid)
            return FromIcalParts(time);
    }
    (void)calendar;
    if (from == nullptr)
        return FromIcalParts(time);
    icaltimezone* to = SystemZone();
    if (to == nullptr) {
        // The system zone unknown to libical: the C library converts the moment.
        const std::time_t moment = icaltime_as_timet_with_zone(time, from);
        std::tm local{};
        localtime_r(&moment, &local);
        DateParts parts;
        parts.year = local.tm_year + 1900;
        parts.month = local.tm_mon + 1;
        parts.day = local.tm_mday;
        parts.hour = local.tm_hour;
        parts.minute = local.tm_min;
        parts.second = local.tm_sec > 59 ? 59 : local.tm_sec;
        return EncodeDateTime(parts);
    }
    return FromIcalParts(icaltime_convert_to_zone(time, to));
}

// The table is indexed by the enumerator's number, so its order has to follow TTaskPriority. A
// value past the table gives 0, undefined.
int IcalPriority(TTaskPriority priority) {
    static constexpr std::array<int, kPriorityCount> kValues{9, 7, 5, 3, 2, 1};
    return priority < kPriorityCount ? kValues[priority] : 0;
}

// Values that export does not write join a neighbour: 4 counts as high, 6 as low and 8 as lowest.
// Undefined 0, 5 and anything out of range become normal.
TTaskPriority PriorityFromIcal(int value) {
    switch (value) {
    case 1:
        return tpUrgent;
    case 2:
        return tpHighest;
    case 3:
    case 4:
        return tpHigh;
    case 6:
    case 7:
        return tpLow;
    case 8:
    case 9:
        return tpLowest;
    default:
        return tpNormal;
    }
}

std::string IcalText(std::string_view modelText) {
    return ModelTextAsUtf8(modelText);
}

std::string EncodeBytes(std::string_view bytes) {
    return Base64Encode(bytes);
}

// Each character adds six bits, and a byte is taken out as soon as eight are waiting. "TWE="
// supplies 19, 22 and 4, which give the bytes 77 and 97, or "Ma"; the two bits left over are
// dropped. Line breaks and blanks are refused, and empty text succeeds with no bytes. After a
// false return, bytes may hold a decoded beginning.
bool DecodeBytes(std::string_view text, std::string& bytes) {
    bytes.clear();
    std::uint32_t buffer = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (const char c : text) {
        int value = 0;
        if (c >= 'A' && c <= 'Z') {
            value = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            value = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            value = c - '0' + 52;
        } else if (c == '+') {
            value = 62;
        } else if (c == '/') {
            value = 63;
        } else if (c == '=') {
            ++padding;
            continue;
        } else {
            return false;
        }
        // Padding can stand only at the end, so a data character after "=" is an error.
        if (padding > 0)
            return false;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return padding <= 2 && (text.size() % 4 == 0);
}

std::string ExactNumber(double value) {
    std::array<char, 32> buffer{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // independent of the locale. The longest such text has 24 characters, so the buffer is large
    // enough.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

bool ReadNumber(std::string_view text, double& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5x" and an empty text fail, and so do "inf" and "nan",
    // which from_chars itself accepts. On "1.5x" value has already been set to 1.5, so callers
    // must look at the return value first.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

} // namespace listora
