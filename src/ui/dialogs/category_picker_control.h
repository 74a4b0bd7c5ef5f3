#pragma once

#include "core/application_kind.h"

#include <functional>
#include <memory>

class QWidget;

namespace listora {

class ITMCategory;
class ITMCategoryManager;

class ModelSignals;

class CategoryTreeView;
class Prompter;

// What the task editor's category drop-down asks of the category tree's controller that drives it: the
// editor fills the drop-down, the controller keeps the tree and its focus.
class CategoryPickerControl {
public:
    virtual ~CategoryPickerControl() = default;

    virtual void SetApplicationKind(TApplicationKind kind) = 0;
    virtual void SetFlatMode(bool flat) = 0;
    // The kernel's notices the controller follows (none: detached).
    virtual void SetModelSignals(ModelSignals* modelSignals) = 0;
    virtual void SetCategoryManager(ITMCategoryManager* manager) = 0;
    virtual void SetTreeList(CategoryTreeView* tree) = 0;
    // The drop-down edit the tree is shown in.
    virtual void SetPickerEdit(QWidget* edit) = 0;
    virtual void SetDropDownOpen(bool open) = 0;
    // Called when the user picks the focused category.
    virtual void SetOnPick(std::function<void()> onPick) = 0;
    virtual ITMCategory* GetFocusedCategory() const = 0;
    virtual void FocusCategory(const ITMCategory* category) = 0;
};

// Makes the controller of a task editor's category drop-down.
using CategoryPickerFactory = std::function<std::unique_ptr<CategoryPickerControl>(Prompter& prompter)>;

} // namespace listora
