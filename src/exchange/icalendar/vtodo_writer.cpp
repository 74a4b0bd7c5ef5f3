/*
 * Turns a task into an iCalendar VTODO and builds the VCALENDAR that goes around it. WriteVTodo
 * creates the component and passes it through helpers that each append the properties of one group
 * of fields. Where a standard property cannot hold a value exactly, an X- property named in
 * ical_names carries the exact form beside it. ChangeMarkOf condenses the same task into a short
 * string, so a field added to WriteVTodo may need a place there too. NewCalendar supplies the zone
 * component, and CalendarHeadText keeps its text for reuse.
 */
#include "exchange/icalendar/vtodo_writer.h"

#include "core/itm_assignment.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_kernel.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "core/itm_task.h"
#include "core/model_text.h"
#include "core/text_toolkit.h"
#include "exchange/icalendar/recurrence_rrule.h"
#include "exchange/icalendar/vtodo_names.h"
#include "exchange/mime_text.h"
#include "model/task_note.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace listora {

namespace {

void AddX(icalcomponent* todo, const char* name, const std::string& value) {
    icalproperty* property = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(todo, property);
}

void AddXParameter(icalproperty* property, const char* name, const std::string& value) {
    icalparameter* parameter = icalparameter_new_x(value.c_str());
    icalparameter_set_xname(parameter, name);
    icalproperty_add_parameter(property, parameter);
}

// A text property in UTF-8; bytes that are no UTF-8 also travel as they are, under the field's name.
void AddText(icalcomponent* todo, icalproperty* (*make)(const char*), const char* field, std::string_view bytes) {
    icalcomponent_add_property(todo, make(IcalText(bytes).c_str()));
    if (!IsValidUtf8(bytes)) {
        icalproperty* raw = icalproperty_new_x(EncodeBytes(bytes).c_str());
        icalproperty_set_x_name(raw, ical_names::kBytes);
        // SUMMARY, CATEGORIES and URL share this one X- name, so the parameter has to say which of
        // them the bytes belong to.
        AddXParameter(raw, ical_names::kFieldParameter, field);
        icalcomponent_add_property(todo, raw);
    }
}

// A local time without TZID is floating in iCalendar, and each reader would take it in its own
// zone. Returns the same property, so the call can sit inside icalcomponent_add_property.
icalproperty* Zoned(icalproperty* property) {
    icalproperty_add_parameter(property, icalparameter_new_tzid(SystemZoneName().c_str()));
    return property;
}

} // namespace

// Drops the CR of each CRLF pair and then one final line feed: "a\r\nb\r\n" becomes "a\nb". A CR
// that no line feed follows is kept.
std::string DescriptionOf(std::string_view note) {
    std::string text;
    text.reserve(note.size());
    for (std::size_t i = 0; i < note.size(); ++i) {
        if (note[i] == '\r' && i + 1 < note.size() && note[i + 1] == '\n')
            continue;
        text += note[i];
    }
    // Only one line feed goes, so a note that ends in an empty line keeps a trace of it:
    // "a\r\n\r\n" becomes "a\n".
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// 64-bit FNV-1a, written as 16 lower-case hex digits. It tells texts apart but is no cryptographic
// hash. The result is stored in written VTODOs, so a changed algorithm would no longer match the
// hashes already out there.
std::string TextHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would flip the upper bits of the hash and make it differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    // Sixteen digits and the terminating null.
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(hash));
    return hex.data();
}

// Climbs from the category to its topmost ancestor below the root, then joins the names in
// reverse: Reports under Work gives "Work->Reports". The root's own name is left out, so the root
// itself gives an empty path.
std::string CategoryPathOf(const ITMCategory& category) {
    std::vector<const ITMCategory*> chain;
    for (const ITMCategory* c = &category; c != nullptr && !c->IsRoot(); c = c->GetParent())
        chain.push_back(c);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += "->";
        path += (*it)->GetName();
    }
    return path;
}

