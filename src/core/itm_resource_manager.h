/*
 * Abstract owner of the resources, reached by position or by id, where changing and announcing are
 * separate steps: CreateResource and the setters of ITMResource are silent, and the Notify calls
 * carry the news.
 */
#pragma once

#include "core/itm_base_manager.h"

#include <cstdint>
#include <string>

namespace listora {

class IResourceEventListener;
class ITMResource;

// Owns the resources.
class ITMResourceManager : public ITMBaseManager {
public:
    using ITMBaseManager::ITMBaseManager;

    virtual ITMResource* GetResource(std::int32_t index) const = 0;
    virtual std::int32_t GetCount() const = 0;
    virtual void AddResourceListener(IResourceEventListener* listener) = 0;
    virtual void RemoveResourceListener(IResourceEventListener* listener) = 0;
    virtual void NotifyResourceAdded(ITMResource* resource) = 0;
    virtual void NotifyResourceChanged(ITMResource* resource) = 0;
    virtual void ClearResources() = 0;
    // Appends a new resource; nobody is told.
    virtual ITMResource* CreateResource() = 0;
    virtual void DeleteResource(std::int32_t index) = 0;
    virtual void DeleteResourceItem(ITMResource* resource) = 0;
    virtual ITMResource* FindById(const std::string& id) const = 0;
    // The result is a position: it goes stale once an earlier resource is deleted, so look it up
    // again before each DeleteResource.
    virtual std::int32_t IndexOfId(const std::string& id) const = 0;
};

} // namespace listora
