/*
 * Both constructors and SetId set the identity through AssignGuid, which also drops the cached
 * text so that GetId renders the new id.
 */
#include "core/base_item.h"

namespace listora {

TTMBaseItem::TTMBaseItem() : TTMBaseItem(listora::Guid::NewRandom()) {}

TTMBaseItem::TTMBaseItem(const listora::Guid& id) {
    AssignGuid(id);
}

void TTMBaseItem::SetId(const std::string& id) {
    const auto parsed = listora::Guid::Parse(id);
    AssignGuid(parsed ? *parsed : listora::Guid::NewRandom());
}

void TTMBaseItem::AssignGuid(const listora::Guid& id) {
    m_id = id;
    m_idText.clear();
}

} // namespace listora
