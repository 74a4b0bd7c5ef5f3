/*
 * Turns stored enumeration bytes into display texts kept in function-local static tables, with one
 * shared bounds check, so an out-of-range byte never indexes past a table.
 */
#include "core/task_types.h"

#include <array>
#include <cstddef>

namespace listora {

namespace {

// The result is a reference, so the out-of-range answer has to be a static string; a temporary
// would be gone on return.
template <std::size_t N> const std::string& LookUp(const std::array<std::string, N>& texts, unsigned value) {
    static const std::string none;
    return value < N ? texts[value] : none;
}

} // namespace

const std::string& PriorityText(TTaskPriority priority) {
    static const std::array<std::string, kPriorityCount> texts{"Lowest", "Low", "Normal", "High", "Highest", "Urgent"};
    // The mask drops the top bit: 0x85 reads as 5 and gives "Urgent", while 6 is past the table.
    return LookUp(texts, priority & 0x7Fu);
}

const std::string& StatusText(TTaskStatus status) {
    static const std::array<std::string, kStatusCount> texts{"Created",     "Open",      "Waiting",
                                                             "Put On Hold", "Cancelled", "Ok"};
    return LookUp(texts, status & 0x7Fu);
}

const std::string& ReminderKindText(TReminderKind kind) {
    static const std::array<std::string, 2> texts{"At", "Before"};
    return LookUp(texts, kind);
}

const std::string& ReminderUnitText(TReminderUnit unit) {
    static const std::array<std::string, 4> texts{"Minutes", "Hours", "Days", "Weeks"};
    return LookUp(texts, unit);
}

} // namespace listora
