/*
 * Carries out the commands of the resource lists by joining a list's own focus and selection with
 * an editor and a transfer object handed in from outside. A command first checks that it is
 * offered and, where it needs a helper, that the helper is set; otherwise it quietly does nothing.
 * Deleting goes through a free function that knows only the manager and the prompter, not the
 * list.
 */
#include "ui/control/resource_actions.h"

#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/ports/prompter.h"

#include <string>

namespace listora {

bool DeleteResourceAfterQuestion(Prompter& prompter, ITMResourceManager& resources, ITMResource* resource) {
    if (resource == nullptr) {
        return false;
    }
    const std::string question = "Are you sure you want to delete this resource?\n'" + resource->GetName() + "'";
    if (!prompter.Confirm(question)) {
        return false;
    }
    // Looked up again after the question: the list may have changed while it was asked.
    const std::int32_t index = resources.IndexOfId(resource->GetId());
    if (index < 0) {
        return false;
    }
    resources.DeleteResource(index);
    return true;
}

void ResourceListCommands::AddResource() {
    if (!m_offered || m_editor == nullptr) {
        return;
    }
    // The count is read after the editor has returned, so it includes the new resource: with three
    // before and a fourth made, index 3 gets the focus.
    if (m_editor->NewResource() && m_listed.GetCount() > 0) {
        // The new resource is the manager's last one.
        FocusResource(m_listed.GetResource(m_listed.GetCount() - 1));
    }
}

void ResourceListCommands::ChangeFocusedResource() {
    if (!m_offered || m_editor == nullptr) {
        return;
    }
    ITMResource* resource = GetFocusedResource();
    if (resource == nullptr) {
        AddResource();
        return;
    }
    // The id is copied because the pointer may no longer hold after the editor has been open; the
    // resource to focus is found afresh by it.
    const std::string id = resource->GetId();
    if (m_editor->EditResource(resource)) {
        FocusResource(m_listed.FindById(id));
    }
}

void ResourceListCommands::DeleteFocusedResource() {
    if (m_offered) {
        DeleteResourceAfterQuestion(m_asker, m_listed, GetFocusedResource());
    }
}

void ResourceListCommands::SendToDoList() {
    if (m_offered && m_transfers != nullptr) {
        m_transfers->SendToDoLists(SelectedResources());
    }
}

void ResourceListCommands::PutToDoListToFTP() {
    if (m_offered && m_transfers != nullptr) {
        m_transfers->PublishToDoLists(SelectedResources());
    }
}

} // namespace listora
