/*
 * Keeps owned assignments in slots that never move on removal, with a Fenwick tree counting the
 * filled ones. Positions are turned into slots by descending the tree and slots into positions by
 * summing it. Slots, tree and count must change together, and each assignment's m_slot must name
 * its own slot.
 */
#include "model/assignment_list.h"

#include <bit>
#include <utility>

namespace listora {

namespace {

// Isolates the lowest set bit, which is the number of slots a tree node covers: 12 (binary 1100)
// gives 4.
constexpr std::size_t LowestBit(std::size_t i) {
    return i & (~i + 1);
}

// Below this many slots holes cost nothing worth squeezing.
constexpr std::size_t kSmallestSqueeze = 64;

} // namespace

TTMAssignment* AssignmentList::At(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_count) {
        return nullptr;
    }
    // Descends the tree to the first slot whose running count reaches index + 1.
    auto wanted = static_cast<std::int32_t>(index + 1);
    const std::size_t slots = m_slots.size();
    std::size_t position = 0;
    // With five slots and a hole in slot 1, At(2) wants 3: node 4 holds 3 and is not passed, node
    // 2 holds 1 and leaves 2, node 3 holds 1 and leaves 1, so the result is slot 3.
    for (std::size_t step = std::bit_floor(slots); step != 0; step >>= 1) {
        if (position + step <= slots && m_tree[position + step] < wanted) {
            position += step;
            wanted -= m_tree[position];
        }
    }
    return m_slots[position].get();
}

std::int32_t AssignmentList::IndexOf(const TTMAssignment& assignment) const {
    return Contains(assignment) ? static_cast<std::int32_t>(CountBefore(assignment.m_slot)) : -1;
}

bool AssignmentList::Contains(const TTMAssignment& assignment) const {
    // Comparing the pointer matters because an unlisted assignment also has a slot number, 0 or
    // the one it had before removal.
    return assignment.m_slot < m_slots.size() && m_slots[assignment.m_slot].get() == &assignment;
}

void AssignmentList::Append(std::unique_ptr<TTMAssignment> assignment) {
    const std::size_t slot = m_slots.size();
    const std::size_t node = slot + 1;
    // The new tree node covers the slots (node - lowest bit, node]: those before it plus itself.
    const std::size_t covered = CountBefore(node - 1) - CountBefore(node - LowestBit(node));
    m_tree.push_back(static_cast<std::int32_t>(covered + 1));
    assignment->m_slot = slot;
    m_slots.push_back(std::move(assignment));
    ++m_count;
}

std::unique_ptr<TTMAssignment> AssignmentList::Remove(TTMAssignment& assignment) {
    if (!Contains(assignment)) {
        return nullptr;
    }
    AddToTree(assignment.m_slot, -1);
    std::unique_ptr<TTMAssignment> removed = std::move(m_slots[assignment.m_slot]);
    --m_count;
    if (m_count == 0) {
        m_slots.clear();
        m_tree.assign(1, 0);
    } else if (m_slots.size() >= kSmallestSqueeze && m_count * 2 < m_slots.size()) {
        Squeeze();
    }
    return removed;
}

std::size_t AssignmentList::CountBefore(std::size_t slotCount) const {
    std::int64_t count = 0;
    for (std::size_t node = slotCount; node > 0; node -= LowestBit(node)) {
        count += m_tree[node];
    }
    return static_cast<std::size_t>(count);
}

void AssignmentList::AddToTree(std::size_t slot, std::int32_t delta) {
    for (std::size_t node = slot + 1; node < m_tree.size(); node += LowestBit(node)) {
        m_tree[node] += delta;
    }
}

void AssignmentList::Squeeze() {
    std::vector<std::unique_ptr<TTMAssignment>> slots;
    slots.reserve(m_count);
    for (auto& slot : m_slots) {
        if (slot) {
            slot->m_slot = slots.size();
            slots.push_back(std::move(slot));
        }
    }
    m_slots = std::move(slots);
    const std::size_t size = m_slots.size();
    m_tree.assign(size + 1, 0);
    // Each node hands its finished count to its parent, which has a higher number, so one pass
    // builds the tree.
    for (std::size_t node = 1; node <= size; ++node) {
        m_tree[node] += 1;
        if (const std::size_t parent = node + LowestBit(node); parent <= size) {
            m_tree[parent] += m_tree[node];
        }
    }
}

} // namespace listora
