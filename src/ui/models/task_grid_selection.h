#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace listora {

// The task grid's selected records (indexes of the task list) in the order they were selected, kept in
// step with insertions, removals and exchanges of the task list, so that a selection survives a refresh.
class TaskGridSelection {
public:
    bool IsEmpty() const { return m_order.empty(); }
    int Count() const { return static_cast<int>(m_order.size()); }
    const std::vector<int>& Records() const { return m_order; }
    bool Contains(int record) const;

    void Clear();
    void Add(int record);
    void Remove(int record);
    void Toggle(int record);
    // The only selected record.
    void SelectOnly(int record);

    // The task list changed: a record inserted before index, removed at index, or two exchanged.
    void Inserted(int index);
    void Removed(int index);
    void Exchanged(int first, int second);
    // Drops the records the predicate refuses (filtered out, beyond the list).
    void Keep(const std::function<bool(int record)>& keep);

private:
    std::vector<int> m_order;
    std::vector<std::uint8_t> m_marks; // per record: selected
};

} // namespace listora