// Fills either the time or the duration and leaves the other null, because libical takes a trigger
// with a null time as a relative one.
icaltriggertype ReminderTrigger(TReminderKind kind, DateTime date, DateTime time, TReminderUnit unit,
                                std::int32_t value) {
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    // Every kind but rmBefore counts as a fixed moment, put together from the day of one value and
    // the clock time of the other.
    if (kind != rmBefore) {
        trigger.time = UtcTime(DatePart(date) + TimePart(time));
        return trigger;
    }
    // The value counts backwards from the due date, so its sign turns round: 15 minutes becomes
    // -PT15M, and -15 becomes PT15M, a reminder after the due date.
    trigger.duration.is_neg = value >= 0 ? 1 : 0;
    // Widened before negating, since the smallest 32-bit value has no positive counterpart in 32
    // signed bits; -2147483648 becomes 2147483648, which the unsigned amount can hold.
    const auto amount = static_cast<unsigned int>(value < 0 ? -static_cast<std::int64_t>(value) : value);
    switch (unit) {
    case ruHours:
        trigger.duration.hours = amount;
        break;
    case ruDays:
        trigger.duration.days = amount;
        break;
    case ruWeeks:
        trigger.duration.weeks = amount;
        break;
    // Minutes also serve for a unit value not listed above.
    default:
        trigger.duration.minutes = amount;
        break;
    }
    return trigger;
}

namespace {

// Writes the plain note first and then the rich text, which is tied to it. A task with only rich
// text gets no DESCRIPTION, and the hash is then that of an empty description.
void AddNotes(icalcomponent* todo, const ITMTask& task) {
    const std::string_view note = task.GetNoteText();
    if (!note.empty()) {
        const std::string description = DescriptionOf(note);
        icalcomponent_add_property(todo, icalproperty_new_description(IcalText(description).c_str()));
        // DESCRIPTION gives back the lines of a note in the form the task stores, but for a last empty line.
        const bool exact = IsValidUtf8(note) && IsCanonicalNoteText(note) && note != "\r\n" &&
                           !(note.size() >= 4 && note.substr(note.size() - 4) == "\r\n\r\n");
        // The two endings are singled out because DescriptionOf loses a line there: "\r\n" gives
        // an empty description, and "a\r\n\r\n" gives "a\n", the same as a description with one
        // line end.
        if (!exact)
            AddX(todo, ical_names::kNote, EncodeBytes(note));
    }
    const std::string_view rtf = task.GetNoteRTFText();
    if (rtf.empty())
        return;
    // A marker instead of a second copy of the same bytes. It needs no hash, because it refers to
    // the note itself.
    if (rtf == note) {
        AddX(todo, ical_names::kNoteRtf, ical_names::kSameAsNote);
        return;
    }
    // The rich text belongs to the plain note it was written with: another program that changes the
    // description leaves a rich text that no longer says the same.
    icalproperty* property = icalproperty_new_x(EncodeBytes(rtf).c_str());
    icalproperty_set_x_name(property, ical_names::kNoteRtf);
    // The hash covers the text after IcalText, the very value DESCRIPTION was given, so it can be
    // compared with a description read back. Hashing the raw note would differ whenever IcalText
    // changes something.
    AddXParameter(property, ical_names::kDescriptionHashParameter, TextHash(IcalText(DescriptionOf(note))));
    icalcomponent_add_property(todo, property);
}

// Maps the task's status to the nearest of the four iCalendar ones and adds the exact number where
// that mapping is ambiguous.
void AddStatus(icalcomponent* todo, const ITMTask& task) {
    icalproperty_status status = ICAL_STATUS_NEEDSACTION;
    switch (task.GetStatus()) {
    case tsOpen:
        status = ICAL_STATUS_INPROCESS;
        break;
    case tsCancelled:
        status = ICAL_STATUS_CANCELLED;
        break;
    case tsOk:
        status = ICAL_STATUS_COMPLETED;
        break;
    // Neither state has a counterpart in iCalendar, so progress decides: at 0 percent the task
    // needs action, at 30 it is in process.
    case tsWaiting:
    case tsPutOnHold:
        status = task.GetComplete() > 0 ? ICAL_STATUS_INPROCESS : ICAL_STATUS_NEEDSACTION;
        break;
    default:
        break;
    }
    icalcomponent_add_property(todo, icalproperty_new_status(status));
    // These four statuses are told by STATUS alone. Any other shares its STATUS with one of them
    // and needs its number written as well; a new status is covered here without a change.
    if (task.GetStatus() != tsCreated && task.GetStatus() != tsOpen && task.GetStatus() != tsCancelled &&
        task.GetStatus() != tsOk)
        AddX(todo, ical_names::kStatus, std::to_string(static_cast<int>(task.GetStatus())));
    const int complete = task.GetComplete();
    // PERCENT-COMPLETE allows 0 to 100 only. A value of 120 is written as 100, and the X- property
    // below keeps the 120.
    icalcomponent_add_property(todo,
                               icalproperty_new_percentcomplete(complete < 0 ? 0 : (complete > 100 ? 100 : complete)));
    if (complete < 0 || complete > 100)
        AddX(todo, ical_names::kComplete, std::to_string(complete));
}

// The X- property holds the current kind, the last kind and the whole rule list, whichever rule is
// active. RRULE is added for other programs, and only for the active rule.
void AddRecurrence(icalcomponent* todo, const ITMTask& task) {
    const ITMRecurrenceRuleList* rules = task.GetRecurrenceRules();
    if (rules == nullptr)
        return;
    AddX(todo, ical_names::kRecurrence,
         std::to_string(static_cast<int>(task.GetRecurrenceKind())) + "," +
             std::to_string(static_cast<int>(task.GetLastRecurrenceKind())) + "," + RuleListText(*rules));
    if (task.GetRecurrenceKind() == rkOnce)
        return;
    const ITMRecurrenceRule* active = rules->FindByKind(task.GetRecurrenceKind());
    if (active == nullptr)
        return;
    // An empty result means there is no RRULE to write; the rule then travels in the X- property
    // alone.
    const std::string rrule = ExactRRule(*active);
    if (!rrule.empty())
        icalcomponent_add_property(todo, icalproperty_new_rrule(icalrecurrencetype_from_string(rrule.c_str())));
}

// Builds what the display and the mail alarm have in common. The caller owns the returned
// component until it adds it to the VTODO.
icalcomponent* NewAlarm(const ITMTask& task, icalproperty_action action) {
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(action));
    const icaltriggertype trigger =
        ReminderTrigger(task.GetReminderKind(), task.GetReminderDate(), task.GetReminderTime(),
                        task.GetRemindRelativeKind(), task.GetRemindRelativeValue());
    icalproperty* property = icalproperty_new_trigger(trigger);
    // A relative trigger counts from the start unless told otherwise; RELATED=END makes it count
    // from DUE.
    if (task.GetReminderKind() == rmBefore)
        icalproperty_add_parameter(property, icalparameter_new_related(ICAL_RELATED_END));
    icalcomponent_add_property(alarm, property);
    icalcomponent_add_property(alarm, icalproperty_new_description(IcalText(task.GetName()).c_str()));
    return alarm;
}

