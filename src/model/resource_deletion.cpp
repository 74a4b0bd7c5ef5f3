/*
 * Deletes a resource from its manager once the user has agreed.
 */
#include "model/resource_deletion.h"

#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/ports/prompter.h"

namespace listora {

bool ConfirmAndDeleteResource(ITMResourceManager& manager, ITMResource& resource, Prompter& prompter) {
    const std::int32_t index = manager.IndexOfId(resource.GetId());
    // The id may belong to a different object in the manager, so the pointers must match before
    // the index is used to delete.
    if (index < 0 || manager.GetResource(index) != &resource) {
        return false;
    }
    if (!prompter.Confirm("Are you sure you want to delete this resource?\r'" + resource.GetName() + "'")) {
        return false;
    }
    manager.DeleteResource(index);
    return true;
}

} // namespace listora
