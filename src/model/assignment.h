#pragma once

#include "core/itm_assignment.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

class TTMAssignmentManager;

class AssignmentList;

// Links one task to one resource. The ends are not owned; setting one keeps the manager's lookups up
// to date, and nobody is told.
class TTMAssignment final : public ITMAssignment {
public:
    explicit TTMAssignment(TTMAssignmentManager& manager) : m_manager(manager) {}

    // Keeps the manager's id index up to date.
    void SetId(const std::string& id) override;
    // Tells the manager's change count.
    void SetName(std::string_view name) override;

    ITMResource* GetResource() const override { return m_resource; }
    void SetResource(ITMResource* resource) override;
    ITMTask* GetTask() const override { return m_task; }
    void SetTask(ITMTask* task) override;

    TTMAssignmentManager& GetManager() const { return m_manager; }

private:
    friend class TTMAssignmentManager;
    friend class listora::AssignmentList;

    TTMAssignmentManager& m_manager;
    ITMResource* m_resource = nullptr;
    ITMTask* m_task = nullptr;

    // Book-keeping of the manager's lookups.
    std::size_t m_slot = 0;       // place in the list's slots
    std::uint64_t m_sequence = 0; // creation order, never reused; 0 while not listed
    std::string m_taskKey;        // lookup key of the task the assignment is filed under, or empty
    std::string m_resourceKey;    // the same for the resource
};

} // namespace listora
