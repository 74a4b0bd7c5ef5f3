// The category commands of TTMCategoryTreeController: what each does and when it may run.

#include "ui/control/category_tree_commands.h"

#include "ui/control/category_tree_controller.h"

#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/itm_kernel.h"
#include "core/scoped_update.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_struct.h"
#include "model/category_deletion.h"
#include "ui/control/category_edit_controller.h"
#include "ui/models/category_tree_model.h"
#include "ui/platform/display_text.h"

namespace listora {

// Callers pass their own Can… rule as may, and each of those rules requires a focused category, so
// the pointer is not null here. It is fetched before the change and focused again afterwards, so
// the focus stays on the same category wherever it has moved.
void TTMCategoryTreeController::ChangeFocused(bool may, void (ITMCategory::*change)()) {
    if (may) {
        ITMCategory* focused = GetFocusedCategory();
        (focused->*change)();
        FocusCategory(focused);
    }
}

// A picker accepts commands only while its drop-down is open; a tree that is no picker needs just
// an open database.
bool TTMCategoryTreeController::Allowed() const {
    return DatabaseOpen() && (!IsPicker() || m_dropDownOpen);
}

// Needs no focused category, because AddCategory can fall back to the root; that fallback is why
// the category manager must be present.
bool TTMCategoryTreeController::CanAddCategory() const {
    return m_categoryManager != nullptr && m_editController != nullptr && Allowed();
}

void TTMCategoryTreeController::AddCategory() {
    if (!CanAddCategory()) {
        return;
    }
    // The new category becomes a sibling of the focused one. Without a focus, or when the focused
    // category has no parent, it goes directly under the root.
    const ITMCategory* focused = GetFocusedCategory();
    ITMCategory* parent = focused != nullptr ? focused->GetParent() : nullptr;
    if (parent == nullptr) {
        parent = m_categoryManager->GetRoot();
    }
    if (const ITMCategory* added = m_editController->NewCategory(parent)) {
        FocusCategory(added);
    }
}

bool TTMCategoryTreeController::CanAddSubCategory() const {
    return !m_flatMode && m_editController != nullptr && GetFocusedCategory() != nullptr && Allowed();
}

void TTMCategoryTreeController::AddSubCategory() {
    if (!CanAddSubCategory()) {
        return;
    }
    ITMCategory* focused = GetFocusedCategory();
    // The id is copied before the editor runs, and the model index is looked up from it only after
    // the child exists, so no index is held across the change to the tree.
    const std::string parentId = focused->GetId();
    if (const ITMCategory* added = m_editController->NewCategory(focused)) {
        if (m_tree) {
            m_tree->expand(m_model->IndexOf(parentId));
        }
        FocusCategory(added);
    }
}

bool TTMCategoryTreeController::CanEditCategory() const {
    return m_editController != nullptr && GetFocusedCategory() != nullptr && Allowed();
}

void TTMCategoryTreeController::EditCategory() {
    if (CanEditCategory()) {
        m_editController->EditCategory(GetFocusedCategory());
    }
}

bool TTMCategoryTreeController::CanDeleteCategory() const {
    return GetFocusedCategory() != nullptr && Allowed();
}

void TTMCategoryTreeController::DeleteCategory() {
    if (!CanDeleteCategory()) {
        return;
    }
    // One batch: the tasks of the category go with it, and the counts are made once afterwards.
    ScopedUpdate batch(GetKernel());
    ConfirmAndDeleteCategory(*GetFocusedCategory(), m_prompter);
}

// Index 0 is the first among its siblings and has nowhere to go up.
bool TTMCategoryTreeController::CanMoveUp() const {
    const ITMCategory* focused = GetFocusedCategory();
    return focused != nullptr && focused->GetIndex() > 0 && Allowed();
}

void TTMCategoryTreeController::MoveUp() {
    ChangeFocused(CanMoveUp(), &ITMCategory::MoveUp);
}

bool TTMCategoryTreeController::CanMoveDown() const {
    const ITMCategory* focused = GetFocusedCategory();
    const ITMCategory* parent = focused != nullptr ? focused->GetParent() : nullptr;
    // With three children the last index is 2, and 2 < 3 - 1 is false, so the last one cannot move
    // down. A category without a parent is refused before its siblings are counted.
    return parent != nullptr && focused->GetIndex() < parent->GetChildCount() - 1 && Allowed();
}

void TTMCategoryTreeController::MoveDown() {
    ChangeFocused(CanMoveDown(), &ITMCategory::MoveDown);
}

bool TTMCategoryTreeController::CanIndent() const {
    const ITMCategory* focused = GetFocusedCategory();
    // An index above 0 means there is a sibling before it. The first child is therefore refused,
    // as are the root and any category in flat mode.
    return !m_flatMode && focused != nullptr && !focused->IsRoot() && focused->GetIndex() > 0 && Allowed();
}

void TTMCategoryTreeController::Indent() {
    ChangeFocused(CanIndent(), &ITMCategory::Indent);
}

bool TTMCategoryTreeController::CanOutdent() const {
    const ITMCategory* focused = GetFocusedCategory();
    const ITMCategory* parent = focused != nullptr ? focused->GetParent() : nullptr;
    // A category directly under the root is already at the top level, so its parent being the root
    // rules the command out.
    return !m_flatMode && parent != nullptr && !parent->IsRoot() && Allowed();
}

void TTMCategoryTreeController::Outdent() {
    ChangeFocused(CanOutdent(), &ITMCategory::Outdent);
}

// The sort covers the focused category and its siblings, not its children, so it takes a parent
// with at least two. Flat mode does not matter here.
bool TTMCategoryTreeController::CanSortCategories() const {
    const ITMCategory* focused = GetFocusedCategory();
    const ITMCategory* parent = focused != nullptr ? focused->GetParent() : nullptr;
    return parent != nullptr && parent->GetChildCount() > 1 && Allowed();
}

void TTMCategoryTreeController::SortCategories() {
    if (CanSortCategories()) {
        ITMCategory* focused = GetFocusedCategory();
        focused->GetParent()->SortChildren();
        FocusCategory(focused);
    }
}

bool TTMCategoryTreeController::CanExpandAll() const {
    return m_tree && !m_flatMode && DatabaseOpen();
}

// Stricter than expanding: a picker with its drop-down closed may still expand all, but not
// collapse.
bool TTMCategoryTreeController::CanCollapseAll() const {
    return CanExpandAll() && Allowed();
}

void TTMCategoryTreeController::ExpandAll() {
    if (CanExpandAll()) {
        m_tree->expandAll();
    }
}

void TTMCategoryTreeController::CollapseAll() {
    if (CanCollapseAll()) {
        m_tree->collapseAll();
    }
}

bool TTMCategoryTreeController::CanSetFilterByCategory() const {
    return GetFocusedCategory() != nullptr && Allowed();
}

// Offered only where leaving out the subtree makes a difference, that is, when the category has
// children, and not while it is already in the filter. It tests the database alone, so a closed
// picker drop-down does not block it.
bool TTMCategoryTreeController::CanSetFilterByParentOnly() const {
    const ITMCategory* focused = GetFocusedCategory();
    return focused != nullptr && focused->GetChildCount() > 0 && m_applicationKind != 0 && DatabaseOpen() &&
           !IsFiltered(focused->GetId());
}

bool TTMCategoryTreeController::IsFocusedFiltered() const {
    const ITMCategory* focused = GetFocusedCategory();
    return focused != nullptr && IsFiltered(focused->GetId());
}

QString TTMCategoryTreeController::SetFilterCaption() const {
    const ITMCategory* focused = GetFocusedCategory();
    if (focused == nullptr) {
        return QStringLiteral("Set Filter By Category");
    }
    // The name is inserted by a single arg call, so a "%1" within the name itself is not replaced
    // in turn.
    const QString name = LiteralCaption(ToDisplayText(focused->GetName()));
    return (IsFiltered(focused->GetId()) ? QStringLiteral("Clear Filter by '%1'")
                                         : QStringLiteral("Set Filter by '%1'"))
        .arg(name);
}

// Acts as a toggle on the focused category. If it is in the filter, a plain call clears the whole
// category field, while addToFilter removes just the collected ids. If it is not, a plain call
// replaces the filter and addToFilter extends it. For example, with A and B filtered and C
// focused, whose only child is D, a plain call leaves C and D; with addToFilter the filter holds
// A, B, C and D; with parentOnly as well, A, B and C.
void TTMCategoryTreeController::SetFilterByCategory(bool parentOnly, bool addToFilter) {
    const ITMCategory* focused = GetFocusedCategory();
    TTMFilterItemField_Array* filter = CategoryFilter();
    if (focused == nullptr || filter == nullptr || !DatabaseOpen()) {
        return;
    }
    std::vector<std::string> ids;
    if (!parentOnly) {
        m_categoryManager->CollectSubtreeIds(focused, ids);
    }
    // The focused category's own id is added in both modes; with parentOnly it is the only one.
    ids.push_back(focused->GetId());
    ITMFilterManager* filters = GetKernel()->GetFilterManager();
    // Read before the filter is touched, since the Clear and Remove calls below would change the
    // answer. Only the focused category decides the direction, whatever the state of its
    // descendants.
    const bool filtered = filter->Contains(focused->GetId());
    if (filtered && !addToFilter) {
        filter->GetOwnerItem()->ClearField(std::string(kCategoryFieldKey));
        return;
    }
    // Groups the separate Add and Remove calls into one update of the filter manager. The clearing
    // branch above has returned by now, so it uses neither this batch nor the notification at the
    // end.
    ScopedUpdate batch(filters);
    if (filtered) {
        for (const std::string& id : ids) {
            filter->Remove(id);
        }
    } else {
        if (!addToFilter) {
            filter->Clear();
        }
        for (const std::string& id : ids) {
            // An id the manager does not find is skipped, as there is no name to store with it.
            if (const ITMCategory* category = m_categoryManager->FindById(id)) {
                filter->Add(id, category->GetName());
            }
        }
    }
    filters->NotifyFilterChanged();
}

bool TTMCategoryTreeController::CanClearCategoryFilter() const {
    const TTMFilterItemField_Array* filter = CategoryFilter();
    return DatabaseOpen() && filter != nullptr && !filter->IsEmpty();
}

void TTMCategoryTreeController::ClearCategoryFilter() {
    // When the rule fails the pointer is null, so this one condition covers a closed database, a
    // missing filter and an empty one.
    if (TTMFilterItemField_Array* filter = CanClearCategoryFilter() ? CategoryFilter() : nullptr) {
        filter->GetOwnerItem()->ClearField(std::string(kCategoryFieldKey));
    }
}

namespace {

using Tree = TTMCategoryTreeController;

// The trailing true sets hierarchyOnly. It marks the commands whose rules refuse flat mode,
// directly or through CanExpandAll, so keep the flag and the rule in step when adding an entry.
constexpr CategoryTreeCommand kCommands[] = {
    {CommandId::AddCategory, &Tree::AddCategory, &Tree::CanAddCategory},
    {CommandId::AddSubCategory, &Tree::AddSubCategory, &Tree::CanAddSubCategory, true},
    {CommandId::EditCategory, &Tree::EditCategory, &Tree::CanEditCategory},
    {CommandId::DeleteCategory, &Tree::DeleteCategory, &Tree::CanDeleteCategory},
    {CommandId::CategoryMoveUp, &Tree::MoveUp, &Tree::CanMoveUp},
    {CommandId::CategoryMoveDown, &Tree::MoveDown, &Tree::CanMoveDown},
    {CommandId::CategoryIndent, &Tree::Indent, &Tree::CanIndent, true},
    {CommandId::CategoryOutdent, &Tree::Outdent, &Tree::CanOutdent, true},
    {CommandId::SortCategories, &Tree::SortCategories, &Tree::CanSortCategories},
    {CommandId::CategoryExpandAll, &Tree::ExpandAll, &Tree::CanExpandAll, true},
    {CommandId::CategoryCollapseAll, &Tree::CollapseAll, &Tree::CanCollapseAll, true},
    {CommandId::CategoryFilterClear, &Tree::ClearCategoryFilter, &Tree::CanClearCategoryFilter},
};

} // namespace

// The span refers to an array with static storage, so callers may keep it for as long as the
// program runs.
std::span<const CategoryTreeCommand> CategoryTreeCommands() {
    return kCommands;
}

} // namespace listora
