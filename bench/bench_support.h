#pragma once

#include "core/clock.h"
#include "core/model_context.h"
#include "core/ports/prompter.h"
#include "kernel/facade.h"
#include "scheduling/recurrence_rule_factory.h"

namespace listora::bench {

// What a running program hands its managers: a clock standing at a fixed moment, no questions, and a
// kernel for managers made on their own to belong to.
struct Surroundings {
    ManualClock clock{EncodeDate(2026, 12, 16) + EncodeTime(9, 30)};
    SilentPrompter prompter;
    ModelContext context;
    TTMRecurrenceRuleFactory factory{context};
    TTMFacade kernel{clock, prompter};

    Surroundings() {
        context.clock = &clock;
        context.prompter = &prompter;
        context.ruleFactory = &factory;
    }
};

} // namespace listora::bench
