#include "model/category_deletion.h"

#include "core/itm_category.h"
#include "core/ports/prompter.h"

#include <string>

namespace listora {

// The question shows the name as it is: a message box has no accelerators, so "&" needs no doubling.
bool ConfirmAndDeleteCategory(ITMCategory& category, Prompter& prompter) {
    ITMCategory* parent = category.GetParent();
    if (parent == nullptr) {
        return false;
    }
    if (!prompter.Confirm("Are you sure you want to delete this category?\r'" + category.GetName() +
                          "'\r(WARNING!!! All tasks that are linked to this category will be removed.)")) {
        return false;
    }
    if (category.GetChildCount() > 0 &&
        !prompter.Confirm("The Category has a sub categories.\rAre you sure you want to delete this category and all "
                          "sub categories?\r(WARNING!!! All tasks that are linked to this categories will be "
                          "removed.)")) {
        return false;
    }
    parent->DeleteChild(category.GetIndex());
    return true;
}

} // namespace listora
