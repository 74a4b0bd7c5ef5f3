#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace listora {

class ITMCategory;

// Told synchronously by the category manager at every change of the tree.
class ICategoryEventListener {
public:
    virtual ~ICategoryEventListener() = default;

    // Indexes are positions among the category's siblings.
    virtual void CategoryAdded(ITMCategory* category, std::int32_t index) = 0;
    virtual void CategoryDeleted(std::int32_t index) = 0;
    virtual void CategoryDeleting(ITMCategory* category, std::int32_t index) = 0;
    virtual void CategoryChanged(ITMCategory* category, std::int32_t index) = 0;
    virtual void CategoryMoved(ITMCategory* parent, std::int32_t fromIndex, std::int32_t toIndex) = 0;
    virtual void CategoryChildrenSorted(ITMCategory* parent) = 0;
    virtual void CategoriesMoved(const std::vector<std::string>& categoryIds) = 0;
    virtual void CategoryOutdented(ITMCategory* category) = 0;
};

} // namespace listora
