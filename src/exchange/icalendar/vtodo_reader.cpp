/*
 * Turns iCalendar text into tasks. ParseCalendarText checks and parses the text and lists the
 * calendars and their VTODOs as pointers into the tree it keeps in its result, so that result must
 * outlive the work on its entries. ApplyVTodo then takes one VTODO, finds its task by UID or
 * creates one, and fills it field by field through the helpers. Many helpers follow one rule: an
 * exact value stored in an X- property counts while the standard property beside it still agrees,
 * and otherwise the standard property decides.
 */
#include "exchange/icalendar/vtodo_reader.h"

#include "core/text_toolkit.h"
#include "core/itm_assignment.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "exchange/icalendar/recurrence_rrule.h"
#include "exchange/icalendar/vtodo_names.h"
#include "exchange/icalendar/vtodo_writer.h"
#include "model/task_note.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace listora {

namespace {

// The value of the first X- property named name; null when none.
const char* XValue(icalcomponent* component, const char* name) {
    // libical keeps the position of a first/next walk inside the component, so this loop would
    // disturb another property loop running over the same component. Callers ask for such values
    // outside their own property loops. The returned text belongs to the property and must not be
    // freed.
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        const char* pname = icalproperty_get_x_name(p);
        if (pname != nullptr && std::strcmp(pname, name) == 0)
            return icalproperty_get_x(p);
    }
    return nullptr;
}

// Works like XValue but on the parameters of one property, and returns a copy. A parameter without
// a value is passed over, and a missing one gives an empty string, so callers cannot tell absent
// from empty.
std::string XParameter(icalproperty* property, const char* name) {
    for (icalparameter* p = icalproperty_get_first_parameter(property, ICAL_X_PARAMETER); p != nullptr;
         p = icalproperty_get_next_parameter(property, ICAL_X_PARAMETER)) {
        const char* pname = icalparameter_get_xname(p);
        if (pname != nullptr && std::strcmp(pname, name) == 0 && icalparameter_get_xvalue(p) != nullptr)
            return icalparameter_get_xvalue(p);
    }
    return {};
}

// A text field: the exact bytes when the program wrote them aside, else the UTF-8 text.
// The standard text property; empty when absent.
std::string StandardText(icalcomponent* todo, icalproperty_kind kind) {
    icalproperty* property = icalcomponent_get_first_property(todo, kind);
    if (property == nullptr)
        return {};
    const icalvalue* value = icalproperty_get_value(property);
    if (value == nullptr)
        return {};
    // A URL property holds a URI value rather than a text value, so it needs its own getter.
    const char* text = kind == ICAL_URL_PROPERTY ? icalvalue_get_uri(value) : icalvalue_get_text(value);
    return text != nullptr ? text : "";
}

// A text field: the exact bytes when the program wrote them aside and the text still is theirs, else the
// UTF-8 text.
std::string TextOf(icalcomponent* todo, icalproperty_kind kind, const char* field) {
    // The standard text is read before the loop starts, because both walk the properties of the
    // same component. XParameter inside the loop is harmless, as it walks the parameters of the
    // property.
    std::string text = StandardText(todo, kind);
    for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
        const char* pname = icalproperty_get_x_name(p);
        if (pname != nullptr && std::strcmp(pname, ical_names::kBytes) == 0 &&
            XParameter(p, ical_names::kFieldParameter) == field) {
            std::string bytes;
            // The decoded bytes are turned into iCalendar text again and compared with what the
            // object says now. If another program edited the standard text, the two differ and the
            // edited text is returned.
            if (icalproperty_get_x(p) != nullptr && DecodeBytes(icalproperty_get_x(p), bytes) &&
                IcalText(bytes) == text)
                return bytes;
        }
    }
    return text;
}

// The calendar's own VTIMEZONE comes before libical's built-in zone of the same name, since a file
// may define a zone under a private name or with rules of its own. Null when neither knows the
// name.
icaltimezone* ZoneNamed(icalcomponent* calendar, const char* tzid) {
    if (calendar != nullptr) {
        if (icaltimezone* zone = icalcomponent_get_timezone(calendar, tzid))
            return zone;
    }
    return icaltimezone_get_builtin_timezone(tzid);
}

// A date-time property as a local day number; 0 when absent or unreadable.
DateTime TimeOf(icalproperty* property, icalcomponent* calendar) {
    if (property == nullptr)
        return 0;
    const icalvalue* value = icalproperty_get_value(property);
    if (value == nullptr)
        return 0;
    icaltimetype time = icalvalue_get_datetime(value);
    // A time in the system's own zone keeps its clock reading without a zone being attached, and
    // so does one whose zone cannot be found. Other named zones are attached here, so that
    // ToLocalDayNumber can convert from them.
    if (icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
        const char* name = icalparameter_get_tzid(tzid);
        if (name != nullptr && SystemZoneName() != name) {
            if (icaltimezone* zone = ZoneNamed(calendar, name))
                time = icaltime_set_timezone(&time, zone);
        }
    }
    return ToLocalDayNumber(time, calendar);
}

