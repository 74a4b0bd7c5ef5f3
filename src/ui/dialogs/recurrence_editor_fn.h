#pragma once

#include "core/task_types.h"

#include <functional>

class QWidget;

namespace listora {

class ITMRecurrenceRuleList;

// Opens the recurrence editor over a task's rules and chosen kind. True (Finish): rules and kind were
// changed; false (Cancel): nothing was. An empty function behaves as Cancel.
using RecurrenceEditorFn = std::function<bool(QWidget* parent, ITMRecurrenceRuleList& rules, TRecurrenceKind& kind)>;

} // namespace listora
