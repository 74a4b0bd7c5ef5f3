#pragma once

#include "core/date_time.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_factory.h"
#include "core/model_context.h"
#include "support/test_time.h"

#include <memory>

namespace listora::test {

// A rule of the concrete class, made through the context's factory.
template <typename Rule> std::unique_ptr<Rule> MakeKind(const ModelContext& context, TRecurrenceKind kind) {
    std::unique_ptr<ITMRecurrenceRule> made = context.ruleFactory->CreateRule(kind);
    return std::unique_ptr<Rule>(dynamic_cast<Rule*>(made.release()));
}

} // namespace listora::test
