#pragma once

#include "core/itm_base_manager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace listora {

class ICategoryEventListener;
class ITMCategory;

// Owns the category tree below its root and indexes every category by id.
class ITMCategoryManager : public ITMBaseManager {
public:
    using ITMBaseManager::ITMBaseManager;

    virtual ITMCategory* GetRoot() const = 0;
    virtual std::int32_t GetCount() const = 0;
    // Position in the id index (id order), the root included.
    virtual ITMCategory* GetByIndex(std::int32_t index) const = 0;
    virtual void AddCategoryListener(ICategoryEventListener* listener) = 0;
    virtual void RemoveCategoryListener(ICategoryEventListener* listener) = 0;
    virtual void NotifyCategoryAdded(ITMCategory* category) = 0;
    virtual void NotifyCategoryChanged(ITMCategory* category) = 0;
    // -1, 0 or 1 by position in the tree.
    virtual int CompareTreeOrder(const ITMCategory* a, const ITMCategory* b) const = 0;
    virtual ITMCategory* FindOrCreateByName(const std::string& name, bool& created) = 0;
    virtual ITMCategory* FindById(const std::string& id) const = 0;
    virtual std::int32_t IndexOfCategory(const ITMCategory* category) const = 0;
    virtual void CollectSubtreeIds(const ITMCategory* category, std::vector<std::string>& ids) const = 0;
    virtual void ClearCategories() = 0;
    virtual void MoveCategoriesTo(const std::vector<std::string>& categoryIds, const std::string& parentId) = 0;
};

} // namespace listora
