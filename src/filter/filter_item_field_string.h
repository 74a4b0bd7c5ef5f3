#pragma once

#include "filter/filter_item_field.h"

#include <string>

namespace listora {

// Tests a text attribute: it passes when the task's text contains Text, ASCII letters compared
// without regard to case.
class TTMFilterItemField_String final : public TTMFilterItemField {
public:
    static const std::string kClassName;

    using TTMFilterItemField::TTMFilterItemField;

    const std::string& GetClassName() const override { return kClassName; }

    bool IsEmpty() const override { return m_text.empty(); }
    void Clear() override;
    void TestValue(const ITMTask* task, bool& pass) const override;

    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { Change(m_text, text); }

protected:
    bool IsEqualFields(const TTMFilterItemField& other) const override;
    void AssignFields(const TTMFilterItemField& source) override;
    void SaveFields(TTMArch& archive) const override;
    void LoadFields(TTMArch& archive) override;

private:
    std::string m_text;
};

} // namespace listora
