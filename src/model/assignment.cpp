/*
 * Passes each setter's change on to the manager. An end is changed between Unfile and File, so the
 * lookups drop the old end before they take the new one.
 */
#include "model/assignment.h"

#include "model/assignment_manager.h"

namespace listora {

void TTMAssignment::SetId(const std::string& id) {
    m_manager.ChangeId(*this, id);
}

void TTMAssignment::SetName(std::string_view name) {
    ITMAssignment::SetName(name);
    m_manager.m_changes.Bump();
}

void TTMAssignment::SetResource(ITMResource* resource) {
    m_manager.Unfile(*this);
    m_resource = resource;
    m_manager.File(*this);
}

void TTMAssignment::SetTask(ITMTask* task) {
    m_manager.Unfile(*this);
    m_task = task;
    m_manager.File(*this);
}

} // namespace listora
