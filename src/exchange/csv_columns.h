/*
 * Ties each column of a task CSV file to its header text by position alone: the enumerator's value
 * is the index of its name in kCsvColumnHeaders. CsvColumnOfHeader relies on this when it casts an
 * index to a column, so the two lists must keep the same order. A column added or moved in one has
 * to be added or moved in the other.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace listora {

// The columns of a task CSV file, in the order the exporter writes them.
enum class CsvColumn : std::uint8_t {
    // Numbering starts at 0 without gaps, as array indexes do; giving an enumerator an explicit
    // value would break the lookup.
    Id,
    Name,
    Priority,
    DueDate,
    EstimatedTime,
    ActualTime,
    Done,
    Category,
    ReminderDateTime,
    ReminderFile,
    Complete,
    // Its header is "daysLeft", the one name with a capital letter; "days_left" would come back as
    // Ignored.
    DaysLeft,
    Status,
    ReminderMsgBox,
    LinkFile,
    Note,
    NoteRtf,
    DateCreated,
    DateOpened,
    DateModified,
    DateCompleted,
    // A header this program does not know: read and dropped.
    Ignored,
};

// Ignored is not counted: DateCompleted is 20 and Ignored 21, so Ignored must not be used as an
// index into the names. When a column is added this number has to grow too. Too many names for it
// do not compile, but too few do, and leave blank entries at the end that an empty header would
// match.
inline constexpr std::size_t kCsvColumnCount = 21;

// Header names by column, exactly as written and matched (letter case counts).
inline constexpr std::array<std::string_view, kCsvColumnCount> kCsvColumnHeaders{"id",
                                                                                 "name",
                                                                                 "priority",
                                                                                 "due_date",
                                                                                 "estimated_time",
                                                                                 "actual_time",
                                                                                 "done",
                                                                                 "category",
                                                                                 "reminder_datetime",
                                                                                 "reminder_file",
                                                                                 "complete",
                                                                                 "daysLeft",
                                                                                 "status",
                                                                                 "reminder_msgbox",
                                                                                 "link_file",
                                                                                 "note",
                                                                                 "note_rtf",
                                                                                 "date_created",
                                                                                 "date_opened",
                                                                                 "date_modified",
                                                                                 "date_completed"};

// The column a header names; Ignored for any other text.
CsvColumn CsvColumnOfHeader(std::string_view header);

} // namespace listora
