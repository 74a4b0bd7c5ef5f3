#pragma once

#include <vector>

class ITMResource;
class ITMResourceManager;

namespace listora {

class Prompter;

// Opening the resource editor, as the resource lists ask for it. The resource editor's controller
// implements it; the lists only know this much of it.
class ResourceEditing {
public:
    virtual ~ResourceEditing() = default;

    // Shows the editor over the resource; true when it was closed with OK and the resource changed.
    // False for none.
    virtual bool EditResource(ITMResource* resource) = 0;
    // Shows the editor over an empty resource; true when a resource was made (it is the manager's last).
    virtual bool NewResource() = 0;
};

// Sending and publishing the to-do lists of the resources a list has selected, in that order.
class ToDoListTransfers {
public:
    virtual ~ToDoListTransfers() = default;

    // Each resource gets its open to-do list by e-mail.
    virtual void SendToDoLists(const std::vector<ITMResource*>& resources) = 0;
    // Each resource's open to-do list is put on the FTP server as a page.
    virtual void PublishToDoLists(const std::vector<ITMResource*>& resources) = 0;
};

// Delete Resource, for both resource lists: asks whether the resource should go, naming it, and on Yes
// deletes it (its assignments go with it). True when it was deleted; nothing happens for none.
bool DeleteResourceAfterQuestion(Prompter& prompter, ITMResourceManager& resources, ITMResource* resource);

} // namespace listora
