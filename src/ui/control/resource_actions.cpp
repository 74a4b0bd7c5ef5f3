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

} // namespace listora
