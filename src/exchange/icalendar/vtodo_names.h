#pragma once

// The program's own iCalendar properties and parameters: what RFC 5545 has no place for, so that a task
// read back from its own export is the task written. An exact value beside a standard property counts only
// while the standard property still says what was written with it: a program that keeps unknown
// properties but changes the standard ones has the last word.
namespace listora::ical_names {

// The rich-text note's bytes in Base64, or kSameAsNote when they are the plain note's (as the program
// stores a note without formatting).
inline constexpr const char* kNoteRtf = "X-LISTORA-NOTE-RTF";
inline constexpr const char* kSameAsNote = "-";
// On kNoteRtf: TextHash of the DESCRIPTION written beside it.
inline constexpr const char* kDescriptionHashParameter = "X-LISTORA-DESCRIPTION-HASH";
// The plain note's bytes, when DESCRIPTION cannot carry them exactly.
inline constexpr const char* kNote = "X-LISTORA-NOTE";
// Any other text whose bytes are no UTF-8, with the field in kFieldParameter.
inline constexpr const char* kBytes = "X-LISTORA-BYTES";
inline constexpr const char* kFieldParameter = "X-LISTORA-FIELD";
inline constexpr const char* kStatus = "X-LISTORA-STATUS";
// Values outside the standard ranges.
inline constexpr const char* kComplete = "X-LISTORA-COMPLETE";
inline constexpr const char* kPriority = "X-LISTORA-PRIORITY";
inline constexpr const char* kCategoryId = "X-LISTORA-CATEGORY-ID";
// Estimated and actual time in days; none is 0.
inline constexpr const char* kEstimatedTime = "X-LISTORA-ESTIMATED-TIME";
inline constexpr const char* kActualTime = "X-LISTORA-ACTUAL-TIME";
// Created, opened, completed and modified, exact day numbers separated by commas.
inline constexpr const char* kDates = "X-LISTORA-DATES";
// Selected kind, last kind and the rule list.
inline constexpr const char* kRecurrence = "X-LISTORA-RECURRENCE";
// Every reminder field but the addresses.
inline constexpr const char* kReminder = "X-LISTORA-REMINDER";
inline constexpr const char* kReminderEMail = "X-LISTORA-REMINDER-EMAIL";
// On ATTENDEE: the resource and the assignment.
inline constexpr const char* kResourceIdParameter = "X-LISTORA-RESOURCE-ID";
inline constexpr const char* kAssignmentIdParameter = "X-LISTORA-ASSIGNMENT-ID";
// On the calendar of a whole database: the category tree and the resources.
inline constexpr const char* kCategory = "X-LISTORA-CATEGORY";
inline constexpr const char* kResource = "X-LISTORA-RESOURCE";

inline constexpr const char* kProductId = "-//Listora//Listora//EN";

} // namespace listora::ical_names
