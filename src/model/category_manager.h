#pragma once

#include "core/category_event_listener.h"
#include "core/change_count.h"
#include "core/itm_category_manager.h"
#include "core/model_context.h"
#include "core/observer_list.h"
#include "model/category.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace listora {

class ITMKernel;
class TTMArch;

// Owns the category tree below the invisible root "Root", indexes every category by id and tells its
// observers about every change of the tree.
class TTMCategoryManager final : public ITMCategoryManager {
public:
    // Called with the id of every deleted category so the work filter forgets it.
    using CategoryForgetter = std::function<void(const std::string& categoryId)>;

    TTMCategoryManager(ITMKernel& kernel, const listora::ModelContext& context);
    ~TTMCategoryManager() override;

    ITMCategory* GetRoot() const override;
    std::int32_t GetCount() const override;
    ITMCategory* GetByIndex(std::int32_t index) const override;
    void AddCategoryListener(ICategoryEventListener* listener) override;
    void RemoveCategoryListener(ICategoryEventListener* listener) override;
    void NotifyCategoryAdded(ITMCategory* category) override;
    void NotifyCategoryChanged(ITMCategory* category) override;
    int CompareTreeOrder(const ITMCategory* a, const ITMCategory* b) const override;
    ITMCategory* FindOrCreateByName(const std::string& name, bool& created) override;
    ITMCategory* FindById(const std::string& id) const override;
    std::int32_t IndexOfCategory(const ITMCategory* category) const override;
    void CollectSubtreeIds(const ITMCategory* category, std::vector<std::string>& ids) const override;
    void ClearCategories() override;
    void MoveCategoriesTo(const std::vector<std::string>& categoryIds, const std::string& parentId) override;

    const listora::ModelContext& GetContext() const { return m_context; }

    // The work filter lives above the model; whoever owns both installs this (the kernel).
    void SetCategoryForgetter(CategoryForgetter forgetter) { m_forgetCategory = std::move(forgetter); }

    // The category block of the database: empties the tree, then reads it depth first. Entries that
    // the archive's version does not have stay empty.
    void LoadFromArchive(TTMArch& archive);
    // Writes the current block layout.
    void SaveToArchive(TTMArch& archive) const;
    // The categories of an old flat file: each becomes a child of the root (the tree is not emptied);
    // byNumber receives them under their stored numbers. A repeated number is a damaged file.
    void LoadLegacyFromArchive(TTMArch& archive, std::map<std::int32_t, ITMCategory*>& byNumber);
    // Moves on with every change of the tree: a category made, deleted or moved, or any of its fields set
    // (which nodes are expanded included).
    std::uint64_t GetChangeCount() const { return m_changes.Get(); }

private:
    friend class TTMCategory;

    // False when another category holds the id already: the first one keeps it.
    bool EnterInIndex(TTMCategory& category);
    void RemoveFromIndex(const TTMCategory& category);
    bool IsIndexed(const TTMCategory& category) const;
    // Every indexed category under its current name, so that finding one by name never walks the tree.
    void EnterInNameIndex(TTMCategory& category);
    void RemoveFromNameIndex(const TTMCategory& category);
    // The categories in id order, sorted again only when asked for after a change.
    const std::vector<TTMCategory*>& InIdOrder() const;

    // Forgets a category that is about to be freed: tasks filed there, its place in the work filter.
    void ReleaseCategory(const TTMCategory& category);

    listora::ObserverList<ICategoryEventListener>& Listeners() { return m_listeners; }

    const listora::ModelContext& m_context;
    std::unordered_map<std::string, TTMCategory*> m_idIndex;                // one category per id
    std::unordered_map<std::string, std::vector<TTMCategory*>> m_nameIndex; // every category per name
    mutable std::vector<TTMCategory*> m_idOrder;
    mutable bool m_idOrderValid = false;
    std::unique_ptr<TTMCategory> m_root;
    listora::ObserverList<ICategoryEventListener> m_listeners;
    CategoryForgetter m_forgetCategory;
    listora::ChangeCount m_changes;
};

} // namespace listora