DateTime TimeOf(icalcomponent* todo, icalproperty_kind kind, icalcomponent* calendar) {
    return TimeOf(icalcomponent_get_first_property(todo, kind), calendar);
}

// The range is tested on the double, because converting a value outside the range of int is
// undefined. A fraction is cut off toward zero, and value stays as it was when the result is
// false.
bool ReadInt(const std::string& text, int& value) {
    double number = 0;
    if (!ReadNumber(text, number) || number < -2147483648.0 || number > 2147483647.0)
        return false;
    value = static_cast<int>(number);
    return true;
}

// Note text in the form the task stores: lines as they are, or one line holding breaks of its own.
TextLines NoteOfText(const std::string& text) {
    // The size test must come before compare: for a text shorter than two characters size() - 2
    // would wrap around and compare would throw. A text that is not canonical but ends in CR LF
    // becomes a single line without that last break, whatever breaks it has inside.
    if (IsCanonicalNoteText(text) || text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0)
        return NoteLines(text);
    return {text.substr(0, text.size() - 2)};
}

// Sets the plain note first and the rich one second, since the rich note may be defined as a copy
// of the plain one. Both are set on each path, so a note the object does not have is cleared from
// an existing task.
void ReadNotes(ITMTask& task, icalcomponent* todo) {
    const bool described = icalcomponent_get_first_property(todo, ICAL_DESCRIPTION_PROPERTY) != nullptr;
    const std::string description = StandardText(todo, ICAL_DESCRIPTION_PROPERTY);
    std::string bytes;
    const char* exact = XValue(todo, ical_names::kNote);
    // The stored bytes count when the description derived from them is the one found. With no
    // DESCRIPTION the comparison is against an empty text, so bytes that would give a description
    // are then refused.
    if (exact != nullptr && DecodeBytes(exact, bytes) && IcalText(DescriptionOf(bytes)) == description)
        task.SetNote(NoteOfText(bytes));
    else if (described)
        task.SetNote(NoteLines(description));
    else
        task.SetNote({});
    // The property itself is needed here and not just its value, because the hash is a parameter
    // on it. XValue would lose that.
    icalproperty* rtf = nullptr;
    for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); p != nullptr && rtf == nullptr;
         p = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
        if (icalproperty_get_x_name(p) != nullptr && std::strcmp(icalproperty_get_x_name(p), ical_names::kNoteRtf) == 0)
            rtf = p;
    }
    const char* rtfText = rtf != nullptr ? icalproperty_get_x(rtf) : nullptr;
    // The marker needs no hash check: it copies whichever plain note was chosen above, so the two
    // agree even when DESCRIPTION was edited.
    if (rtfText != nullptr && std::strcmp(rtfText, ical_names::kSameAsNote) == 0) {
        task.SetNoteRTF(NoteOfText(std::string(task.GetNoteText())));
        return;
    }
    // The rich note counts when its hash matches the present DESCRIPTION or when it carries no
    // hash. After a foreign edit of the description the rich note is dropped, so it cannot show
    // the old text beside the new plain note.
    const std::string hash = rtf != nullptr ? XParameter(rtf, ical_names::kDescriptionHashParameter) : "";
    if (rtfText != nullptr && (hash.empty() || hash == TextHash(description)) && DecodeBytes(rtfText, bytes))
        task.SetNoteRTF(NoteOfText(bytes));
    else
        task.SetNoteRTF({});
}

// Finds the category by its stored ID while its path is still the one in CATEGORIES, else walks
// the path from the root and creates the parts that are missing. Null means the task has no
// category.
ITMCategory* CategoryOf(ITMKernel& kernel, icalcomponent* todo) {
    ITMCategoryManager* categories = kernel.GetCategoryManager();
    const std::string path = TextOf(todo, ICAL_CATEGORIES_PROPERTY, "CATEGORIES");
    if (const char* id = XValue(todo, ical_names::kCategoryId)) {
        if (ITMCategory* known = categories->FindById(id); known != nullptr && CategoryPathOf(*known) == path)
            return known;
    }
    if (path.empty())
        return nullptr;
    ITMCategory* parent = categories->GetRoot();
    std::size_t from = 0;
    // Each round takes one name up to the next "->". For "A->B" the first round finds the
    // separator at 1 and takes "A", then from becomes 3 and "B" is the last part. The test allows
    // from to equal the size, which happens when the path ends in the separator and gives an empty
    // last name.
    while (from <= path.size()) {
        std::size_t at = path.find("->", from);
        const std::string name = path.substr(from, at == std::string::npos ? std::string::npos : at - from);
        ITMCategory* child = nullptr;
        for (std::int32_t i = 0; i < parent->GetChildCount() && child == nullptr; ++i) {
            if (parent->GetChild(i)->GetName() == name)
                child = parent->GetChild(i);
        }
        if (child == nullptr) {
            child = parent->AddChild();
            child->SetName(name);
            // The stored ID belongs to the category of the task, so it goes to the last part and
            // not to parents created on the way. It is left out when another category already has
            // it, which keeps IDs unique.
            if (at == std::string::npos) {
                if (const char* id = XValue(todo, ical_names::kCategoryId);
                    id != nullptr && categories->FindById(id) == nullptr)
                    child->SetId(id);
            }
            // Sent after the name and the ID are in place, so that listeners see the finished
            // category.
            categories->NotifyCategoryAdded(child);
        }
        parent = child;
        if (at == std::string::npos)
            break;
        from = at + 2;
    }
    return parent;
}

