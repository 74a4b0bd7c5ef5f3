#pragma once

#include "filter/filter_item_field.h"

#include <cstdint>
#include <string>

namespace listora {

// Tests a whole-number attribute: with UseValue set it passes only tasks whose value is Value.
class TTMFilterItemField_Integer final : public TTMFilterItemField {
public:
    static const std::string kClassName;

    using TTMFilterItemField::TTMFilterItemField;

    const std::string& GetClassName() const override { return kClassName; }

    bool IsEmpty() const override { return !m_useValue; }
    void Clear() override;
    void TestValue(const ITMTask* task, bool& pass) const override;

    std::int32_t GetValue() const { return m_value; }
    void SetValue(std::int32_t value) { Change(m_value, value); }
    bool GetUseValue() const { return m_useValue; }
    void SetUseValue(bool use) { Change(m_useValue, use); }

    // The task's value: the base's GetValue, which the kind's own Value getter hides.
    using TTMFilterItemField::GetValue;

protected:
    bool IsEqualFields(const TTMFilterItemField& other) const override;
    void AssignFields(const TTMFilterItemField& source) override;
    void SaveFields(TTMArch& archive) const override;
    void LoadFields(TTMArch& archive) override;

private:
    std::int32_t m_value = 0;
    bool m_useValue = false;
};

} // namespace listora
