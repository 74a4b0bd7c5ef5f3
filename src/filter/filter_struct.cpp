/*
 * Stores the filterable fields as an ordered list of separately allocated entries, filled from the
 * constant table or one by one through Add. Lookup by key is a linear scan that ignores ASCII
 * case.
 */
#include "filter/filter_struct.h"

#include "filter/filter_text.h"

namespace listora {

TTMFilterStruct::~TTMFilterStruct() = default;

TTMFilterStructItem* TTMFilterStruct::GetItem(std::int32_t index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(index)].get();
}

TTMFilterStructItem* TTMFilterStruct::Add(const std::string& key, const std::string& className,
                                          const std::string& caption) {
    // Duplicate keys are not refused; FindByName returns the earliest entry. The returned pointer
    // stays valid while the list grows.
    m_items.push_back(std::make_unique<TTMFilterStructItem>(key, className, caption));
    return m_items.back().get();
}

std::int32_t TTMFilterStruct::Count() const {
    return static_cast<std::int32_t>(m_items.size());
}

TTMFilterStructItem* TTMFilterStruct::FindByName(const std::string& key) const {
    for (const auto& item : m_items) {
        if (listora::SameTextIgnoringCase(item->GetKey(), key)) {
            return item.get();
        }
    }
    return nullptr;
}

void TTMFilterStruct::AddStandardEntries() {
    for (const TFilterStructInfo& info : listora::kFilterStructInfo) {
        // Appends without clearing, so a second call would enter every field twice.
        Add(std::string(info.key), std::string(info.className), std::string(info.caption));
    }
}

} // namespace listora
