#pragma once

#include "core/change_count.h"
#include "core/itm_resource_manager.h"
#include "core/model_context.h"
#include "core/observer_list.h"
#include "core/resource_event_listener.h"
#include "model/resource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace listora {

class ITMKernel;
class TTMArch;

// Owns the resources in the order they were created and finds them by id.
class TTMResourceManager final : public ITMResourceManager {
public:
    TTMResourceManager(ITMKernel& kernel, const listora::ModelContext& context);
    ~TTMResourceManager() override;

    ITMResource* GetResource(std::int32_t index) const override;
    std::int32_t GetCount() const override;
    void AddResourceListener(IResourceEventListener* listener) override;
    void RemoveResourceListener(IResourceEventListener* listener) override;
    void NotifyResourceAdded(ITMResource* resource) override;
    void NotifyResourceChanged(ITMResource* resource) override;
    void ClearResources() override;
    ITMResource* CreateResource() override;
    // Deletes the resource's assignments too.
    void DeleteResource(std::int32_t index) override;
    void DeleteResourceItem(ITMResource* resource) override;
    ITMResource* FindById(const std::string& id) const override;
    std::int32_t IndexOfId(const std::string& id) const override;

    const listora::ModelContext& GetContext() const { return m_context; }

    // The resource block of the database; adds to the resources already held. Fields that the archive's
    // version does not have stay empty.
    void LoadFromArchive(TTMArch& archive);
    // Writes the current block layout.
    void SaveToArchive(TTMArch& archive) const;
    // Moves on with every change of what SaveToArchive writes (a resource made, deleted, or any field set).
    std::uint64_t GetChangeCount() const { return m_changes.Get(); }

private:
    friend class TTMResource;

    TTMResource* AppendResource();
    // An id another resource holds already stays with that one: the resource gets a fresh id instead.
    void ChangeId(TTMResource& resource, const std::string& id);

    const listora::ModelContext& m_context;
    std::vector<std::unique_ptr<TTMResource>> m_resources;
    std::unordered_map<std::string, TTMResource*> m_byId;
    listora::ObserverList<IResourceEventListener> m_listeners;
    listora::ChangeCount m_changes;
};

} // namespace listora
