/*
 * Compares the display texts of priorities, statuses and reminder settings with fixed tables,
 * including stored bytes that have no text.
 */
#include "core/task_types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace listora::test {
namespace {

struct TextCase {
    // The same byte is tried as a priority and as a status. 0x85 keeps 5 in its low seven bits and
    // reads "Urgent" and "Ok"; 0xFF keeps 127 and has no text.
    std::uint8_t stored;
    const char* priority;
    const char* status;
};

// Texts are looked up with the low seven bits; bytes beyond the enumerations have none.
const TextCase kCases[] = {
    {0, "Lowest", "Created"},
    {1, "Low", "Open"},
    {2, "Normal", "Waiting"},
    {3, "High", "Put On Hold"},
    {4, "Highest", "Cancelled"},
    {5, "Urgent", "Ok"},
    {0x80, "Lowest", "Created"},
    {0x85, "Urgent", "Ok"},
    {6, "", ""},
    {0x7F, "", ""},
    {0xFF, "", ""},
};

TEST(TaskTypesTest, PriorityAndStatusDisplayTexts) {
    for (const TextCase& c : kCases) {
        // Cast to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(c.stored));
        EXPECT_EQ(listora::PriorityText(static_cast<TTaskPriority>(c.stored)), c.priority);
        EXPECT_EQ(listora::StatusText(static_cast<TTaskStatus>(c.stored)), c.status);
    }
}

TEST(TaskTypesTest, ReminderKindAndUnitTexts) {
    EXPECT_EQ(listora::ReminderKindText(rmAt), "At");
    EXPECT_EQ(listora::ReminderKindText(rmBefore), "Before");
    EXPECT_EQ(listora::ReminderUnitText(ruMinutes), "Minutes");
    EXPECT_EQ(listora::ReminderUnitText(ruWeeks), "Weeks");
    // One past ruWeeks, which is 3: an unknown unit gives an empty text.
    EXPECT_EQ(listora::ReminderUnitText(static_cast<TReminderUnit>(4)), "");
}

} // namespace
} // namespace listora::test