// STATUS decides first. Without one of the four values handled here, a COMPLETED date means done,
// and after that the percentage counts: 100 or more is done, 1 to 99 is open, and 0 or none is
// created.
TTaskStatus StandardStatus(icalcomponent* todo) {
    icalproperty* status = icalcomponent_get_first_property(todo, ICAL_STATUS_PROPERTY);
    switch (status != nullptr ? icalproperty_get_status(status) : ICAL_STATUS_NONE) {
    case ICAL_STATUS_INPROCESS:
        return tsOpen;
    case ICAL_STATUS_COMPLETED:
        return tsOk;
    case ICAL_STATUS_CANCELLED:
        return tsCancelled;
    case ICAL_STATUS_NEEDSACTION:
        return tsCreated;
    default:
        if (icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY) != nullptr)
            return tsOk;
        break;
    }
    if (icalproperty* percent = icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY)) {
        const int value = icalproperty_get_percentcomplete(percent);
        if (value >= 100)
            return tsOk;
        if (value > 0)
            return tsOpen;
    }
    return tsCreated;
}

// The statuses without a standard value travel beside NEEDS-ACTION or IN-PROCESS; another STATUS wins.
TTaskStatus StatusOf(icalcomponent* todo) {
    const TTaskStatus standard = StandardStatus(todo);
    // A STATUS of COMPLETED or CANCELLED makes the stored value irrelevant. The limits 0 to 255
    // keep a damaged number from being cast to a status outside one byte.
    if (const char* exact = XValue(todo, ical_names::kStatus);
        exact != nullptr && (standard == tsCreated || standard == tsOpen)) {
        int value = 0;
        if (ReadInt(exact, value) && value >= 0 && value < 256)
            return static_cast<TTaskStatus>(value);
    }
    return standard;
}

// The RRULE in libical's own spelling, to compare two rules; empty for none.
std::string NormalRRule(const icalrecurrencetype& rule) {
    // The _r variant hands over a buffer that must be freed here, after the copy is made. The cast
    // is needed because the C function takes a pointer to non-const.
    char* text = icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&rule));
    std::string normal(text != nullptr ? text : "");
    icalmemory_free_buffer(text);
    return normal;
}

// Day numbers carry fractions finer than a second while iCalendar times hold whole seconds, so
// equality would fail after a round trip. A difference of 0.00001 days is 0.864 seconds and counts
// as the same; 0.00002 days is 1.728 seconds and does not.
bool SameSecond(DateTime a, DateTime b) {
    return std::fabs(a - b) * kSecondsPerDay < 1.0;
}

// The exact rule list, and its selected kinds; false when the object has none that reads.
bool ReadExactRules(ITMTask& task, icalcomponent* todo) {
    const char* exact = XValue(todo, ical_names::kRecurrence);
    if (exact == nullptr)
        return false;
    // Base64 has no comma, so splitting at commas leaves the rule list whole as the third part.
    const std::vector<std::string> parts = SplitText(exact, ',');
    int kind = 0;
    int last = 0;
    // The rule list is read last in this chain. If a kind is out of range, the task's list has not
    // been touched yet, and a list that does not read leaves it unchanged too. The task must have
    // a rule list, which ReadRecurrence checks before the call.
    if (parts.size() != 3 || !ReadInt(parts[0], kind) || !ReadInt(parts[1], last) || kind < 0 ||
        kind >= kRecurrenceKindCount || last < 0 || last >= 256 ||
        !ReadRuleListText(parts[2], *task.GetRecurrenceRules()))
        return false;
    task.SetRecurrenceKind(static_cast<TRecurrenceKind>(kind));
    task.SetLastRecurrenceKind(static_cast<TRecurrenceKind>(last));
    return true;
}

// The RRULE the selected rule would be written with, in libical's spelling; empty for none.
std::string WrittenRRule(const ITMTask& task) {
    const ITMRecurrenceRule* active = task.GetRecurrenceRules()->FindByKind(task.GetRecurrenceKind());
    if (active == nullptr || task.GetRecurrenceKind() == rkOnce)
        return {};
    // A rule that RFC 5545 cannot express gives an empty text as well. It therefore matches an
    // object without RRULE, and its exact form is kept.
    const std::string rrule = ExactRRule(*active);
    return rrule.empty() ? std::string() : NormalRRule(icalrecurrencetype_from_string(rrule.c_str()));
}

