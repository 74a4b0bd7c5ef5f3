#pragma once

#include "model/assignment.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace listora {

// The assignments in creation order, owned. Finding an assignment's position, the assignment at a
// position and removing one take logarithmic time, so deleting the first assignment over and over (as
// emptying the list does) stays fast with a hundred thousand of them. Removed assignments leave holes
// that a running count tree skips; the holes are squeezed out once they outnumber the assignments.
class AssignmentList {
public:
    std::int32_t Size() const { return static_cast<std::int32_t>(m_count); }
    // None outside 0 .. Size() - 1.
    TTMAssignment* At(std::int32_t index) const;
    // -1 when the assignment is not in the list.
    std::int32_t IndexOf(const TTMAssignment& assignment) const;
    bool Contains(const TTMAssignment& assignment) const;

    void Append(std::unique_ptr<TTMAssignment> assignment);
    std::unique_ptr<TTMAssignment> Remove(TTMAssignment& assignment);

    // Calls f(assignment) for every assignment in list order; f must not change the list.
    template <class F> void ForEach(F&& f) const {
        for (const auto& slot : m_slots) {
            if (slot) {
                f(*slot);
            }
        }
    }

private:
    // Number of assignments in slots 0 .. slotCount - 1.
    std::size_t CountBefore(std::size_t slotCount) const;
    void AddToTree(std::size_t slot, std::int32_t delta);
    void Squeeze();

    std::vector<std::unique_ptr<TTMAssignment>> m_slots;
    std::vector<std::int32_t> m_tree{0}; // Fenwick tree over the slots, 1-based
    std::size_t m_count = 0;
};

} // namespace listora
