#pragma once

#include "core/date_time.h"
#include "core/itm_filter_manager.h"
#include "core/model_context.h"
#include "core/variant.h"
#include "filter/filter_item.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace listora {

class ITMFilterStruct;
class ITMTask;
class TTMArch;

// Holds the work filter in force (position 0, named "WorkItem") and the presets saved from it
// (positions 1 …), tells the kernel's event bus of every change and finds the values conditions test
// through the value provider the kernel installs.
class TTMFilterManager final : public ITMFilterManager {
public:
    // Fills value with the task's value for the condition's key; leaves it alone when it has none.
    using ValueProvider = std::function<void(TTMFilterManager& manager, const ITMTask* task, listora::Variant& value,
                                             const ITMFilterItemField& field, const ITMFilterItem& filter)>;

    // kernel may be none (no batches, no events); context must outlive the manager.
    TTMFilterManager(ITMKernel& kernel, const listora::ModelContext& context);
    ~TTMFilterManager() override;

    TTMFilterItem* GetPreset(std::int32_t index) const override;
    TTMFilterItem* GetWorkItem() const override;
    std::int32_t SaveAsPreset(const std::string& name) override;
    void ApplyPreset(std::int32_t index) override;
    void DeletePreset(std::int32_t index) override;
    void SavePreset(std::int32_t index) override;
    void NotifyFilterChanged() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    std::int32_t PresetCount() const override;
    TTMFilterItem* NewItem();

    void SetValueProvider(ValueProvider provider) { m_valueProvider = std::move(provider); }
    void ProvideValue(const ITMTask* task, const ITMFilterItem& filter, listora::Variant& value,
                      const ITMFilterItemField& field);

    // Deletes every preset and empties the work filter; its fixed conditions stay, cleared.
    void ClearAll();

    // The filter block: the manager's Id and Name, the work filter, the preset count and the presets.
    // Reading replaces the work filter's conditions (the fixed one included) by the stored ones and
    // refuses damaged data with listora::ArchiveError.
    void SaveToArchive(TTMArch& archive) const;
    void LoadFromArchive(TTMArch& archive);
    // The presets alone (their count, then each), as the filter block holds them; reading replaces them.
    void SavePresetsToArchive(TTMArch& archive) const;
    void LoadPresetsFromArchive(TTMArch& archive);
    // The work filter alone; reading replaces it and tells that the filter changed.
    void LoadWorkFilterFromArchive(TTMArch& archive);

    // Adds to the work filter a fixed condition of the class the structure lists for key, as the
    // kernel does for the category selection; none when the structure has no such key or names an
    // unknown class. The manager keeps such a condition present from then on: reading a file whose
    // work filter lacks it, or emptying the manager after a damaged file, adds it back, empty.
    TTMFilterItemField* AddFixedField(const ITMFilterStruct& structure, const std::string& key);
    // Drops a deleted category from the work filter's category condition, if there is one.
    void ForgetCategory(const std::string& categoryId);

    const listora::ModelContext& GetContext() const { return m_context; }
    // The kernel clock's date; none when the context has no clock.
    std::optional<listora::DateTime> Today() const;

private:
    void Post(std::uint8_t kind, const std::string& itemId);
    void RestoreFixedFields();
    bool IsPresetIndex(std::int32_t index) const { return index >= 0 && index < PresetCount(); }

    const listora::ModelContext& m_context;
    std::vector<std::unique_ptr<TTMFilterItem>> m_filters;
    ValueProvider m_valueProvider;
    struct FixedField {
        std::string key;
        std::string className;
    };
    std::vector<FixedField> m_fixedFields;
};

} // namespace listora