// The exact rules count while the object still has the RRULE and the due date they give; an RRULE another
// program changed replaces the rule of its kind, a moved due date moves the start.
void ReadRecurrence(ITMTask& task, icalcomponent* todo, icalcomponent* calendar, DateTime start, DateTime due) {
    ITMRecurrenceRuleList* rules = task.GetRecurrenceRules();
    if (rules == nullptr)
        return;
    // This fills the task's rules and kinds before the comparison below, since WrittenRRule works
    // from the task. The due date passed in was already set by ApplyVTodo.
    const bool exact = ReadExactRules(task, todo);
    icalproperty* rrule = icalcomponent_get_first_property(todo, ICAL_RRULE_PROPERTY);
    const std::string found = rrule != nullptr ? NormalRRule(icalproperty_get_rrule(rrule)) : "";
    // Both sides went through NormalRRule, so a mere difference in spelling does not count as a
    // change. If another program removed the RRULE, found is empty, differs from the rule's text,
    // and the task falls back to rkOnce.
    if (!exact || found != WrittenRRule(task)) {
        TRecurrenceKind kind = rkOnce;
        if (rrule != nullptr && start > 0) {
            const icalrecurrencetype recurrence = icalproperty_get_rrule(rrule);
            // An until of 0 stands for a rule without an end date.
            const DateTime until =
                icaltime_is_null_time(recurrence.until) ? 0 : ToLocalDayNumber(recurrence.until, calendar);
            kind = RuleFromRRule(found, start, until, *rules);
        }
        // With neither exact rules nor an RRULE the kind stays as ApplyVTodo left it. In the other
        // cases it is set even to rkOnce, so that a rejected exact rule or an RRULE without a
        // counterpart does not leave a repeating kind selected.
        if (kind != rkOnce || exact || rrule != nullptr)
            task.SetRecurrenceKind(kind);
    }
    // Looked up again because the kind and the rules may have changed above. A due date within the
    // same second is left alone, which preserves the finer fraction of the exact rule.
    ITMRecurrenceRule* active = rules->FindByKind(task.GetRecurrenceKind());
    if (due <= 0 || active == nullptr || SameSecond(task.GetDueDate(), due))
        return;
    if (task.GetRecurrenceKind() == rkOnce)
        task.SetDueDate(due);
    else
        active->SetStart(due);
}

// Returns the trigger of the first alarm that has one and passes over alarms without. On success
// action and alarm describe that same alarm; when there is none, alarm ends as null.
icalproperty* FirstTrigger(icalcomponent* todo, icalproperty_action& action, icalcomponent*& alarm) {
    for (alarm = icalcomponent_get_first_component(todo, ICAL_VALARM_COMPONENT); alarm != nullptr;
         alarm = icalcomponent_get_next_component(todo, ICAL_VALARM_COMPONENT)) {
        icalproperty* actionProperty = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
        action = actionProperty != nullptr ? icalproperty_get_action(actionProperty) : ICAL_ACTION_NONE;
        if (icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY))
            return trigger;
    }
    return nullptr;
}

