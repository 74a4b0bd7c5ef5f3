#pragma once

#include <cstdint>

namespace listora {

class ITMResource;

// Told synchronously by the resource manager at every change of its list.
//
// ItemDeleted has the same signature here and in IAssignmentEventListener. A class that listens to
// both managers and must tell the two apart implements each interface in a small intermediate base
// that forwards to differently named functions.
class IResourceEventListener {
public:
    virtual ~IResourceEventListener() = default;

    virtual void ItemAdded(ITMResource* resource, std::int32_t index) = 0;
    virtual void ItemDeleted(std::int32_t index) = 0;
    virtual void ItemDeleting(ITMResource* resource, std::int32_t index) = 0;
    virtual void ItemChanged(ITMResource* resource, std::int32_t index) = 0;
};

} // namespace listora
