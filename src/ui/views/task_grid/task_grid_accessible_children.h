#pragma once

// The child objects of the grid's accessible parts: made on demand, kept by key, and found by a point.

#include <QAccessible>

#include <map>
#include <utility>

namespace listora {

// Child interfaces made on demand and kept by key, so that a screen reader asking twice gets the same
// object; cleared when what they stand for moves (the rows or columns were read again).
class AccessibleChildren {
public:
    AccessibleChildren() = default;
    AccessibleChildren(const AccessibleChildren&) = delete;
    AccessibleChildren& operator=(const AccessibleChildren&) = delete;
    ~AccessibleChildren();

    using Key = std::pair<int, int>;
    template <typename Make> QAccessibleInterface* Get(Key key, Make make) {
        const auto found = m_ids.find(key);
        if (found != m_ids.end()) {
            return QAccessible::accessibleInterface(found->second);
        }
        QAccessibleInterface* made = make();
        m_ids.emplace(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    void Clear();
    // Drops the children whose key the predicate refuses.
    template <typename Keep> void KeepOnly(Keep keep) {
        for (auto it = m_ids.begin(); it != m_ids.end();) {
            if (keep(it->first)) {
                ++it;
            } else {
                QAccessible::deleteAccessibleInterface(it->second);
                it = m_ids.erase(it);
            }
        }
    }
    std::size_t Size() const { return m_ids.size(); }

private:
    std::map<Key, QAccessible::Id> m_ids;
};

// The first child of `parent` whose rectangle holds the global point, or none.
QAccessibleInterface* AccessibleChildAt(const QAccessibleInterface& parent, int x, int y);

} // namespace listora
