/*
 * Implements the text condition: TestValue looks for the stored text in the task's value, with
 * ASCII letters folded on both sides, while the protected methods compare, copy and stream that
 * one string. Their casts rely on the caller passing a condition of the same class.
 */
#include "filter/filter_item_field_string.h"

#include "filter/filter_text.h"
#include "filter/variant_conversion.h"
#include "io/tm_archive.h"

namespace listora {

const std::string TTMFilterItemField_String::kClassName = "TTMFilterItemField_String";

void TTMFilterItemField_String::Clear() {
    listora::ScopedUpdate batch(*this);
    m_text.clear();
}

void TTMFilterItemField_String::TestValue(const ITMTask* task, bool& pass) const {
    const listora::Variant value = GetValue(task);
    // A null value leaves pass exactly as the caller set it.
    if (listora::IsNull(value)) {
        return;
    }
    const std::string text = listora::UpperCaseAscii(listora::VariantToText(value, Locale()));
    // "milk" is found in "Buy Milk" because both are upper-cased first; an empty m_text matches at
    // position 0.
    pass = text.find(listora::UpperCaseAscii(m_text)) != std::string::npos;
}

bool TTMFilterItemField_String::IsEqualFields(const TTMFilterItemField& other) const {
    return m_text == static_cast<const TTMFilterItemField_String&>(other).m_text;
}

void TTMFilterItemField_String::AssignFields(const TTMFilterItemField& source) {
    m_text = static_cast<const TTMFilterItemField_String&>(source).m_text;
}

void TTMFilterItemField_String::SaveFields(TTMArch& archive) const {
    archive.WriteString(m_text);
}

void TTMFilterItemField_String::LoadFields(TTMArch& archive) {
    m_text = archive.ReadString();
}

} // namespace listora
