#pragma once

#include <cstdint>

namespace listora {

class ITMAssignment;

// Told synchronously by the assignment manager at every change of its list.
// See IResourceEventListener about the shared ItemDeleted signature.
class IAssignmentEventListener {
public:
    virtual ~IAssignmentEventListener() = default;

    virtual void ItemAdded(ITMAssignment* assignment, std::int32_t index) = 0;
    virtual void ItemDeleted(std::int32_t index) = 0;
    virtual void ItemDeleting(ITMAssignment* assignment, std::int32_t index) = 0;
    virtual void ItemChanged(ITMAssignment* assignment, std::int32_t index) = 0;
};

} // namespace listora