// Builds the reminder from the standard alarms when the program's own fields are missing or no
// longer agree. The time comes from the first trigger, the addresses from the e-mail alarms.
// Without a trigger the reminder is switched off and its other fields stay.
void ReadForeignAlarms(ITMTask& task, icalcomponent* todo, icalcomponent* calendar) {
    icalproperty_action action = ICAL_ACTION_NONE;
    icalcomponent* alarm = nullptr;
    icalproperty* trigger = FirstTrigger(todo, action, alarm);
    if (trigger == nullptr) {
        task.SetIsReminder(false);
        return;
    }
    const icaltriggertype value = icalproperty_get_trigger(trigger);
    if (!icaltime_is_null_time(value.time)) {
        const DateTime moment = ToLocalDayNumber(value.time, calendar);
        task.SetReminderKind(rmAt);
        task.SetReminderDate(DatePart(moment));
        task.SetReminderTime(TimePart(moment));
    } else {
        // A negative duration lies before the date. Zero or a moment after it becomes 0, which
        // ends up as 0 minutes before.
        const int seconds = icaldurationtype_as_int(value.duration);
        const int before = seconds < 0 ? -seconds : 0;
        task.SetReminderKind(rmBefore);
        // Takes the largest unit that divides evenly: 1209600 seconds are 2 weeks, 172800 are 2
        // days, and 5400 are no whole hours and so become 90 minutes. The test for more than 0 is
        // needed because 0 divides by every unit. In the last branch a rest below a minute is cut
        // off.
        if (before % (7 * 86400) == 0 && before > 0) {
            task.SetRemindRelativeKind(ruWeeks);
            task.SetRemindRelativeValue(before / (7 * 86400));
        } else if (before % 86400 == 0 && before > 0) {
            task.SetRemindRelativeKind(ruDays);
            task.SetRemindRelativeValue(before / 86400);
        } else if (before % 3600 == 0 && before > 0) {
            task.SetRemindRelativeKind(ruHours);
            task.SetRemindRelativeValue(before / 3600);
        } else {
            task.SetRemindRelativeKind(ruMinutes);
            task.SetRemindRelativeValue(before / 60);
        }
    }
    std::string addresses;
    // This starts a new walk over the alarms, which is possible because the trigger was already
    // evaluated above and FirstTrigger's walk is finished.
    for (icalcomponent* a = icalcomponent_get_first_component(todo, ICAL_VALARM_COMPONENT); a != nullptr;
         a = icalcomponent_get_next_component(todo, ICAL_VALARM_COMPONENT)) {
        icalproperty* kind = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
        if (kind == nullptr || icalproperty_get_action(kind) != ICAL_ACTION_EMAIL)
            continue;
        for (icalproperty* p = icalcomponent_get_first_property(a, ICAL_ATTENDEE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(a, ICAL_ATTENDEE_PROPERTY)) {
            std::string address = icalproperty_get_attendee(p) != nullptr ? icalproperty_get_attendee(p) : "";
            // The scheme is compared without regard to case, since URI schemes are
            // case-insensitive.
            if (address.size() > 7 && strncasecmp(address.c_str(), "mailto:", 7) == 0)
                address.erase(0, 7);
            if (!addresses.empty())
                addresses += "; ";
            addresses += address;
        }
    }
    task.SetReminderEMail(addresses);
    task.SetIsReminder(true);
    // Follows the setters because the standard alarm brings no stored next moment, unlike the
    // exact fields in ReadReminder.
    task.RecomputeReminder();
}

// Takes the nine stored fields if they read and still fit the alarm, else leaves the work to
// ReadForeignAlarms. In order they are: on or off, kind, date, time, unit, count, message box,
// next reminder and the encoded file. Nothing is set on the task before the decision is made, so a
// half-read value leaves no trace.
void ReadReminder(ITMTask& task, icalcomponent* todo, icalcomponent* calendar) {
    const char* exact = XValue(todo, ical_names::kReminder);
    const std::vector<std::string> parts = exact != nullptr ? SplitText(exact, ',') : std::vector<std::string>{};
    std::array<double, 4> numbers{};
    std::array<int, 5> flags{};
    std::string file;
    if (parts.size() != 9 || !ReadInt(parts[0], flags[0]) || !ReadInt(parts[1], flags[1]) ||
        !ReadNumber(parts[2], numbers[0]) || !ReadNumber(parts[3], numbers[1]) || !ReadInt(parts[4], flags[2]) ||
        !ReadInt(parts[5], flags[3]) || !ReadInt(parts[6], flags[4]) || !ReadNumber(parts[7], numbers[2]) ||
        !DecodeBytes(parts[8], file)) {
        ReadForeignAlarms(task, todo, calendar);
        return;
    }
    // The alarm the fields would have written must be the one the object has.
    const auto kind = static_cast<TReminderKind>(flags[1] & 0xFF);
    const auto unit = static_cast<TReminderUnit>(flags[2] & 0xFF);
    // A reminder relative to a date needs one in the object, so without DUE and DTSTART no alarm
    // is expected for it, even though the stored fields say it is on.
    const bool dueDate = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY) != nullptr ||
                         icalcomponent_get_first_property(todo, ICAL_DTSTART_PROPERTY) != nullptr;
    const bool alarmWritten = flags[0] != 0 && (kind != rmBefore || dueDate);
    icalproperty_action action = ICAL_ACTION_NONE;
    icalcomponent* alarm = nullptr;
    icalproperty* trigger = FirstTrigger(todo, action, alarm);
    // The presence of an alarm must match too. A reminder that is off and has no alarm agrees and
    // keeps its settings; one that is on but whose alarm was deleted elsewhere disagrees and is
    // switched off.
    bool agrees = alarmWritten == (trigger != nullptr);
    if (agrees && trigger != nullptr) {
        const icaltriggertype found = icalproperty_get_trigger(trigger);
        // The trigger is built anew from the stored fields and compared by its own sort: a
        // duration with a duration in seconds, a moment with a moment. A duration against a moment
        // is a disagreement.
        const icaltriggertype written = ReminderTrigger(kind, numbers[0], numbers[1], unit, flags[3]);
        agrees = icaltime_is_null_time(written.time)
                     ? icaltime_is_null_time(found.time) &&
                           icaldurationtype_as_int(found.duration) == icaldurationtype_as_int(written.duration)
                     : !icaltime_is_null_time(found.time) && icaltime_compare(found.time, written.time) == 0;
    }
    if (!agrees) {
        ReadForeignAlarms(task, todo, calendar);
        return;
    }
    task.SetReminderKind(static_cast<TReminderKind>(flags[1] & 0xFF));
    task.SetReminderDate(numbers[0]);
    task.SetReminderTime(numbers[1]);
    task.SetRemindRelativeKind(static_cast<TReminderUnit>(flags[2] & 0xFF));
    task.SetRemindRelativeValue(flags[3]);
    task.SetReminderMsgBox(flags[4] != 0);
    task.SetReminderFile(file);
    // The addresses come from their own property and not from the alarm. Without it the list is
    // empty and replaces what the task had.
    std::string addresses;
    if (const char* mail = XValue(todo, ical_names::kReminderEMail))
        DecodeBytes(mail, addresses);
    task.SetReminderEMail(addresses);
    task.SetIsReminder(flags[0] != 0);
    // The stored next moment is set after the other fields, so it is the last word and is not
    // calculated again here.
    task.SetNextReminder(numbers[2]);
}

