#pragma once

#include "core/date_time.h"
#include "core/task_types.h"

#include <cstdint>
#include <string>

namespace listora {

class TTMArch;

// When a task falls due next. Every instant comparison of a rule works at minute precision.
class ITMRecurrenceRule {
public:
    ITMRecurrenceRule() = default;
    virtual ~ITMRecurrenceRule() = default;

    ITMRecurrenceRule(const ITMRecurrenceRule&) = delete;
    ITMRecurrenceRule& operator=(const ITMRecurrenceRule&) = delete;

    virtual TRecurrenceKind GetKind() const = 0;
    virtual std::int32_t GetOccurrenceCount() const = 0;
    virtual listora::DateTime GetRangeEnd() const = 0;
    virtual TRangeKind GetRangeKind() const = 0;
    virtual listora::DateTime GetEndDate() const = 0;
    virtual listora::DateTime GetStart() const = 0;
    virtual void SetOccurrenceCount(std::int32_t count) = 0;
    virtual void SetRangeKind(TRangeKind rangeKind) = 0;
    virtual void SetEndDate(listora::DateTime endDate) = 0;
    virtual void SetStart(listora::DateTime start) = 0;
    virtual std::string Describe() const = 0;
    // Diagnostic lines only; changes nothing.
    virtual void DumpOccurrences() const = 0;
    // The first occurrence later than after, within the rule's range.
    virtual listora::DateTime NextOccurrence(listora::DateTime after) const = 0;
    virtual void LoadFromArchive(TTMArch& archive) = 0;
    virtual void SaveToArchive(TTMArch& archive) const = 0;
    // Copies the common fields from any rule, the kind's own fields only from a rule of the same kind.
    virtual void Assign(const ITMRecurrenceRule& source) = 0;
    virtual bool IsEqual(const ITMRecurrenceRule& other) const = 0;
    virtual bool HasEnd() const = 0;
    virtual bool NeverOccurs() const = 0;
};

} // namespace listora
