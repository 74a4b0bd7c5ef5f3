#pragma once

#include "filter/filter_item_field.h"

#include <cstdint>
#include <map>
#include <string>

namespace listora {

// Tests an attribute against a set of accepted keys (status and priority numbers, resource and
// category ids); each key carries the caption the filter bar shows for it.
class TTMFilterItemField_Array final : public TTMFilterItemField {
public:
    static const std::string kClassName;
    using ValueMap = std::map<std::string, std::string>;

    using TTMFilterItemField::TTMFilterItemField;

    const std::string& GetClassName() const override { return kClassName; }

    bool IsEmpty() const override { return m_values.empty() && m_excludeEmpty == 0; }
    void Clear() override;
    void TestValue(const ITMTask* task, bool& pass) const override;

    const ValueMap& GetValues() const { return m_values; }
    // Replaces the caption of a key already present.
    void Add(const std::string& key, const std::string& caption);
    void Remove(const std::string& key);
    bool Contains(const std::string& key) const { return m_values.contains(key); }

    // 1: tasks without a value fail.
    std::uint8_t GetExcludeEmpty() const { return m_excludeEmpty; }
    void SetExcludeEmpty(std::uint8_t exclude) { Change(m_excludeEmpty, exclude); }

protected:
    bool IsEqualFields(const TTMFilterItemField& other) const override;
    void AssignFields(const TTMFilterItemField& source) override;
    void SaveFields(TTMArch& archive) const override;
    void LoadFields(TTMArch& archive) override;

private:
    ValueMap m_values;
    std::uint8_t m_excludeEmpty = 0;
};

} // namespace listora
