#pragma once

#include "core/itm_base_manager.h"

#include <cstdint>
#include <string>

namespace listora {

class ITMFilterItem;

// The work filter in force and the presets saved from it.
class ITMFilterManager : public ITMBaseManager {
public:
    using ITMBaseManager::ITMBaseManager;

    // None when index is out of range.
    virtual ITMFilterItem* GetPreset(std::int32_t index) const = 0;
    virtual ITMFilterItem* GetWorkItem() const = 0;
    virtual std::int32_t SaveAsPreset(const std::string& name) = 0;
    virtual void ApplyPreset(std::int32_t index) = 0;
    virtual void DeletePreset(std::int32_t index) = 0;
    virtual void SavePreset(std::int32_t index) = 0;
    virtual void NotifyFilterChanged() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual std::int32_t PresetCount() const = 0;
};

} // namespace listora
