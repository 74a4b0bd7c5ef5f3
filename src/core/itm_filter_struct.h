#pragma once

#include "core/itm_base_manager.h"

#include <cstdint>
#include <string>

namespace listora {

class ITMFilterStructItem;

// The ordered list of fields a filter can test.
class ITMFilterStruct : public ITMBaseManager {
public:
    using ITMBaseManager::ITMBaseManager;

    virtual ITMFilterStructItem* GetItem(std::int32_t index) const = 0;
    virtual ITMFilterStructItem* Add(const std::string& key, const std::string& className,
                                     const std::string& caption) = 0;
    virtual std::int32_t Count() const = 0;
    // Keys are compared without regard to letter case.
    virtual ITMFilterStructItem* FindByName(const std::string& key) const = 0;
};

} // namespace listora
