/*
 * Compares a task's value with one whole number, as long as the use flag is set. Number and flag
 * are cleared, copied, compared and stored together, number first in the archive.
 */
#include "filter/filter_item_field_integer.h"

#include "filter/variant_conversion.h"
#include "io/tm_archive.h"

namespace listora {

const std::string TTMFilterItemField_Integer::kClassName = "TTMFilterItemField_Integer";

void TTMFilterItemField_Integer::Clear() {
    listora::ScopedUpdate batch(*this);
    m_value = 0;
    m_useValue = false;
}

void TTMFilterItemField_Integer::TestValue(const ITMTask* task, bool& pass) const {
    const listora::Variant value = GetValue(task);
    if (listora::IsNull(value)) {
        // pass is still true when TestTask calls this, so a task without a value gets through.
        return;
    }
    pass = !m_useValue || listora::VariantToInteger(value) == m_value;
}

bool TTMFilterItemField_Integer::IsEqualFields(const TTMFilterItemField& other) const {
    const auto& o = static_cast<const TTMFilterItemField_Integer&>(other);
    // The number counts even while unused: 5 and 7 with the flag off are unequal.
    return m_value == o.m_value && m_useValue == o.m_useValue;
}

void TTMFilterItemField_Integer::AssignFields(const TTMFilterItemField& source) {
    const auto& s = static_cast<const TTMFilterItemField_Integer&>(source);
    m_value = s.m_value;
    m_useValue = s.m_useValue;
}

void TTMFilterItemField_Integer::SaveFields(TTMArch& archive) const {
    archive.WriteInt32(m_value);
    archive.WriteBool(m_useValue);
}

void TTMFilterItemField_Integer::LoadFields(TTMArch& archive) {
    // Same order as in SaveFields, since the record carries no field names.
    m_value = archive.ReadInt32();
    m_useValue = archive.ReadBool();
}

} // namespace listora
