#pragma once

namespace listora {

class ITMResource;
class ITMResourceManager;

class Prompter;

// Asks the user to confirm deleting the resource and, on Yes, deletes it with its assignments. True
// when it was deleted; a resource the manager does not hold is left alone and nothing is asked.
bool ConfirmAndDeleteResource(ITMResourceManager& manager, ITMResource& resource, Prompter& prompter);

} // namespace listora
