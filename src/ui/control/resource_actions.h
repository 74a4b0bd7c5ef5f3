#pragma once

#include <vector>

namespace listora {

class ITMResource;
class ITMResourceManager;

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

// The resource commands both resource lists offer (New, Edit and Delete Resource, Send To Do List, Put To
// Do list to FTP), on top of the list's own focus and selection.
class ResourceListCommands {
public:
    void SetEditController(ResourceEditing* editor) { m_editor = editor; }
    // None: sending and publishing do nothing.
    void SetTransfers(ToDoListTransfers* transfers) { m_transfers = transfers; }

    virtual ITMResource* GetFocusedResource() const = 0;
    // Focuses the resource's row; nothing when it is not listed.
    virtual void FocusResource(const ITMResource* resource) = 0;
    // The selected rows' resources, in selection order.
    virtual std::vector<ITMResource*> SelectedResources() const = 0;

    // Opens the editor over an empty resource; the new one is focused.
    void AddResource();
    // Edits the focused resource and keeps it focused; with none focused, adds one.
    void ChangeFocusedResource();
    // The focused resource alone, however many are selected, after a question.
    void DeleteFocusedResource();
    void SendToDoList();
    void PutToDoListToFTP();

protected:
    // The commands do nothing outside the team edition.
    ResourceListCommands(ITMResourceManager& resources, Prompter& prompter, bool teamKind)
        : m_listed(resources), m_asker(prompter), m_offered(teamKind) {}
    ~ResourceListCommands() = default;

private:
    ITMResourceManager& m_listed;
    Prompter& m_asker;
    bool m_offered;
    ResourceEditing* m_editor = nullptr;
    ToDoListTransfers* m_transfers = nullptr;
};

// Delete Resource, for both resource lists: asks whether the resource should go, naming it, and on Yes
// deletes it (its assignments go with it). True when it was deleted; nothing happens for none.
bool DeleteResourceAfterQuestion(Prompter& prompter, ITMResourceManager& resources, ITMResource* resource);

} // namespace listora