// Writes all reminder fields as one comma-separated value, even when the reminder is off, so that
// its settings survive. The VALARMs follow only for a reminder that can fire. The order of the
// fields is the format: a reader finds them by position.
void AddReminder(icalcomponent* todo, const ITMTask& task) {
    const std::string fields =
        std::string(task.GetIsReminder() ? "1" : "0") + "," + std::to_string(static_cast<int>(task.GetReminderKind())) +
        "," + ExactNumber(task.GetReminderDate()) + "," + ExactNumber(task.GetReminderTime()) + "," +
        std::to_string(static_cast<int>(task.GetRemindRelativeKind())) + "," +
        std::to_string(task.GetRemindRelativeValue()) + "," + (task.GetReminderMsgBox() ? "1" : "0") + "," +
        ExactNumber(task.GetNextReminder()) + "," + EncodeBytes(task.GetReminderFile());
    AddX(todo, ical_names::kReminder, fields);
    if (!task.GetReminderEMail().empty())
        AddX(todo, ical_names::kReminderEMail, EncodeBytes(task.GetReminderEMail()));
    // A reminder relative to the due date has nothing to count from when the task has none.
    if (!task.GetIsReminder() || (task.GetReminderKind() == rmBefore && !task.GetIsDueDate()))
        return;
    icalcomponent_add_component(todo, NewAlarm(task, ICAL_ACTION_DISPLAY));
    const std::vector<std::string> addresses = SplitAddressList(task.GetReminderEMail());
    if (addresses.empty())
        return;
    // A second alarm, because each VALARM has one action. An EMAIL alarm must have a summary and
    // at least one attendee, hence the return above when there is no address.
    icalcomponent* mail = NewAlarm(task, ICAL_ACTION_EMAIL);
    icalcomponent_add_property(mail, icalproperty_new_summary(IcalText(task.GetName()).c_str()));
    for (const std::string& address : addresses)
        icalcomponent_add_property(mail, icalproperty_new_attendee(("mailto:" + IcalText(address)).c_str()));
    icalcomponent_add_component(todo, mail);
}

