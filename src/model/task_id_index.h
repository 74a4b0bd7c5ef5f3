#pragma once

#include "core/bulk_memory.h"
#include "core/guid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace listora {

class TTMTask;

// Tasks by id in one flat table (open addressing, linear probing): no allocation per task, and a
// lookup touches one or two neighbouring slots. Holds at most one task per id.
class TaskIdIndex {
public:
    TTMTask* Find(const Guid& id) const;
    // Starts fetching the slot where id would go, so that an Insert or Find of it soon after does not wait.
    void Prefetch(const Guid& id) const;
    // False, and nothing changed, when a task with the same id is already held.
    bool Insert(TTMTask* task);
    // Puts task in the place of the one held under its id.
    void Replace(TTMTask* task);
    void Erase(const Guid& id);
    void Clear();
    // Makes room for count tasks, so that inserting them moves nothing.
    void Reserve(std::size_t count);
    std::size_t Size() const { return m_count; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        TTMTask* task = nullptr;
    };

    static std::uint64_t Hash(const Guid& id);
    // The slot holding id, or the empty slot where it would go.
    std::size_t Locate(const Guid& id, std::uint64_t hash) const;
    // Moves every task to a table of capacity slots (a power of two).
    void Rehash(std::size_t capacity);

    // A table of a few slots lives in m_small; a large one in memory of its own, in huge pages where the
    // system gives them (one page fault instead of hundreds when it is filled).
    struct Table {
        std::vector<Slot> small;
        BulkMemory large;
        Slot* slots = nullptr;
        std::size_t capacity = 0;

        explicit Table(std::size_t capacity = 0);
        Slot& operator[](std::size_t i) const { return slots[i]; }
    };

    Table m_slots;
    std::size_t m_count = 0;
};

} // namespace listora
