/*
 * Releases the kept child objects through Qt's accessibility registry and finds the child under a
 * global point.
 */
#include "ui/views/task_grid/task_grid_accessible_children.h"

namespace listora {

AccessibleChildren::~AccessibleChildren() {
    Clear();
}

void AccessibleChildren::Clear() {
    for (const auto& [key, id] : m_ids) {
        // The map holds only ids; the registry owns the objects and deletes them here.
        QAccessible::deleteAccessibleInterface(id);
    }
    m_ids.clear();
}

QAccessibleInterface* AccessibleChildAt(const QAccessibleInterface& parent, int x, int y) {
    const int count = parent.childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* part = parent.child(i);
        if (part != nullptr && part->rect().contains(x, y)) {
            return part;
        }
    }
    return nullptr;
}

} // namespace listora
