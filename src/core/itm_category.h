#pragma once

#include "core/base_item.h"

#include <cstdint>
#include <string>

namespace listora {

class ITMCategoryManager;

// A node of the category tree. The manager's invisible root is one too.
class ITMCategory : public TTMBaseItem {
public:
    // View keys: 0 the docked category tree, 1 the editors' drop-down tree.
    virtual bool GetExpanded(std::int32_t viewKey) const = 0;
    virtual void SetExpanded(std::int32_t viewKey, bool expanded) = 0;
    // Lets code that climbs through GetParent stop before the invisible root.
    virtual bool IsRoot() const = 0;
    virtual ITMCategory* GetChild(std::int32_t index) const = 0;
    virtual std::int32_t GetChildCount() const = 0;
    virtual ITMCategoryManager* GetManager() const = 0;
    virtual ITMCategory* GetParent() const = 0;
    virtual std::int32_t GetImageIndex() const = 0;
    virtual std::int32_t GetIndex() const = 0;
    virtual std::int32_t GetLevel() const = 0;
    virtual std::int32_t GetOpenTaskCount() const = 0;
    // Not const, unlike GetOpenTaskCount, so it needs a category that may be modified.
    virtual std::int32_t CountTasks() = 0;
    virtual void SetImageIndex(std::int32_t imageIndex) = 0;
    virtual ITMCategory* AddChild() = 0;
    virtual void DeleteChild(std::int32_t index) = 0;
    // Both arguments are positions among this category's children, the old one first.
    virtual void MoveChild(std::int32_t fromIndex, std::int32_t toIndex) = 0;
    virtual void MoveChildUp(std::int32_t index) = 0;
    virtual void MoveChildDown(std::int32_t index) = 0;
    virtual void MoveUp() = 0;
    virtual void MoveDown() = 0;
    virtual void Outdent() = 0;
    virtual void Indent() = 0;
    virtual void SortChildren() = 0;
    virtual std::string GetDisplayPath() const = 0;
    // False for the category itself.
    virtual bool IsDescendantOf(const ITMCategory* category) const = 0;
};

} // namespace listora
