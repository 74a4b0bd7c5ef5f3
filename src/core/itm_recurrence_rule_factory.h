#pragma once

#include "core/task_types.h"

#include <memory>

class ITMRecurrenceRule;

// Makes a rule of a kind with that kind's defaults.
class ITMRecurrenceRuleFactory {
public:
    virtual ~ITMRecurrenceRuleFactory() = default;

    virtual std::unique_ptr<ITMRecurrenceRule> CreateRule(TRecurrenceKind kind) const = 0;
};