// The task's resources with their assignments, in the order the ATTENDEE properties list them.
std::vector<std::pair<const ITMResource*, const ITMAssignment*>> AttendeesOf(ITMKernel& kernel, const ITMTask& task) {
    // Both AddAttendees and ChangeMarkOf go through this list, so the mark covers exactly the
    // people who are written. The pointers are borrowed from the kernel's objects and should not
    // be kept.
    std::vector<std::pair<const ITMResource*, const ITMAssignment*>> attendees;
    ITMAssignmentManager* assignments = kernel.GetAssignmentManager();
    if (assignments == nullptr)
        return attendees;
    std::vector<ITMResource*> resources;
    assignments->GetResourcesOfTask(&task, resources);
    for (const ITMResource* person : resources) {
        const ITMAssignment* assignment =
            assignments->GetAssignment(assignments->FindIndex(task.GetId(), person->GetId()));
        // A resource for which no assignment is found is left out, so callers may use both
        // pointers without a check.
        if (assignment != nullptr)
            attendees.emplace_back(person, assignment);
    }
    return attendees;
}

void AddAttendees(icalcomponent* todo, ITMKernel& kernel, const ITMTask& task) {
    for (const auto& [person, assignment] : AttendeesOf(kernel, task)) {
        const ITMResource& resource = *person;
        icalproperty* attendee = icalproperty_new_attendee(("mailto:" + IcalText(resource.GetEMail())).c_str());
        icalproperty_add_parameter(attendee, icalparameter_new_cn(IcalText(resource.GetName()).c_str()));
        // Name and address may change or repeat; the two ids tie the attendee to its resource and
        // assignment.
        AddXParameter(attendee, ical_names::kResourceIdParameter, resource.GetId());
        AddXParameter(attendee, ical_names::kAssignmentIdParameter, assignment->GetId());
        icalcomponent_add_property(todo, attendee);
    }
}

// Each part with its length before it, so that no two lists of parts join into the same text.
void AddPart(std::string& parts, std::string_view part) {
    // "ab" and "c" give "2:ab1:c", while "a" and "bc" give "1:a2:bc"; without the lengths both
    // would be "abc".
    parts += std::to_string(part.size());
    parts += ':';
    parts += part;
}

} // namespace

