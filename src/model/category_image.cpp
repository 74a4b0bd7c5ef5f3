/*
 * Flattens the category tree into value copies and steers a live tree back to them. Parents are
 * recorded as list positions, so an image stays usable after the nodes it was taken from are gone.
 * For a full return, RestoreCategoryImage runs before DeleteCategoriesNotIn: a surplus category
 * may still hold ones the image keeps, and they must be moved out before its subtree goes.
 */
#include "model/category_image.h"

#include "model/category.h"
#include "model/category_manager.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace listora {

CategoryImage TakeCategoryImage(const TTMCategoryManager& manager) {
    CategoryImage image;
    struct Pending {
        const TTMCategory* node;
        std::int32_t position;
        std::int32_t next;
    };
    std::vector<Pending> pending{{static_cast<const TTMCategory*>(manager.GetRoot()), -1, 0}};
    while (!pending.empty()) {
        Pending& top = pending.back();
        if (top.next >= top.node->GetChildCount()) {
            pending.pop_back();
            continue;
        }
        // next is advanced and position read before the push below, which may reallocate pending
        // and leave top dangling.
        const TTMCategory* category = top.node->ChildAt(top.next++);
        image.push_back({category->GetId(), category->GetName(), category->GetImageIndex(), category->GetExpandedMap(),
                         top.position});
        // The entry just added is the parent position for its children: A with child A1, then B,
        // gives parents -1, 0, -1.
        pending.push_back({category, static_cast<std::int32_t>(image.size()) - 1, 0});
    }
    return image;
}

bool SameCategoryTree(const CategoryImage& a, const CategoryImage& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].name != b[i].name || a[i].imageIndex != b[i].imageIndex ||
            a[i].parent != b[i].parent) {
            return false;
        }
    }
    return true;
}

void RestoreCategoryImage(TTMCategoryManager& manager, const CategoryImage& image) {
    auto* root = static_cast<TTMCategory*>(manager.GetRoot());
    std::vector<TTMCategory*> placed;
    placed.reserve(image.size());
    // The children each parent must have, in order.
    std::unordered_map<TTMCategory*, std::vector<TTMCategory*>> children;
    for (const CategoryImageEntry& entry : image) {
        // placed runs parallel to the image; a parent comes before its children, so its slot is
        // filled by now.
        TTMCategory* parent = entry.parent < 0 ? root : placed[static_cast<std::size_t>(entry.parent)];
        auto* category = static_cast<TTMCategory*>(manager.FindById(entry.id));
        if (category == nullptr || category->IsRoot()) {
            category = parent->AddChildCategory();
            category->SetId(entry.id);
            category->SetExpandedMap(entry.expanded);
            manager.NotifyCategoryAdded(category);
        } else if (category->ParentCategory() != parent) {
            // Every ancestor the image gives the parent is already in its place, so the category is not one
            // of them and the move is allowed.
            category->Reparent(parent);
        }
        if (category->GetName() != entry.name) {
            category->SetName(entry.name);
        }
        category->SetImageIndex(entry.imageIndex);
        placed.push_back(category);
        children[parent].push_back(category);
    }
    for (auto& [parent, order] : children) {
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(order.size()); ++i) {
            // Slots below i already hold their final children. With X, B, A and the wanted order
            // A, B, moving A to 0 gives A, X, B, and moving B from 2 to 1 gives A, B, X.
            const std::int32_t at = order[static_cast<std::size_t>(i)]->GetIndex();
            if (at != i) {
                parent->MoveChild(at, i);
            }
        }
    }
    // Sent last, so that the index passed with each change is the final one.
    for (TTMCategory* category : placed) {
        manager.NotifyCategoryChanged(category);
    }
}

void DeleteCategoriesNotIn(TTMCategoryManager& manager, const CategoryImage& image) {
    std::unordered_set<std::string> kept;
    for (const CategoryImageEntry& entry : image) {
        kept.insert(entry.id);
    }
    std::vector<std::pair<TTMCategory*, std::int32_t>> pending{{static_cast<TTMCategory*>(manager.GetRoot()), 0}};
    while (!pending.empty()) {
        auto& [node, next] = pending.back();
        if (next >= node->GetChildCount()) {
            pending.pop_back();
            continue;
        }
        TTMCategory* category = node->ChildAt(next);
        // next stays put because the following sibling moves into the slot: in A, X, B, deleting X
        // at 1 brings B to 1.
        if (!kept.contains(category->GetId())) {
            node->DeleteChild(next);
            continue;
        }
        ++next;
        pending.emplace_back(category, 0);
    }
}

} // namespace listora