// Finds or creates the resource behind each attendee and assigns it to the task. Assignments the
// task already has are kept, also when the object no longer names them.
void ReadAttendees(ITMKernel& kernel, ITMTask& task, icalcomponent* todo) {
    ITMResourceManager* resources = kernel.GetResourceManager();
    ITMAssignmentManager* assignments = kernel.GetAssignmentManager();
    if (resources == nullptr || assignments == nullptr)
        return;
    for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_ATTENDEE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(todo, ICAL_ATTENDEE_PROPERTY)) {
        std::string address = icalproperty_get_attendee(p) != nullptr ? icalproperty_get_attendee(p) : "";
        if (address.size() >= 7 && strncasecmp(address.c_str(), "mailto:", 7) == 0)
            address.erase(0, 7);
        // An attendee without a common name is called by its address.
        const icalparameter* cn = icalproperty_get_first_parameter(p, ICAL_CN_PARAMETER);
        const std::string name =
            cn != nullptr && icalparameter_get_cn(cn) != nullptr ? icalparameter_get_cn(cn) : address;
        const std::string resourceId = XParameter(p, ical_names::kResourceIdParameter);
        ITMResource* resource = resourceId.empty() ? nullptr : resources->FindById(resourceId);
        // The address is the second choice, after the ID. An empty one is not searched for, or an
        // attendee without address would match a resource that has no e-mail either. The loop ends
        // at the first match.
        for (std::int32_t i = 0; resource == nullptr && !address.empty() && i < resources->GetCount(); ++i) {
            if (resources->GetResource(i)->GetEMail() == address)
                resource = resources->GetResource(i);
        }
        if (resource == nullptr) {
            resource = resources->CreateResource();
            // The lookup above found no resource with this ID, so it is free to be used. Name and
            // address are set on new resources; a resource that was found keeps its own.
            if (!resourceId.empty())
                resource->SetId(resourceId);
            resource->SetName(name);
            resource->SetEMail(address);
            resources->NotifyResourceAdded(resource);
        }
        // The check keeps a second import, or an attendee listed twice, from assigning the same
        // resource again. The stored assignment ID is taken over when no other assignment has it.
        if (!assignments->IsAssigned(&task, resource)) {
            ITMAssignment* assignment = assignments->Assign(&task, resource);
            const std::string assignmentId = XParameter(p, ical_names::kAssignmentIdParameter);
            if (assignment != nullptr && !assignmentId.empty() && assignments->FindById(assignmentId) == nullptr)
                assignment->SetId(assignmentId);
        }
    }
}

// Gathers the dates in the order of the stored list: created, opened, completed, modified. The
// standard properties supply the start values, and the exact ones replace them where they still
// agree.
void ReadDates(ITMTask& task, icalcomponent* todo, icalcomponent* calendar) {
    const DateTime created = TimeOf(todo, ICAL_CREATED_PROPERTY, calendar);
    const DateTime completed = TimeOf(todo, ICAL_COMPLETED_PROPERTY, calendar);
    DateTime modified = TimeOf(todo, ICAL_LASTMODIFIED_PROPERTY, calendar);
    // DTSTAMP stands in for a missing LAST-MODIFIED.
    if (modified <= 0)
        modified = TimeOf(todo, ICAL_DTSTAMP_PROPERTY, calendar);
    std::array<double, 4> dates{created, 0, completed, modified};
    std::array<bool, 4> exact{};
    if (const char* text = XValue(todo, ical_names::kDates)) {
        const std::vector<std::string> parts = SplitText(text, ',');
        std::array<double, 4> values{};
        if (parts.size() == 4 && ReadNumber(parts[0], values[0]) && ReadNumber(parts[1], values[1]) &&
            ReadNumber(parts[2], values[2]) && ReadNumber(parts[3], values[3])) {
            // The opening date has no standard property; the others count while theirs still say the same.
            for (std::size_t i = 0; i < dates.size(); ++i) {
                // A stored value counts when its standard property is missing or falls within the
                // same second; if the standard date was moved, that date stays. The list is
                // decided entry by entry, so a changed completion date does not cost the exact
                // creation date.
                if (i == 1 || dates[i] <= 0 || SameSecond(dates[i], values[i])) {
                    dates[i] = values[i];
                    exact[i] = true;
                }
            }
        }
    }
    // The exact flag lets a stored 0 through, which the test for more than 0 would hold back. A
    // date with neither source is not touched.
    if (dates[0] > 0 || exact[0])
        task.SetDateCreated(dates[0]);
    if (exact[1])
        task.SetDateOpened(dates[1]);
    if (dates[2] > 0 || exact[2])
        task.SetDateCompleted(dates[2]);
    if (dates[3] > 0 || exact[3])
        task.SetDateModified(dates[3]);
}