std::string UidOfTask(const ITMTask& task) {
    std::string uid;
    for (const char c : task.GetId()) {
        if (c != '{' && c != '}')
            uid += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return uid;
}

// The returned pointer owns the component and, through it, all that the helpers add; c is only a
// view of it for the C calls.
IcalComponentPtr WriteVTodo(ITMKernel& kernel, const ITMTask& task) {
    IcalComponentPtr todo(icalcomponent_new_vtodo());
    icalcomponent* c = todo.get();
    icalcomponent_add_property(c, icalproperty_new_uid(UidOfTask(task).c_str()));
    icalcomponent_add_property(c, icalproperty_new_dtstamp(UtcTime(task.GetDateModified())));
    icalcomponent_add_property(c, icalproperty_new_created(UtcTime(task.GetDateCreated())));
    icalcomponent_add_property(c, icalproperty_new_lastmodified(UtcTime(task.GetDateModified())));
    // The four dates as exact numbers, since the properties above hold them converted to UTC
    // calendar times. The opening date has no property of its own here.
    AddX(c, ical_names::kDates,
         ExactNumber(task.GetDateCreated()) + "," + ExactNumber(task.GetDateOpened()) + "," +
             ExactNumber(task.GetDateCompleted()) + "," + ExactNumber(task.GetDateModified()));
    AddText(c, icalproperty_new_summary, "SUMMARY", task.GetName());
    AddNotes(c, task);
    icalcomponent_add_property(c, icalproperty_new_priority(IcalPriority(task.GetPriority())));
    // A priority outside the known range keeps its number here, beside whatever IcalPriority made
    // of it.
    if (task.GetPriority() >= kPriorityCount)
        AddX(c, ical_names::kPriority, std::to_string(static_cast<int>(task.GetPriority())));
    AddStatus(c, task);
    if (task.GetIsDueDate()) {
        const icaltimetype due = LocalTime(task.GetDueDate());
        icalcomponent_add_property(c, Zoned(icalproperty_new_dtstart(due)));
        icalcomponent_add_property(c, Zoned(icalproperty_new_due(due)));
    }
    if (task.GetDone())
        icalcomponent_add_property(c, icalproperty_new_completed(UtcTime(task.GetDateCompleted())));
    // A task directly under the root counts as having no category.
    if (const ITMCategory* category = task.GetCategory(); category != nullptr && !category->IsRoot()) {
        AddText(c, icalproperty_new_categories, "CATEGORIES", CategoryPathOf(*category));
        AddX(c, ical_names::kCategoryId, category->GetId());
    }
    if (!task.GetURL().empty())
        AddText(c, icalproperty_new_url, "URL", task.GetURL());
    if (task.GetEstimatedTime() != 0)
        AddX(c, ical_names::kEstimatedTime, ExactNumber(task.GetEstimatedTime()));
    if (task.GetActualTime() != 0)
        AddX(c, ical_names::kActualTime, ExactNumber(task.GetActualTime()));
    AddRecurrence(c, task);
    AddReminder(c, task);
    AddAttendees(c, kernel, task);
    return todo;
}

// The result is the modification date, a hyphen and the hash of the parts. A field whose setter
// does not stamp DateModified must be added as a part, or its change would go unnoticed.
std::string ChangeMarkOf(ITMKernel& kernel, const ITMTask& task) {
    // The setters of the task's other fields stamp DateModified; these change without stamping it.
    std::string parts;
    AddPart(parts, task.GetName());
    AddPart(parts, task.GetNoteText());
    AddPart(parts, task.GetNoteRTFText());
    AddPart(parts, std::to_string(static_cast<int>(task.GetRecurrenceKind())));
    if (const ITMRecurrenceRuleList* rules = task.GetRecurrenceRules(); rules != nullptr)
        AddPart(parts, RuleListBytes(*rules));
    if (const ITMCategory* category = task.GetCategory(); category != nullptr && !category->IsRoot()) {
        AddPart(parts, category->GetId());
        AddPart(parts, CategoryPathOf(*category));
    }
    // A resource can be renamed or get a new address without the task being touched, so its name
    // and address count beside the ids.
    for (const auto& [resource, assignment] : AttendeesOf(kernel, task)) {
        AddPart(parts, resource->GetId());
        AddPart(parts, resource->GetName());
        AddPart(parts, resource->GetEMail());
        AddPart(parts, assignment->GetId());
    }
    // Due dates are written in the system zone, so a change of zone changes the VTODO of an
    // untouched task.
    AddPart(parts, SystemZoneName());
    return ExactNumber(task.GetDateModified()) + "-" + TextHash(parts);
}

IcalComponentPtr NewCalendar() {
    IcalComponentPtr calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(ical_names::kProductId));
    // The calendar takes ownership of the zone component; without release() it would be freed
    // twice.
    icalcomponent_add_component(calendar.get(), SystemZoneComponent().release());
    return calendar;
}

// The text is built on the first call and kept until the program ends, so a zone change in between
// does not show in it. Initialization of a local static is thread-safe.
const std::string& CalendarHeadText() {
    static const std::string head = [] {
        IcalComponentPtr calendar = NewCalendar();
        char* text = icalcomponent_as_ical_string_r(calendar.get());
        std::string whole(text != nullptr ? text : "");
        // The _r variant hands its buffer to the caller, who must free it; the text has been
        // copied by then.
        icalmemory_free_buffer(text);
        const std::string_view end = "END:VCALENDAR\r\n";
        // The end line is cut only if it is really there, so that a VTODO can be appended
        // directly.
        if (whole.size() >= end.size() && std::string_view(whole).substr(whole.size() - end.size()) == end)
            whole.resize(whole.size() - end.size());
        return whole;
    }();
    return head;
}

} // namespace listora
