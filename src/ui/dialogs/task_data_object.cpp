/*
 * Gives a new task's form data its starting dates and default rules, and looks up rules by kind.
 */
#include "ui/dialogs/task_data_object.h"

#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_factory.h"

namespace listora {

TTaskDataObject::TTaskDataObject(const ITMRecurrenceRuleFactory& factory, DateTime now)
    : DueDate(now), ReminderTime(now), ReminderDate(now), RecurrenceRules(factory.CreateRuleList()) {
    RecurrenceRules->ResetDefaults();
}

ITMRecurrenceRule* TTaskDataObject::ActiveRule() const {
    // Looked up on each call, so a changed RecurrenceKind counts at once.
    return RecurrenceRules->FindByKind(RecurrenceKind);
}

ITMRecurrenceRule* TTaskDataObject::OnceRule() const {
    return RecurrenceRules->FindByKind(rkOnce);
}

} // namespace listora
