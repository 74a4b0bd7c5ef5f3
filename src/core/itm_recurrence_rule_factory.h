#pragma once

#include "core/task_types.h"

#include <memory>

namespace listora {

class ITMRecurrenceRule;
class ITMRecurrenceRuleList;

// Makes rules with their kinds' defaults, and empty rule lists that make their rules here.
class ITMRecurrenceRuleFactory {
public:
    virtual ~ITMRecurrenceRuleFactory() = default;

    virtual std::unique_ptr<ITMRecurrenceRule> CreateRule(TRecurrenceKind kind) const = 0;
    virtual std::unique_ptr<ITMRecurrenceRuleList> CreateRuleList() const = 0;
};

} // namespace listora
