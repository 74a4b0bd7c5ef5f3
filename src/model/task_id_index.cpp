/*
 * Maps task ids to task pointers, which it neither owns nor frees, by hashing the id and walking
 * from its home slot to a match or the first empty slot. Find, Insert, Replace and Erase share
 * that walk through Locate, which needs a non-empty table with at least one free slot. Insert
 * keeps this true by growing the table before it searches. The slots keep each hash, so that
 * growing never has to read the tasks.
 */
#include "model/task_id_index.h"

#include "model/task.h"

#include <cstring>
#include <utility>

namespace listora {

namespace {

constexpr std::size_t kFirstCapacity = 64;
// From this size on a table has memory of its own.
constexpr std::size_t kLargeTableBytes = std::size_t{1} << 20;

} // namespace

// With 16-byte slots the change to mapped memory comes at 65536 slots. Moving a vector hands over
// its buffer, so slots stays right when Rehash swaps two tables.
TaskIdIndex::Table::Table(std::size_t slotCount) : capacity(slotCount) {
    if (slotCount * sizeof(Slot) >= kLargeTableBytes) {
        // Mapped memory comes zero-filled: every slot empty.
        large = BulkMemory(slotCount * sizeof(Slot));
        slots = static_cast<Slot*>(large.Data());
    } else {
        small.resize(slotCount);
        slots = small.data();
    }
}

std::uint64_t TaskIdIndex::Hash(const Guid& id) {
    const auto& bytes = id.GetBytes();
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, bytes.data(), sizeof low);
    std::memcpy(&high, bytes.data() + sizeof low, sizeof high);
    // Ids read from a file need not be random, so both halves are mixed.
    std::uint64_t h = low ^ (high * 0x9E3779B97F4A7C15ull);
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

// The capacity is a power of two, so the mask replaces a division and wraps the walk: with 64
// slots, a home of 62 is followed by 63, then 0. Comparing the stored hash first avoids reading
// most tasks that do not match.
std::size_t TaskIdIndex::Locate(const Guid& id, std::uint64_t hash) const {
    const std::size_t mask = m_slots.capacity - 1;
    std::size_t i = static_cast<std::size_t>(hash) & mask;
    while (m_slots[i].task != nullptr && (m_slots[i].hash != hash || m_slots[i].task->GetGuid() != id)) {
        i = (i + 1) & mask;
    }
    return i;
}

void TaskIdIndex::Prefetch(const Guid& id) const {
    if (m_slots.capacity != 0) {
        __builtin_prefetch(&m_slots[static_cast<std::size_t>(Hash(id)) & (m_slots.capacity - 1)], 1);
    }
}

TTMTask* TaskIdIndex::Find(const Guid& id) const {
    if (m_count == 0) {
        return nullptr;
    }
    return m_slots[Locate(id, Hash(id))].task;
}

// With 64 slots the 33rd task makes 33 * 2 = 66 > 64, and the table doubles to 128.
bool TaskIdIndex::Insert(TTMTask* task) {
    // At most half full, so probe runs stay short.
    if ((m_count + 1) * 2 > m_slots.capacity) {
        Rehash(m_slots.capacity == 0 ? kFirstCapacity : m_slots.capacity * 2);
    }
    const std::uint64_t hash = Hash(task->GetGuid());
    Slot& slot = m_slots[Locate(task->GetGuid(), hash)];
    if (slot.task != nullptr) {
        return false;
    }
    slot = {hash, task};
    ++m_count;
    return true;
}

void TaskIdIndex::Replace(TTMTask* task) {
    if (m_count == 0) {
        return;
    }
    Slot& slot = m_slots[Locate(task->GetGuid(), Hash(task->GetGuid()))];
    if (slot.task != nullptr) {
        slot.task = task;
    }
}

void TaskIdIndex::Erase(const Guid& id) {
    if (m_count == 0) {
        return;
    }
    const std::size_t mask = m_slots.capacity - 1;
    std::size_t hole = Locate(id, Hash(id));
    if (m_slots[hole].task == nullptr) {
        return;
    }
    // Shift later members of the probe run back into the hole, so no lookup stops early at it.
    std::size_t next = (hole + 1) & mask;
    while (m_slots[next].task != nullptr) {
        const std::size_t home = static_cast<std::size_t>(m_slots[next].hash) & mask;
        // An entry may fill the hole only if its home does not lie after the hole and up to next,
        // going round. With the hole at 5 and next at 7, home 5 moves but home 6 stays. The second
        // form serves a run that has wrapped past the end.
        const bool movable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (movable) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
        next = (next + 1) & mask;
    }
    m_slots[hole] = Slot{};
    --m_count;
}

void TaskIdIndex::Clear() {
    m_slots = Table();
    m_count = 0;
}

void TaskIdIndex::Reserve(std::size_t count) {
    std::size_t capacity = m_slots.capacity == 0 ? kFirstCapacity : m_slots.capacity;
    // For 100 tasks the capacity goes 64, 128, 256, the first that is at least 200.
    while (capacity < count * 2) {
        capacity *= 2;
    }
    if (capacity > m_slots.capacity) {
        Rehash(capacity);
    }
}

void TaskIdIndex::Rehash(std::size_t capacity) {
    Table old(capacity);
    std::swap(old, m_slots);
    const std::size_t mask = m_slots.capacity - 1;
    for (std::size_t j = 0; j < old.capacity; ++j) {
        const Slot& slot = old[j];
        if (slot.task == nullptr) {
            continue;
        }
        // Ids in the old table are already distinct, so finding an empty slot is enough and no ids
        // are compared.
        std::size_t i = static_cast<std::size_t>(slot.hash) & mask;
        while (m_slots[i].task != nullptr) {
            i = (i + 1) & mask;
        }
        m_slots[i] = slot;
    }
}

} // namespace listora
