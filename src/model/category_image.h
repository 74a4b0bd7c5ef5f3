#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace listora {

class TTMCategoryManager;

// One category of a tree as it was: its fields and where it stood.
struct CategoryImageEntry {
    std::string id;
    std::string name;
    std::int32_t imageIndex = 0;
    std::map<std::int32_t, bool> expanded;
    // Position of the parent in the image; -1 for a child of the root.
    std::int32_t parent = -1;
};

// The whole category tree, depth first, each parent before its children and siblings in order.
using CategoryImage = std::vector<CategoryImageEntry>;

CategoryImage TakeCategoryImage(const TTMCategoryManager& manager);

// The same tree: ids, names, pictures and places. Which nodes are expanded is how the tree is shown, not
// what it holds, and is left out.
bool SameCategoryTree(const CategoryImage& a, const CategoryImage& b);

// Brings the tree back to the image without deleting anything: categories of the image that are missing
// are made with their ids, the others take their fields and places (a category keeps its expanded nodes).
// Categories the image does not hold are left at the end of their siblings, for DeleteCategoriesNotIn.
void RestoreCategoryImage(TTMCategoryManager& manager, const CategoryImage& image);

// Deletes every category the image does not hold (with the tasks filed under it, as any deletion does).
void DeleteCategoriesNotIn(TTMCategoryManager& manager, const CategoryImage& image);

} // namespace listora
