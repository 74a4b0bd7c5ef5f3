#pragma once

#include "core/date_time.h"
#include "core/itm_recurrence_rule.h"
#include "core/model_context.h"
#include "core/task_types.h"

#include <cstdint>
#include <string>

namespace listora {

// The common fields and operations of every rule kind. Each kind supplies its own search for the next
// occurrence (KindNext) and computes the other points of its series directly, never by stepping through
// the occurrences one at a time.
class TTMRecurrenceRuleBase : public ITMRecurrenceRule {
public:
    ~TTMRecurrenceRuleBase() override = default;

    TRecurrenceKind GetKind() const final { return m_kind; }
    std::int32_t GetOccurrenceCount() const final { return m_occurrenceCount; }
    listora::DateTime GetRangeEnd() const override;
    TRangeKind GetRangeKind() const final { return m_rangeKind; }
    listora::DateTime GetEndDate() const final { return m_endDate; }
    listora::DateTime GetStart() const final { return m_start; }
    void SetOccurrenceCount(std::int32_t count) final { m_occurrenceCount = count; }
    void SetRangeKind(TRangeKind rangeKind) final { m_rangeKind = rangeKind; }
    void SetEndDate(listora::DateTime endDate) final { m_endDate = endDate; }
    void SetStart(listora::DateTime start) final { m_start = start; }
    void DumpOccurrences() const override;
    listora::DateTime NextOccurrence(listora::DateTime after) const final;
    void LoadFromArchive(TTMArch& archive) override;
    void SaveToArchive(TTMArch& archive) const override;
    void Assign(const ITMRecurrenceRule& source) override;
    bool IsEqual(const ITMRecurrenceRule& other) const override;
    bool HasEnd() const final { return m_rangeKind != reNoEnd; }
    bool NeverOccurs() const final;

    // The kind's first occurrence later than after, ignoring the range.
    virtual listora::DateTime KindNext(listora::DateTime after) const = 0;

protected:
    TTMRecurrenceRuleBase(const listora::ModelContext& context, TRecurrenceKind kind);

    // The occurrences after Start form a chain (each the KindNext of the one before). The last link that
    // is not later than end; the first link when even that one is later.
    virtual listora::DateTime LastOccurrenceUntil(listora::DateTime end) const = 0;
    // The n-th occurrence (n >= 1), the first at or after Start counting as the first.
    virtual listora::DateTime NthOccurrence(std::int32_t n) const = 0;
    // False for a rule none of whose days can ever come; it answers Start, and NeverOccurs says so.
    virtual bool CanOccur() const { return true; }

    // The first instant with Start's time of day that is later than after, and never before Start.
    listora::DateTime CalendarCandidate(listora::DateTime after) const;
    // A CR, the start and the range, as every summary but the one-off's ends.
    std::string DescribeTail() const;
    std::string DateText(listora::DateTime value) const;

private:
    const listora::ModelContext* m_context;
    listora::DateTime m_start;
    TRangeKind m_rangeKind = reNoEnd;
    std::int32_t m_occurrenceCount = 10;
    listora::DateTime m_endDate;
    TRecurrenceKind m_kind;
};

} // namespace listora
