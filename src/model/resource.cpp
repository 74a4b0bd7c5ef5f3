#include "model/resource.h"

#include "model/resource_manager.h"

namespace listora {

void TTMResource::SetId(const std::string& id) {
    m_manager.ChangeId(*this, id);
}

std::string TTMResource::GetDisplayName() const {
    return m_jobTitle.empty() ? GetName() : GetName() + " (" + m_jobTitle + ")";
}

} // namespace listora
