#pragma once

#include "core/variant.h"

#include <string_view>

namespace listora {

class ITMAssignmentManager;
class ITMFilterItem;
class ITMFilterItemField;
class ITMTask;
class TTMFilterManager;

// Fills value with what a filter condition under key (any letter case) tests on task:
//   FDone          1 when done, 2 when not
//   FStatus        the status number;  FPriority  the priority number
//   FAssignment    the ids of the resources assigned to the task (value untouched when there are none)
//   FTaskName      the name;  FCategory  the category's id, empty without a category
//   FDueDate       the due date-time, null without a due date
//   FDateCreated   the creation date-time;  FDateModified  the last-modified date-time
//   FDateOpened    the opened date-time, null while the status is Created
//   FDateCompletted the completion date-time, null while not done
// Any other key, or no task, leaves value untouched. assignments may be none (no resources then).
void ProvideFilterValue(const ITMTask* task, const ITMAssignmentManager* assignments, std::string_view key,
                        Variant& value);

// The provider the kernel installs in its filter manager: the key is the condition's Name and the
// assignments come from the manager's kernel at each call.
void ProvideKernelFilterValue(TTMFilterManager& manager, const ITMTask* task, Variant& value,
                              const ITMFilterItemField& field, const ITMFilterItem& filter);

} // namespace listora
