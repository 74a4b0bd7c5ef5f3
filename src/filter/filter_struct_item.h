/*
 * Holds one filterable field as three independent strings: its key, its caption and the name of
 * the condition class that tests it.
 */
#pragma once

#include "core/itm_filter_struct_item.h"

#include <string>

namespace listora {

// One field a filter can test.
class TTMFilterStructItem final : public ITMFilterStructItem {
public:
    TTMFilterStructItem(std::string key, std::string className, std::string caption);

    // The getters return references into the entry, so a later setter call changes what they show.
    const std::string& GetKey() const override { return m_key; }
    void SetKey(const std::string& key) override { m_key = key; }
    const std::string& GetCaption() const override { return m_caption; }
    void SetCaption(const std::string& caption) override { m_caption = caption; }
    const std::string& GetFieldClass() const override { return m_fieldClass; }
    // The name is stored unchecked.
    void SetFieldClass(const std::string& className) override { m_fieldClass = className; }

private:
    std::string m_key;
    std::string m_caption;
    std::string m_fieldClass;
};

} // namespace listora
