#pragma once

#include "core/date_time.h"
#include "filter/date_period.h"
#include "filter/filter_item_field.h"

#include <cstdint>
#include <string>

namespace listora {

// Tests a date-time attribute: within a period relative to today, compared with one date, or
// within a range of dates. Only the date part of the task's value counts.
class TTMFilterItemField_Date final : public TTMFilterItemField {
public:
    static const std::string kClassName;

    using TTMFilterItemField::TTMFilterItemField;

    const std::string& GetClassName() const override { return kClassName; }

    bool IsEmpty() const override { return m_dateMode == dmNone; }
    // Only the mode: the other fields stay for the next time the condition is switched on.
    void Clear() override;
    void TestValue(const ITMTask* task, bool& pass) const override;

    TDateMode GetDateMode() const { return m_dateMode; }
    void SetDateMode(TDateMode mode) { Change(m_dateMode, mode); }
    listora::DateTime GetRangeTo() const { return m_rangeTo; }
    void SetRangeTo(listora::DateTime value) { Change(m_rangeTo, value); }
    listora::DateTime GetRangeFrom() const { return m_rangeFrom; }
    void SetRangeFrom(listora::DateTime value) { Change(m_rangeFrom, value); }
    std::uint8_t GetPeriod() const { return m_period; }
    void SetPeriod(std::uint8_t period) { Change(m_period, period); }
    std::uint8_t GetOperator() const { return m_operator; }
    void SetOperator(std::uint8_t op) { Change(m_operator, op); }
    listora::DateTime GetCompareDate() const { return m_compareDate; }
    // Keeps the date only.
    void SetCompareDate(listora::DateTime value) { Change(m_compareDate, listora::DatePart(value)); }
    bool GetIncludeEmpty() const { return m_includeEmpty; }
    void SetIncludeEmpty(bool include) { Change(m_includeEmpty, include); }

protected:
    bool IsEqualFields(const TTMFilterItemField& other) const override;
    void AssignFields(const TTMFilterItemField& source) override;
    void SaveFields(TTMArch& archive) const override;
    void LoadFields(TTMArch& archive) override;

private:
    bool TestDate(listora::DateTime day) const;

    TDateMode m_dateMode = dmNone;
    listora::DateTime m_rangeTo = 0.0;
    listora::DateTime m_rangeFrom = 0.0;
    std::uint8_t m_period = 0;
    std::uint8_t m_operator = 0;
    listora::DateTime m_compareDate = 0.0;
    bool m_includeEmpty = false;
};

} // namespace listora
