#pragma once

#include "core/itm_filter_struct.h"
#include "filter/filter_struct_item.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// The constant from which a filter structure entry is made: key, condition class, caption.
struct TFilterStructInfo {
    std::string_view key;
    std::string_view className;
    std::string_view caption;
};

// The key of the category condition the kernel keeps fixed in the work filter.
inline constexpr std::string_view kCategoryFieldKey = "FCategory";

// The fields a task can be filtered by, in the order the kernel enters them.
inline constexpr std::array<TFilterStructInfo, 11> kFilterStructInfo{{
    {"FDone", "TTMFilterItemField_Integer", "Completion"},
    {"FStatus", "TTMFilterItemField_Array", "Status"},
    {"FPriority", "TTMFilterItemField_Array", "Priority"},
    {"FAssignment", "TTMFilterItemField_Array", "Assignment"},
    {"FTaskName", "TTMFilterItemField_String", "Name"},
    {"FDueDate", "TTMFilterItemField_Date", "Due Date"},
    {"FDateCreated", "TTMFilterItemField_Date", "Date Created"},
    {"FDateModified", "TTMFilterItemField_Date", "Date Modified"},
    {"FDateOpened", "TTMFilterItemField_Date", "Date Opened"},
    {"FDateCompletted", "TTMFilterItemField_Date", "Date Completted"},
    {"FCategory", "TTMFilterItemField_Array", "Category"},
}};

// The ordered list of fields a filter can test, owned entry by entry.
class TTMFilterStruct final : public ITMFilterStruct {
public:
    using ITMFilterStruct::ITMFilterStruct;
    ~TTMFilterStruct() override;

    TTMFilterStructItem* GetItem(std::int32_t index) const override;
    TTMFilterStructItem* Add(const std::string& key, const std::string& className, const std::string& caption) override;
    std::int32_t Count() const override;
    TTMFilterStructItem* FindByName(const std::string& key) const override;

    // Appends the entries of listora::kFilterStructInfo.
    void AddStandardEntries();

private:
    std::vector<std::unique_ptr<TTMFilterStructItem>> m_items;
};

} // namespace listora
