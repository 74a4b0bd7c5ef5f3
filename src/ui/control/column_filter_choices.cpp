/*
 * Builds the entries of a column's filter drop-down and applies the chosen one to the kernel's
 * work filter. The entry's value links the two steps: -1 lifts the condition, and other values are
 * a priority or status number, a period number or a resource's position. List columns leave out
 * what the condition already holds, so repeated choices add up, whereas a new date choice replaces
 * the last. Since resources go by position, a choice must be applied before their order changes.
 */
#include "ui/control/column_filter_choices.h"

#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/itm_filter_struct.h"
#include "core/itm_filter_struct_item.h"
#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/scoped_update.h"
#include "core/task_types.h"
#include "filter/date_period.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_item_field_date.h"

#include <string_view>

namespace listora {

namespace {

// Named because they are also tested outside the switch; date columns are recognised by their key
// instead.
constexpr int kPriorityColumn = 3;
constexpr int kStatusColumn = 13;
constexpr int kResourcesColumn = 19;

// The filter field a column's drop-down works on; empty for a column without one.
std::string_view ColumnFilterKey(int columnId) {
    // Keys are looked up by name in the work filter and the filter structure, so the spelling must
    // match exactly. Columns 4 and 22 share one key and therefore one condition.
    switch (columnId) {
    case kPriorityColumn:
        return "FPriority";
    case kStatusColumn:
        return "FStatus";
    case 4:
    case 22:
        return "FDueDate";
    case 15:
        return "FDateCreated";
    case 16:
        return "FDateOpened";
    case 17:
        return "FDateCompletted";
    case 18:
        return "FDateModified";
    case kResourcesColumn:
        return "FAssignment";
    default:
        return {};
    }
}

bool IsDateColumn(int columnId) {
    // Goes by prefix: column 4 gives "FDueDate" and passes, column 13 gives "FStatus" and fails,
    // and an unknown column's empty key fails too.
    return ColumnFilterKey(columnId).starts_with("FD") && ColumnFilterKey(columnId) != "FDone";
}

ITMFilterItem* WorkFilter(const ITMKernel& kernel) {
    const ITMFilterManager* manager = kernel.GetFilterManager();
    return manager != nullptr ? manager->GetWorkItem() : nullptr;
}

const TTMFilterItemField_Array* ListCondition(const ITMKernel& kernel, std::string_view key) {
    const ITMFilterItem* work = WorkFilter(kernel);
    // Null when the work filter, the field or the list type is absent; Contains treats that as an
    // empty list, so all values are offered.
    return work != nullptr ? dynamic_cast<const TTMFilterItemField_Array*>(work->FindField(std::string(key))) : nullptr;
}

bool Contains(const TTMFilterItemField_Array* condition, const std::string& key) {
    return condition != nullptr && condition->Contains(key);
}

} // namespace

std::vector<ColumnFilterChoice> ColumnFilterChoices(ITMKernel& kernel, int columnId) {
    // Present for each column, even one without a filter field.
    std::vector<ColumnFilterChoice> choices{{"(All)", -1}};
    const std::string_view key = ColumnFilterKey(columnId);
    if (columnId == kPriorityColumn || columnId == kStatusColumn) {
        const TTMFilterItemField_Array* condition = ListCondition(kernel, key);
        // One bound serves both columns, so priorities and statuses are both taken to run from 0
        // to kPriorityCount - 1.
        for (int value = 0; value < kPriorityCount; ++value) {
            // The condition keeps numbers as decimal text, the same form ApplyColumnFilterChoice
            // adds: 2 is "2".
            if (!Contains(condition, std::to_string(value))) {
                choices.push_back({columnId == kPriorityColumn ? PriorityText(static_cast<TTaskPriority>(value))
                                                               : StatusText(static_cast<TTaskStatus>(value)),
                                   value});
            }
        }
    } else if (IsDateColumn(columnId)) {
        for (int period = 0; period < kFilterPeriodCount; ++period) {
            choices.push_back({FilterPeriodName(period), period});
        }
    } else if (columnId == kResourcesColumn) {
        const TTMFilterItemField_Array* condition = ListCondition(kernel, key);
        if (const ITMResourceManager* resources = kernel.GetResourceManager()) {
            for (std::int32_t i = 0; i < resources->GetCount(); ++i) {
                const ITMResource* resource = resources->GetResource(i);
                if (resource != nullptr && !Contains(condition, resource->GetId())) {
                    // The value is the position among all resources, not among the entries: if the
                    // second of three is already filtered, the values are 0 and 2.
                    choices.push_back({resource->GetName(), i});
                }
            }
        }
    }
    return choices;
}

void ApplyColumnFilterChoice(ITMKernel& kernel, int columnId, int value, const std::string& text) {
    const std::string key(ColumnFilterKey(columnId));
    ITMFilterManager* manager = kernel.GetFilterManager();
    ITMFilterItem* work = WorkFilter(kernel);
    if (key.empty() || work == nullptr) {
        return;
    }
    // Opened only once there is something to work on; its destructor runs on the early returns
    // below as well.
    ScopedUpdate batch(kernel);
    if (value == -1) {
        // No field means no restriction, so clearing deletes the whole condition. Listeners are
        // told even if there was none.
        if (work->FindField(key) != nullptr) {
            work->DeleteField(key);
        }
        manager->NotifyFilterChanged();
        return;
    }
    std::string listKey = std::to_string(value);
    if (columnId == kResourcesColumn) {
        // The drop-down carries the resource's position; the condition keeps its id.
        const ITMResourceManager* resources = kernel.GetResourceManager();
        const ITMResource* resource = resources != nullptr ? resources->GetResource(value) : nullptr;
        // A position that yields no resource ends the call before a condition is created.
        if (resource == nullptr) {
            return;
        }
        listKey = resource->GetId();
    }
    ITMFilterItemField* field = work->FindField(key);
    // The condition is created on first use, and the structure's entry decides its class. If there
    // is no entry, field stays null and both casts below fail.
    if (field == nullptr) {
        const ITMFilterStruct* structure = kernel.GetFilterStruct();
        const ITMFilterStructItem* entry = structure != nullptr ? structure->FindByName(key) : nullptr;
        field = entry != nullptr ? work->AddField(entry->GetFieldClass(), key) : nullptr;
    }
    if (auto* list = dynamic_cast<TTMFilterItemField_Array*>(field)) {
        // Must precede Add, after which the list is no longer empty. Only the first resource sets
        // this, so later choices keep whatever setting is there.
        if (columnId == kResourcesColumn && list->IsEmpty()) {
            list->SetExcludeEmpty(1);
        }
        list->Add(listKey, text);
    } else if (auto* date = dynamic_cast<TTMFilterItemField_Date*>(field)) {
        // Checked before the cast to one byte, which would turn 256 into period 0.
        if (value < 0 || value >= kFilterPeriodCount) {
            return;
        }
        // The mode is set along with the period, so a condition left in another mode switches to
        // the relative one.
        date->SetDateMode(dmRelative);
        date->SetPeriod(static_cast<std::uint8_t>(value));
    }
    manager->NotifyFilterChanged();
}

} // namespace listora
