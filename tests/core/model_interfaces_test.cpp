// Compiles every model interface together and checks the class tree they form.
#include "core/assignment_event_listener.h"
#include "core/base_item.h"
#include "core/category_event_listener.h"
#include "core/event_listener.h"
#include "core/event_manager.h"
#include "core/guid.h"
#include "core/itm_assignment.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_base_manager.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_item_field.h"
#include "core/itm_filter_manager.h"
#include "core/itm_filter_struct.h"
#include "core/itm_filter_struct_item.h"
#include "core/itm_kernel.h"
#include "core/itm_kernel_listener.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_factory.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/observer_list.h"
#include "core/reminder_listener.h"
#include "core/resource_event_listener.h"
#include "core/task_event_listener.h"
#include "core/task_types.h"
#include "core/variant.h"
#include "io/stream.h"
#include "io/tm_archive.h"

#include <cstddef>
#include <type_traits>

namespace listora::test {
namespace {

// is_base_of alone also holds for a private or ambiguous base. Requiring the pointer conversion
// too means that a Derived can really be passed where a Base pointer is expected.
template <class Derived, class Base>
constexpr bool kIsPublicBase = std::is_base_of_v<Base, Derived>&& std::is_convertible_v<Derived*, Base*>;

// Managers are items themselves, so code that works on TTMBaseItem accepts a manager as well as a
// task or category. These checks run at compile time: a broken one stops the build, and no test
// has to be run.
static_assert(kIsPublicBase<ITMBaseManager, TTMBaseItem>);
static_assert(kIsPublicBase<ITMTask, TTMBaseItem>);
static_assert(kIsPublicBase<ITMCategory, TTMBaseItem>);
static_assert(kIsPublicBase<ITMResource, TTMBaseItem>);
static_assert(kIsPublicBase<ITMAssignment, TTMBaseItem>);
static_assert(kIsPublicBase<ITMFilterItemField, TTMBaseItem>);
static_assert(kIsPublicBase<ITMFilterItem, TTMBaseItem>);
static_assert(kIsPublicBase<ITMFilterStructItem, TTMBaseItem>);
// These reach TTMBaseItem through ITMBaseManager, so they also take over its rule, checked at the
// end, that a manager is built for a kernel.
static_assert(kIsPublicBase<ITMTaskManager, ITMBaseManager>);
static_assert(kIsPublicBase<ITMCategoryManager, ITMBaseManager>);
static_assert(kIsPublicBase<ITMResourceManager, ITMBaseManager>);
static_assert(kIsPublicBase<ITMAssignmentManager, ITMBaseManager>);
static_assert(kIsPublicBase<ITMFilterManager, ITMBaseManager>);
// The filter struct counts as a manager, while ITMFilterStructItem above is a plain item.
static_assert(kIsPublicBase<ITMFilterStruct, ITMBaseManager>);
// The kernel and the recurrence rule stay outside the item tree, so neither can be handed over as
// a TTMBaseItem.
static_assert(!std::is_base_of_v<TTMBaseItem, ITMKernel>);
static_assert(!std::is_base_of_v<TTMBaseItem, ITMRecurrenceRule>);

// Abstract means that at least one pure virtual function is left. Giving the last one a body in
// the interface would make the class instantiable and fail here.
static_assert(std::is_abstract_v<ITMTask> && std::is_abstract_v<ITMTaskManager>);
static_assert(std::is_abstract_v<ITMCategory> && std::is_abstract_v<ITMCategoryManager>);
static_assert(std::is_abstract_v<ITMResource> && std::is_abstract_v<ITMResourceManager>);
static_assert(std::is_abstract_v<ITMAssignment> && std::is_abstract_v<ITMAssignmentManager>);
static_assert(std::is_abstract_v<ITMKernel> && std::is_abstract_v<ITMRecurrenceRule>);
static_assert(std::is_abstract_v<ITMRecurrenceRuleFactory>);
static_assert(std::is_abstract_v<ITMFilterItemField> && std::is_abstract_v<ITMFilterItem>);
static_assert(std::is_abstract_v<ITMFilterStructItem> && std::is_abstract_v<ITMFilterStruct>);
static_assert(std::is_abstract_v<ITMFilterManager>);
static_assert(std::is_abstract_v<ITaskEventListener> && std::is_abstract_v<IReminderListener>);
static_assert(std::is_abstract_v<ICategoryEventListener> && std::is_abstract_v<IResourceEventListener>);
static_assert(std::is_abstract_v<IAssignmentEventListener> && std::is_abstract_v<ITMKernelListener>);

// Owners delete through these bases.
static_assert(std::has_virtual_destructor_v<TTMBaseItem> && std::has_virtual_destructor_v<ITMKernel>);
// Deleting a derived object through a base pointer is undefined behaviour unless the base
// destructor is virtual.
static_assert(std::has_virtual_destructor_v<ITMRecurrenceRule> && std::has_virtual_destructor_v<ITaskEventListener>);

// Identities are never copied.
static_assert(!std::is_copy_constructible_v<TTMBaseItem> && !std::is_copy_assignable_v<TTMBaseItem>);

// The stored byte values.
static_assert(sizeof(TTaskPriority) == 1 && sizeof(TTaskStatus) == 1 && sizeof(TRecurrenceKind) == 1);
// Checks the first value, one in the middle and a high one. A new enumerator slipped in between
// would push tpUrgent from 5 to 6, and bytes already stored would then read as another priority.
static_assert(tpLowest == 0 && tpNormal == 2 && tpUrgent == 5);
static_assert(tsCreated == 0 && tsPutOnHold == 3 && tsOk == 5);
// All six kinds are spelled out, so swapping any two of them is noticed.
static_assert(rkHourly == 0 && rkDaily == 1 && rkWeekly == 2 && rkMonthly == 3 && rkAnnually == 4 && rkOnce == 5);
static_assert(reNoEnd == 0 && reAfterCount == 1 && reOnDate == 2);
static_assert(rmAt == 0 && rmBefore == 1 && ruMinutes == 0 && ruWeeks == 3);
// The event bus tests write these numbers into their expected log lines, such as "15  0", so a
// changed value breaks those texts too.
static_assert(listora::EventKind::FilterChanged == 15 && listora::EventKind::FilterPresetDeleted == 17);
static_assert(listora::EventKind::FilterPresetChanged == 18 && listora::EventKind::FilterPresetAdded == 19);

// The forward declarations name the real stream and archive classes.
static_assert(
    std::is_invocable_v<decltype(&ITMKernelListener::OnAfterLoad), ITMKernelListener&, listora::Stream*, bool>);
// Invoked on a const rule: saving must not need a modifiable object. Loading, checked next, takes
// a modifiable one.
static_assert(std::is_invocable_v<decltype(&ITMRecurrenceRule::SaveToArchive), const ITMRecurrenceRule&, TTMArch&>);
static_assert(std::is_invocable_v<decltype(&ITMFilterItemField::LoadFromArchive), ITMFilterItemField&, TTMArch&>);

// A manager is always made for a kernel, which it then relies on: none cannot be passed.
static_assert(std::is_constructible_v<ITMBaseManager, ITMKernel&>);
// A pointer could be null, while a reference cannot be made from nothing. That lets a manager use
// its kernel without testing for it.
static_assert(!std::is_constructible_v<ITMBaseManager, ITMKernel*>);
// Checked separately from the pointer above, because a constructor taking some other pointer type
// would still accept a bare nullptr.
static_assert(!std::is_constructible_v<ITMBaseManager, std::nullptr_t>);
static_assert(!std::is_default_constructible_v<ITMBaseManager>);
// The constructor has to be explicit. Otherwise passing a kernel where a manager is expected would
// quietly create a temporary manager.
static_assert(!std::is_convertible_v<ITMKernel&, ITMBaseManager>);

} // namespace
} // namespace listora::test