// No value or an unreadable one gives 0, so the time left in value by an earlier call does not
// carry over to the next field.
void ReadDuration(icalcomponent* todo, const char* name, double& value) {
    if (const char* text = XValue(todo, name); text == nullptr || !ReadNumber(text, value))
        value = 0;
}

} // namespace

// On failure the result carries an error text, and may already hold some calendars and tasks, so a
// caller has to look at error before using the lists. A calendar without tasks is no error and
// gives an empty list.
ParsedCalendar ParseCalendarText(std::string_view text) {
    ParsedCalendar parsed;
    // The parser needs a text that ends in a null character, which a string_view does not promise.
    const std::string copy(text);
    if (copy.find("BEGIN:VCALENDAR") == std::string::npos) {
        parsed.error = "The file is no iCalendar file: it holds no calendar (BEGIN:VCALENDAR).";
        return parsed;
    }
    if (copy.find("END:VCALENDAR") == std::string::npos) {
        parsed.error = "The iCalendar file is cut short: its calendar does not end (END:VCALENDAR).";
        return parsed;
    }
    parsed.root.reset(icalparser_parse_string(copy.c_str()));
    if (!parsed.root) {
        parsed.error = "The iCalendar text cannot be read.";
        return parsed;
    }
    icalcomponent* root = parsed.root.get();
    // libical returns a single calendar as the root itself, but wraps several top-level components
    // in a root of its own, whose children are then the calendars.
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
        parsed.calendars.push_back(root);
    } else {
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c != nullptr;
             c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            parsed.calendars.push_back(c);
    }
    if (parsed.calendars.empty()) {
        parsed.error = "The iCalendar text holds no calendar.";
        return parsed;
    }
    for (icalcomponent* calendar : parsed.calendars) {
        for (icalcomponent* todo = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT); todo != nullptr;
             todo = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT)) {
            // libical marks what it could not read with X-LIC-ERROR properties.
            if (icalproperty* error = icalcomponent_get_first_property(todo, ICAL_XLICERROR_PROPERTY)) {
                const char* what = icalproperty_get_xlicerror(error);
                parsed.error = std::string("A task of the iCalendar text is damaged: ") + (what != nullptr ? what : "");
                return parsed;
            }
            // The calendar is kept beside the task because its time zones are needed to read the
            // task's dates.
            parsed.todos.push_back({todo, calendar});
        }
        if (icalproperty* error = icalcomponent_get_first_property(calendar, ICAL_XLICERROR_PROPERTY)) {
            const char* what = icalproperty_get_xlicerror(error);
            parsed.error = std::string("The iCalendar text is damaged: ") + (what != nullptr ? what : "");
            return parsed;
        }
    }
    return parsed;
}

// The same UID gives the same ID each time, which is how a later import finds its task again. A
// UID of 36 characters in GUID form is kept, in upper case and with braces; other UIDs are hashed
// into that form.
std::string TaskIdOfUid(std::string_view uid) {
    bool guid = uid.size() == 36;
    for (std::size_t i = 0; guid && i < uid.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast to unsigned char matters for bytes above 127: a negative char would be
        // undefined for isxdigit and toupper.
        guid = dash ? uid[i] == '-' : std::isxdigit(static_cast<unsigned char>(uid[i])) != 0;
    }
    std::string hex;
    if (guid) {
        for (const char c : uid)
            hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return "{" + hex + "}";
    }
    // Two FNV-1a hashes of the UID make the 128 bits.
    std::array<std::uint64_t, 2> hashes{0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL};
    // Both hashes run over the same bytes with the same multiplier; the different start values
    // make the halves differ. Changing these numbers would give known tasks new IDs, and the next
    // import would add them a second time.
    for (std::uint64_t& hash : hashes) {
        for (const char c : uid) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ULL;
        }
    }
    std::array<char, 40> text{};
    // The first hash fills the groups of 8, 4 and 4 digits, the second those of 4 and 12: 32 + 16
    // + 16 and 16 + 48 bits. With four dashes that makes 36 characters and the final null, which
    // fits the 40 of the buffer.
    std::snprintf(text.data(), text.size(), "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(hashes[0] >> 32),
                  static_cast<unsigned>((hashes[0] >> 16) & 0xFFFF), static_cast<unsigned>(hashes[0] & 0xFFFF),
                  static_cast<unsigned>(hashes[1] >> 48),
                  static_cast<unsigned long long>(hashes[1] & 0xFFFFFFFFFFFFULL));
    return "{" + std::string(text.data()) + "}";
}

