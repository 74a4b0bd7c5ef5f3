#pragma once

#include "core/itm_category.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace listora {

class TTMCategoryManager;

// The tree-position key of any category (see TTMCategory::GetSortKey); the root's is empty.
std::string CategorySortKey(const ITMCategory* category);

// A node of the category tree. It owns its children; its manager owns the root.
class TTMCategory final : public ITMCategory {
public:
    TTMCategory(TTMCategoryManager& manager, TTMCategory* parent);
    ~TTMCategory() override;

    // Keep the manager's id and name indexes up to date.
    void SetId(const std::string& id) override;
    void SetName(std::string_view name) override;

    bool GetExpanded(std::int32_t viewKey) const override;
    void SetExpanded(std::int32_t viewKey, bool expanded) override;
    bool IsRoot() const override;
    ITMCategory* GetChild(std::int32_t index) const override;
    std::int32_t GetChildCount() const override;
    ITMCategoryManager* GetManager() const override;
    ITMCategory* GetParent() const override { return m_parent; }
    std::int32_t GetImageIndex() const override { return m_imageIndex; }
    std::int32_t GetIndex() const override { return m_index; }
    std::int32_t GetLevel() const override;
    std::int32_t GetOpenTaskCount() const override { return m_openTaskCount; }
    std::int32_t CountTasks() override;
    void SetImageIndex(std::int32_t imageIndex) override;
    ITMCategory* AddChild() override;
    void DeleteChild(std::int32_t index) override;
    void MoveChild(std::int32_t fromIndex, std::int32_t toIndex) override;
    void MoveChildUp(std::int32_t index) override;
    void MoveChildDown(std::int32_t index) override;
    void MoveUp() override;
    void MoveDown() override;
    void Outdent() override;
    void Indent() override;
    void SortChildren() override;
    std::string GetDisplayPath() const override;
    bool IsDescendantOf(const ITMCategory* category) const override;

    // For every level below the root, the 1-based position among the siblings in five digits, the top
    // level first: the second child of the first top-level category has "0000100002".
    std::string GetSortKey() const;

    const std::map<std::int32_t, bool>& GetExpandedMap() const { return m_expanded; }
    void SetExpandedMap(std::map<std::int32_t, bool> expanded);

    // AddChild with the concrete type.
    TTMCategory* AddChildCategory();
    TTMCategory* ChildAt(std::int32_t index) const;
    TTMCategory* ParentCategory() const { return m_parent; }

    // Moves the category to the end of newParent's children. Refused (false, nothing changes) when
    // newParent is none, the category itself, its parent already, or one of its descendants.
    bool Reparent(TTMCategory* newParent);

private:
    friend class TTMCategoryManager;

    bool IsValidChildIndex(std::int32_t index) const;
    void RenumberChildren(std::size_t from);
    std::unique_ptr<TTMCategory> DetachChild(std::int32_t index);
    void InsertChild(std::int32_t index, std::unique_ptr<TTMCategory> child);
    // DeleteChild without the bounds check; deep trees are walked without recursion.
    void DeleteSubtree(std::int32_t index);

    TTMCategoryManager& m_manager;
    TTMCategory* m_parent;
    std::int32_t m_index = 0;
    std::int32_t m_imageIndex = 0;
    std::int32_t m_openTaskCount = 0;
    std::vector<std::unique_ptr<TTMCategory>> m_children;
    std::map<std::int32_t, bool> m_expanded;
};

} // namespace listora
