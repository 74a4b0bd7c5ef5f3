/*
 * Owns the tasks of a list in order, builds them in pooled memory and finds them by id or by
 * position. Making, deleting, clearing and moving tasks also update the bookkeeping here and tell
 * the journal, if there is one. One counter says how many positions from the front are known to be
 * right, so a removal or move renumbers nothing until a position is asked for. Another counts the
 * tasks whose id is already held in the index by a different task.
 */
#include "model/task_list.h"

#include "core/itm_task.h"
#include "model/task.h"

#include <algorithm>
#include <new>
#include <utility>

namespace listora {

TTMTaskList::TTMTaskList(const listora::ModelContext& context)
    : m_context(&context), m_pool(sizeof(TTMTask), alignof(TTMTask)) {}

TTMTaskList::~TTMTaskList() = default;

// The list is read from the task before the destructor runs, since the task can't be asked
// afterwards.
void TTMTaskList::TaskDeleter::operator()(TTMTask* task) const noexcept {
    TTMTaskList* list = task->GetList();
    task->~TTMTask();
    list->m_pool.Free(task);
}

template <typename... Args> TTMTask* TTMTaskList::Make(Args&&... args) {
    // Room first, so that once the task is made nothing can fail before the list holds it.
    if (m_items.size() == m_items.capacity()) {
        m_items.reserve(std::max<std::size_t>(16, 2 * m_items.capacity()));
    }
    void* place = m_pool.Allocate();
    TTMTask* added = nullptr;
    try {
        added = new (place) TTMTask(*m_context, this, std::forward<Args>(args)...);
    } catch (...) {
        // No owning pointer holds the place yet, so it is handed back here.
        m_pool.Free(place);
        throw;
    }
    added->m_listIndex = Count();
    // With a stale stretch before it the bound must stay: after deleting index 2 of 5 tasks it is
    // 2, and a task added at 4 leaves it there.
    if (m_positionsValidBelow == m_items.size()) {
        ++m_positionsValidBelow;
    }
    m_items.emplace_back(added);
    Index(added);
    if (m_journal != nullptr) {
        m_journal->TaskMade(*added);
    }
    return added;
}

TTMTask* TTMTaskList::AddNew() {
    return Make();
}

TTMTask* TTMTaskList::AddNew(listora::DateTime now, const listora::Guid& id) {
    // The index's slot for the id is fetched while the task is made.
    m_index.Prefetch(id);
    return Make(now, id);
}

void TTMTaskList::KeepBytes(std::shared_ptr<const void> bytes) {
    if (bytes != nullptr && (m_keptBytes.empty() || m_keptBytes.back() != bytes)) {
        m_keptBytes.push_back(std::move(bytes));
    }
}

void TTMTaskList::Reserve(std::size_t count) {
    m_items.reserve(count);
    m_index.Reserve(count);
    // The pool is asked just for the tasks still to come: 100 wanted with 30 present asks for 70.
    if (count > m_items.size()) {
        m_pool.Reserve(count - m_items.size());
    }
}

const listora::DefaultRuleBytes* TTMTaskList::DefaultRules() const {
    if (!m_defaultRulesMade) {
        // Set first, so a missing factory or unusable rules are remembered as null and not tried
        // again.
        m_defaultRulesMade = true;
        if (m_context->ruleFactory != nullptr) {
            auto rules = std::make_unique<listora::DefaultRuleBytes>(*m_context->ruleFactory);
            if (rules->Usable()) {
                m_defaultRules = std::move(rules);
            }
        }
    }
    return m_defaultRules.get();
}

TTMTask* TTMTaskList::FindById(const std::string& id) const {
    const auto guid = listora::Guid::Parse(id);
    if (!guid) {
        return nullptr;
    }
    TTMTask* task = m_index.Find(*guid);
    // Another spelling of the same GUID finds the task in the index but doesn't match its id text.
    return task != nullptr && task->GetId() == id ? task : nullptr;
}

std::int32_t TTMTaskList::IndexOfId(const std::string& id) const {
    if (m_shadowedIds == 0) {
        return IndexOf(FindById(id));
    }
    // Among tasks sharing an id the index may hold a later one, so a scan finds the first in
    // order.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->GetId() == id) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t TTMTaskList::IndexOf(const ITMTask* task) const {
    const auto* own = dynamic_cast<const TTMTask*>(task);
    if (own == nullptr || own->m_list != this) {
        return -1;
    }
    const auto position = static_cast<std::size_t>(own->m_listIndex);
    if (own->m_listIndex >= 0 && position < m_items.size() && m_items[position].get() == own) {
        return own->m_listIndex;
    }
    // A stale position: the tasks above the valid part learn theirs up to this one, so a pass over
    // the tasks in order renumbers each of them once.
    for (std::size_t i = m_positionsValidBelow; i < m_items.size(); ++i) {
        m_items[i]->m_listIndex = static_cast<std::int32_t>(i);
        m_positionsValidBelow = i + 1;
        if (m_items[i].get() == own) {
            return own->m_listIndex;
        }
    }
    return -1;
}

// Compares addresses without reading the task; a wrong hint costs a scan.
std::int32_t TTMTaskList::Locate(const ITMTask* task, std::int32_t hint) const {
    if (hint >= 0 && hint < Count() && m_items[static_cast<std::size_t>(hint)].get() == task) {
        return hint;
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == task) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void TTMTaskList::Delete(std::int32_t index) {
    if (index < 0 || index >= Count()) {
        return;
    }
    const auto position = static_cast<std::size_t>(index);
    if (m_journal != nullptr) {
        m_journal->TaskDeleting(*m_items[position], index);
    }
    // Must come before the move below, as the search for another holder of the id reads every
    // entry.
    Unindex(m_items[position].get());
    // Out of the list before it is freed, so nothing its destruction reaches can find it.
    TaskPtr task = std::move(m_items[position]);
    m_items.erase(m_items.begin() + index);
    m_positionsValidBelow = std::min(m_positionsValidBelow, position);
    task.reset();
}

void TTMTaskList::Clear() {
    if (m_journal != nullptr) {
        m_journal->TasksClearing();
    }
    std::vector<TaskPtr> items;
    items.swap(m_items);
    m_index.Clear();
    m_shadowedIds = 0;
    m_positionsValidBelow = 0;
    // Tasks go before the kept bytes their notes may point into, and before the pool that takes
    // back their memory.
    for (auto& task : items) {
        task.reset();
    }
    m_keptBytes.clear();
    m_pool.Release();
}

void TTMTaskList::Move(std::int32_t from, std::int32_t to) {
    if (from < 0 || to < 0 || from >= Count() || to >= Count() || from == to) {
        return;
    }
    const auto begin = m_items.begin();
    if (from < to) {
        // Moving 0 to 2 turns A B C D into B C A D.
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
    m_positionsValidBelow = std::min(m_positionsValidBelow, static_cast<std::size_t>(std::min(from, to)));
    if (m_journal != nullptr) {
        m_journal->TaskMoved(from, to);
    }
}

void TTMTaskList::Index(TTMTask* task) {
    if (!m_index.Insert(task)) {
        ++m_shadowedIds;
    }
}

void TTMTaskList::Unindex(TTMTask* task) {
    const TTMTask* held = m_index.Find(task->GetGuid());
    if (held == nullptr) {
        return;
    }
    if (held != task) {
        // One of the tasks behind an id that another task holds in the index.
        --m_shadowedIds;
        return;
    }
    // If A, B and C share an id and A holds it, removing A passes it to B and the count drops from
    // 2 to 1.
    if (m_shadowedIds > 0) {
        for (const auto& other : m_items) {
            if (other.get() != task && other->GetGuid() == task->GetGuid()) {
                m_index.Replace(other.get());
                --m_shadowedIds;
                return;
            }
        }
    }
    m_index.Erase(task->GetGuid());
}

} // namespace listora
