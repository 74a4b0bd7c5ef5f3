#include "model/category_deletion.h"

#include "core/itm_category.h"
#include "core/ports/prompter.h"

#include <string>

namespace listora {

namespace {

// Message texts show "&" as an accelerator marker; a name must show its own ones.
std::string DoubleAmpersands(const std::string& text) {
    std::string doubled;
    doubled.reserve(text.size());
    for (const char c : text) {
        doubled += c;
        if (c == '&') {
            doubled += '&';
        }
    }
    return doubled;
}

} // namespace

bool ConfirmAndDeleteCategory(ITMCategory& category, Prompter& prompter) {
    ITMCategory* parent = category.GetParent();
    if (parent == nullptr) {
        return false;
    }
    if (!prompter.Confirm("Are you sure you want to delete this category?\r'" + DoubleAmpersands(category.GetName()) +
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