ITMTask* FindTaskWithUid(ITMKernel& kernel, std::string_view uid) {
    // Without this test the objects without a UID would share the one ID that an empty text hashes
    // to.
    if (uid.empty())
        return nullptr;
    return kernel.GetTaskManager()->FindById(TaskIdOfUid(uid));
}

// Writes one VTODO into the kernel and tells through added whether the task is new. The order
// matters: dates before recurrence, recurrence before the reminder, and the time stamps at the
// end.
ITMTask* ApplyVTodo(ITMKernel& kernel, const ParsedCalendar::Todo& entry, bool& added) {
    icalcomponent* todo = entry.todo;
    icalcomponent* calendar = entry.calendar;
    ITMTaskManager* tasks = kernel.GetTaskManager();
    const char* uid = icalcomponent_get_uid(todo);
    ITMTask* task = uid != nullptr ? FindTaskWithUid(kernel, uid) : nullptr;
    added = task == nullptr;
    if (added) {
        task = tasks->CreateTask();
        // A task without a UID keeps the ID that CreateTask gave it, so importing the same object
        // again adds another task.
        if (uid != nullptr && *uid != '\0')
            task->SetId(TaskIdOfUid(uid));
    }
    task->SetEditing(true);
    task->SetName(TextOf(todo, ICAL_SUMMARY_PROPERTY, "SUMMARY"));
    ReadNotes(*task, todo);
    task->SetURL(TextOf(todo, ICAL_URL_PROPERTY, "URL"));
    // A priority out of range travels beside PRIORITY 0 (undefined).
    icalproperty* priorityProperty = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY);
    // A missing PRIORITY reads as 0 like an undefined one, so the stored value counts in both
    // cases. Once another program sets a priority of its own, that one is used.
    const int standardPriority = priorityProperty != nullptr ? icalproperty_get_priority(priorityProperty) : 0;
    int priority = 0;
    if (const char* exact = XValue(todo, ical_names::kPriority);
        exact != nullptr && standardPriority == 0 && ReadInt(exact, priority))
        task->SetPriority(static_cast<TTaskPriority>(priority & 0xFF));
    else
        task->SetPriority(PriorityFromIcal(standardPriority));
    task->SetCategory(CategoryOf(kernel, todo));

    DateTime due = TimeOf(todo, ICAL_DUE_PROPERTY, calendar);
    const DateTime start = TimeOf(todo, ICAL_DTSTART_PROPERTY, calendar);
    // A task with a start but no due date is due at its start.
    if (due <= 0)
        due = start;
    task->SetIsDueDate(due > 0);
    if (due > 0) {
        // Any repeating kind from an earlier import is put back first, and ReadRecurrence then
        // selects a repeating one if the object has it.
        task->SetRecurrenceKind(rkOnce);
        task->SetDueDate(due);
    }
    // The series starts at DTSTART, or at the due date when there is none, because an RRULE
    // without a start is not read.
    ReadRecurrence(*task, todo, calendar, start > 0 ? start : due, due);

    task->SetStatus(StatusOf(todo));
    icalproperty* percent = icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
    // A stored 150 belongs beside a standard 100. If the object still says 100 the task gets 150;
    // if another program changed it to 60, the clamped 100 no longer matches and the task gets 60.
    // With neither value the task keeps what it had.
    int complete = 0;
    // A percentage out of range travels beside its nearest standard value.
    if (const char* exact = XValue(todo, ical_names::kComplete);
        exact != nullptr && ReadInt(exact, complete) &&
        (percent == nullptr || icalproperty_get_percentcomplete(percent) == std::clamp(complete, 0, 100)))
        task->SetComplete(complete);
    else if (percent != nullptr)
        task->SetComplete(icalproperty_get_percentcomplete(percent));
    double duration = 0;
    ReadDuration(todo, ical_names::kEstimatedTime, duration);
    task->SetEstimatedTime(duration);
    ReadDuration(todo, ical_names::kActualTime, duration);
    task->SetActualTime(duration);
    ReadReminder(*task, todo, calendar);
    ReadAttendees(kernel, *task, todo);
    task->SetEditing(false);
    // The dates come after the other setters and after editing has ended, so that the imported
    // time stamps are written last and nothing above can replace them.
    ReadDates(*task, todo, calendar);
    // Listeners are told at the very end, when the task is complete.
    if (added)
        tasks->NotifyTaskAdded(task);
    else
        tasks->NotifyTaskChanged(task);
    return task;
}

} // namespace listora
