/*
 * Turns a condition's key into the value of a task that the condition tests. The key is looked up
 * in a fixed table, and the id found there selects the task getter in a switch; assignments are
 * the exception and come from the assignment manager. The caller's value is overwritten only when
 * there is something to supply, so it must be initialised beforehand. An absent date counts as
 * something to supply and is written as null.
 */
#include "filter/filter_value_provider.h"

#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_filter_item_field.h"
#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/itm_task.h"
#include "filter/filter_manager.h"
#include "filter/filter_text.h"

#include <array>
#include <cstdint>
#include <vector>

namespace listora {
namespace {

enum class FilterKey : std::uint8_t {
    Done,
    Status,
    Priority,
    Assignment,
    TaskName,
    Category,
    DueDate,
    DateCreated,
    DateOpened,
    DateCompleted,
    DateModified,
};

struct KeyEntry {
    std::string_view key;
    FilterKey id;
};

// The spellings must match the keys in listora::kFilterStructInfo, "FDateCompletted" included. A
// key listed there but not here would leave the tested value untouched.
constexpr std::array<KeyEntry, 11> kKeys{{
    {"FDone", FilterKey::Done},
    {"FStatus", FilterKey::Status},
    {"FPriority", FilterKey::Priority},
    {"FAssignment", FilterKey::Assignment},
    {"FTaskName", FilterKey::TaskName},
    {"FCategory", FilterKey::Category},
    {"FDueDate", FilterKey::DueDate},
    {"FDateCreated", FilterKey::DateCreated},
    {"FDateOpened", FilterKey::DateOpened},
    {"FDateCompletted", FilterKey::DateCompleted},
    {"FDateModified", FilterKey::DateModified},
}};

// Both arguments are evaluated before the call, so the date getter runs even when present is
// false; its result is then dropped.
Variant DateOrNull(bool present, DateTime value) {
    return present ? Variant(value) : Variant();
}

void ProvideAssignment(const ITMTask& task, const ITMAssignmentManager* assignments, Variant& value) {
    if (assignments == nullptr) {
        return;
    }
    std::vector<ITMResource*> resources;
    assignments->GetResourcesOfTask(&task, resources);
    VariantArray ids;
    ids.reserve(resources.size());
    for (const ITMResource* resource : resources) {
        if (resource != nullptr) {
            ids.push_back(resource->GetId());
        }
    }
    // An empty array is never stored, so a task without resources ends like a missing assignment
    // manager: value stays as the caller left it.
    if (!ids.empty()) {
        value = std::move(ids);
    }
}

} // namespace

void ProvideFilterValue(const ITMTask* task, const ITMAssignmentManager* assignments, std::string_view key,
                        Variant& value) {
    if (task == nullptr) {
        return;
    }
    const KeyEntry* entry = nullptr;
    for (const KeyEntry& candidate : kKeys) {
        if (SameTextIgnoringCase(candidate.key, key)) {
            entry = &candidate;
            break;
        }
    }
    if (entry == nullptr) {
        return;
    }
    switch (entry->id) {
    case FilterKey::Done:
        value = std::int32_t{task->GetDone() ? 1 : 2};
        break;
    case FilterKey::Status:
        value = static_cast<std::int32_t>(task->GetStatus());
        break;
    case FilterKey::Priority:
        value = static_cast<std::int32_t>(task->GetPriority());
        break;
    case FilterKey::Assignment:
        ProvideAssignment(*task, assignments, value);
        break;
    case FilterKey::TaskName:
        value = task->GetName();
        break;
    case FilterKey::Category: {
        const ITMCategory* category = task->GetCategory();
        // A missing category gives an empty text rather than null, so a condition always receives
        // a text for this key.
        value = category != nullptr ? category->GetId() : std::string();
        break;
    }
    case FilterKey::DueDate:
        value = DateOrNull(task->GetIsDueDate(), task->GetDueDate());
        break;
    case FilterKey::DateCreated:
        value = task->GetDateCreated();
        break;
    case FilterKey::DateOpened:
        // Whether the date counts is decided by the status, not by the stored date itself.
        value = DateOrNull(task->GetStatus() != tsCreated, task->GetDateOpened());
        break;
    case FilterKey::DateCompleted:
        value = DateOrNull(task->GetDone(), task->GetDateCompleted());
        break;
    case FilterKey::DateModified:
        value = task->GetDateModified();
        break;
    }
}

void ProvideKernelFilterValue(TTMFilterManager& manager, const ITMTask* task, Variant& value,
                              const ITMFilterItemField& field, const ITMFilterItem& /*filter*/) {
    // The assignment manager is fetched anew at each call instead of being kept, and may be null.
    ProvideFilterValue(task, manager.GetKernel().GetAssignmentManager(), field.GetName(), value);
}

} // namespace listora
