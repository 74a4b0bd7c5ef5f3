/*
 * Stores the fields of a resource and moves its manager's change count on with them, even when the
 * new value equals the old. The id takes another way: the manager changes it through ChangeId.
 */
#include "model/resource.h"

#include "model/resource_manager.h"

namespace listora {

void TTMResource::SetId(const std::string& id) {
    m_manager.ChangeId(*this, id);
}

void TTMResource::SetName(std::string_view name) {
    ITMResource::SetName(name);
    m_manager.m_changes.Bump();
}

void TTMResource::SetEMail(const std::string& email) {
    m_email = email;
    m_manager.m_changes.Bump();
}

void TTMResource::SetAddress(const std::string& address) {
    m_address = address;
    m_manager.m_changes.Bump();
}

void TTMResource::SetPhone(const std::string& phone) {
    m_phone = phone;
    m_manager.m_changes.Bump();
}

void TTMResource::SetJobTitle(const std::string& jobTitle) {
    m_jobTitle = jobTitle;
    m_manager.m_changes.Bump();
}

void TTMResource::SetTodoFileName(const std::string& fileName) {
    m_todoFileName = fileName;
    m_manager.m_changes.Bump();
}

void TTMResource::SetDepartment(const std::string& department) {
    m_department = department;
    m_manager.m_changes.Bump();
}

std::string TTMResource::GetDisplayName() const {
    // The job title goes in brackets behind the name, as in "Name (Title)"; without one the name
    // stands alone.
    return m_jobTitle.empty() ? GetName() : GetName() + " (" + m_jobTitle + ")";
}

} // namespace listora
