/*
 * Runs an edit in fixed steps: copy the values, show a modal editor, write back, save. The model
 * is not touched until the editor is accepted, so cancelling needs no undo. Editing and creating
 * share the same editor and save steps, and a failed save is shown to the user but does not change
 * what the caller gets back.
 */
#include "ui/control/category_edit_controller.h"

#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/ports/prompter.h"
#include "core/scoped_update.h"

#include <exception>
#include <string>

namespace listora {

TTMCategoryEditController::TTMCategoryEditController(ITMKernel& kernel, Prompter& prompter)
    : m_kernel(kernel), m_prompter(prompter) {}

bool TTMCategoryEditController::Show(TFrmBaseEdit::EditMode mode, TCategoryDataObject& data) {
    // A replacement editor takes over completely: the dialog is not even built.
    if (m_editor) {
        return m_editor(mode, data);
    }
    TFrmCategory form(mode, data, m_placementFile, m_prompter, m_parent);
    form.exec();
    return form.Accepted();
}

void TTMCategoryEditController::Save() {
    if (!m_save) {
        return;
    }
    try {
        m_save();
    } catch (const std::exception& error) {
        // The change stays in memory; the next save writes it.
        m_prompter.ShowError(error.what());
    }
}

bool TTMCategoryEditController::EditCategory(ITMCategory* category) {
    ITMCategoryManager* manager = m_kernel.GetCategoryManager();
    if (category == nullptr || manager == nullptr) {
        return false;
    }
    TCategoryDataObject data{category->GetName(), category->GetImageIndex()};
    // Kept by value, because the pointer may dangle once the modal editor has let other code run.
    const std::string id = category->GetId();
    if (!Show(TFrmBaseEdit::emEdit, data)) {
        return false;
    }
    // The category may have gone while the editor was open.
    category = manager->FindById(id);
    if (category == nullptr) {
        return false;
    }
    {
        // The inner braces close the batch before Save runs, so the database is written after the
        // change is complete.
        ScopedUpdate batch(m_kernel);
        category->SetName(data.Name);
        category->SetImageIndex(data.ImageIndex);
        manager->NotifyCategoryChanged(category);
    }
    Save();
    return true;
}

ITMCategory* TTMCategoryEditController::NewCategory(ITMCategory* parent) {
    ITMCategoryManager* manager = m_kernel.GetCategoryManager();
    if (parent == nullptr || manager == nullptr) {
        return nullptr;
    }
    TCategoryDataObject data;
    const std::string parentId = parent->GetId();
    if (!Show(TFrmBaseEdit::emNew, data)) {
        return nullptr;
    }
    // Looked up again for the same reason as in EditCategory; if the parent has gone, the entered
    // data are dropped.
    parent = manager->FindById(parentId);
    if (parent == nullptr) {
        return nullptr;
    }
    ITMCategory* category = nullptr;
    {
        ScopedUpdate batch(m_kernel);
        // The child is created only now, so a cancelled editor leaves no unnamed category behind.
        category = parent->AddChild();
        category->SetName(data.Name);
        category->SetImageIndex(data.ImageIndex);
        // Told last, so that listeners meet the new category with its name and picture already
        // set.
        manager->NotifyCategoryAdded(category);
    }
    Save();
    return category;
}

} // namespace listora
