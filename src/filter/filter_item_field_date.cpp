#include "filter/filter_item_field_date.h"

#include "filter/variant_conversion.h"
#include "io/tm_archive.h"

namespace listora {

const std::string TTMFilterItemField_Date::kClassName = "TTMFilterItemField_Date";

void TTMFilterItemField_Date::Clear() {
    listora::ScopedUpdate batch(*this);
    m_dateMode = dmNone;
}

void TTMFilterItemField_Date::TestValue(const ITMTask* task, bool& pass) const {
    const listora::Variant value = GetValue(task);
    if (listora::IsNull(value)) {
        pass = m_dateMode == dmNone || m_includeEmpty;
        return;
    }
    const listora::DateTime day = listora::DatePart(listora::VariantToDateTime(value));
    // Empty conditions are skipped before they get here; a mode or operator that no version writes
    // (a damaged file) leaves pass as it is.
    const bool known = m_dateMode == dmRelative || m_dateMode == dmRange ||
                       (m_dateMode == dmCompare && m_operator < listora::kFilterOperatorCount);
    if (known) {
        pass = TestDate(day);
    }
}

bool TTMFilterItemField_Date::TestDate(listora::DateTime day) const {
    switch (m_dateMode) {
    case dmRelative: {
        // Without a clock there is no today, so no day lies in a period relative to it.
        const auto today = Today();
        return today && listora::FilterPeriodSpan(m_period, *today).Contains(day);
    }
    case dmCompare:
        switch (m_operator) {
        case listora::foEqual:
            return day == m_compareDate;
        case listora::foNotEqual:
            return day != m_compareDate;
        case listora::foLess:
            return day < m_compareDate;
        case listora::foLessOrEqual:
            return day <= m_compareDate;
        case listora::foGreater:
            return day > m_compareDate;
        case listora::foGreaterOrEqual:
            return day >= m_compareDate;
        default:
            return false;
        }
    case dmRange:
        return listora::DatePart(m_rangeFrom) <= day && day <= listora::DatePart(m_rangeTo);
    default:
        return false;
    }
}

bool TTMFilterItemField_Date::IsEqualFields(const TTMFilterItemField& other) const {
    const auto& o = static_cast<const TTMFilterItemField_Date&>(other);
    return m_dateMode == o.m_dateMode && m_rangeTo == o.m_rangeTo && m_rangeFrom == o.m_rangeFrom &&
           m_period == o.m_period && m_operator == o.m_operator && m_compareDate == o.m_compareDate &&
           m_includeEmpty == o.m_includeEmpty;
}

void TTMFilterItemField_Date::AssignFields(const TTMFilterItemField& source) {
    const auto& s = static_cast<const TTMFilterItemField_Date&>(source);
    m_dateMode = s.m_dateMode;
    m_rangeFrom = s.m_rangeFrom;
    m_rangeTo = s.m_rangeTo;
    m_period = s.m_period;
    m_operator = s.m_operator;
    m_compareDate = s.m_compareDate;
    // IncludeEmpty is not part of a copy, just as it is not part of the stored record.
}

void TTMFilterItemField_Date::SaveFields(TTMArch& archive) const {
    archive.WriteInt32(m_dateMode);
    archive.WriteDouble(m_rangeFrom);
    archive.WriteDouble(m_rangeTo);
    archive.WriteDouble(m_compareDate);
    archive.WriteInt32(m_period);
    archive.WriteInt32(m_operator);
}

void TTMFilterItemField_Date::LoadFields(TTMArch& archive) {
    // The numbers are stored as int32 but held in a byte, as the writer held them.
    m_dateMode = static_cast<TDateMode>(static_cast<std::uint8_t>(archive.ReadInt32()));
    m_rangeFrom = archive.ReadDouble();
    m_rangeTo = archive.ReadDouble();
    m_compareDate = archive.ReadDouble();
    m_period = static_cast<std::uint8_t>(archive.ReadInt32());
    m_operator = static_cast<std::uint8_t>(archive.ReadInt32());
    m_includeEmpty = false;
}

} // namespace listora
