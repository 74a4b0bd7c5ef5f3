#pragma once

#include "core/itm_filter_item.h"
#include "filter/filter_item_field.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace listora {

class TTMArch;
class TTMFilterManager;

// A named, ordered list of conditions, which it owns; a task passes when it passes every one.
class TTMFilterItem final : public ITMFilterItem {
public:
    // manager may be none: the filter then opens no update batches and finds no values.
    explicit TTMFilterItem(TTMFilterManager* manager);
    ~TTMFilterItem() override;

    TTMFilterItemField* GetField(std::int32_t index) const override;
    bool AllEnabled() const override;
    void SetAllEnabled(bool enabled) override;
    ITMFilterManager* GetManager() const override;
    TTMFilterManager* GetFilterManager() const { return m_manager; }
    void TestTask(const ITMTask* task, bool& pass) const override;
    bool IsEmpty() const override;
    void RemoveFields(bool all) override;
    std::int32_t FieldCount() const override;
    TTMFilterItemField* FindField(const std::string& key) const override;
    TTMFilterItemField* AddField(const std::string& className, const std::string& key) override;
    bool IsEqual(const ITMFilterItem* other) const override;
    void DeleteField(const std::string& key) override;
    void ClearField(const std::string& key) override;
    bool IsFieldEmpty(const std::string& key) const override;
    void Assign(const ITMFilterItem& source, bool withFixed) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    bool IsEqualUnchecked(const ITMFilterItem& other) const override;

    // The filter record: Id, Name and the conditions, each behind its class name. Reading replaces
    // every condition, fixed ones included, and refuses an unknown class name with
    // listora::ArchiveError (its record's length cannot be known, so nothing after it can be read).
    void SaveToArchive(TTMArch& archive) const;
    void LoadFromArchive(TTMArch& archive);

private:
    std::int32_t IndexOfField(const std::string& key) const;
    std::int32_t NonFixedCount() const;

    TTMFilterManager* m_manager;
    std::vector<std::unique_ptr<TTMFilterItemField>> m_fields;
};

} // namespace listora
