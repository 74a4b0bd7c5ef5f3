/*
 * Moves the constructor's strings into the entry; the class name comes before the caption.
 */
#include "filter/filter_struct_item.h"

#include <utility>

namespace listora {

TTMFilterStructItem::TTMFilterStructItem(std::string key, std::string className, std::string caption)
    : m_key(std::move(key)), m_caption(std::move(caption)), m_fieldClass(std::move(className)) {}

} // namespace listora
