#pragma once

#include "core/date_time.h"
#include "core/guid.h"
#include "core/model_context.h"
#include "model/object_pool.h"
#include "model/task_id_index.h"
#include "model/task_journal.h"
#include "model/task_record_rules.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace listora {

class ITMTask;
class TTMTask;

// The tasks of one task manager in display order, with an index by id. The list holds the tasks
// it makes, in memory of its own (see listora::ObjectPool); removing a task from the list frees it.
class TTMTaskList {
public:
    // The context outlives the list and every task in it.
    explicit TTMTaskList(const listora::ModelContext& context);
    ~TTMTaskList();

    TTMTaskList(const TTMTaskList&) = delete;
    TTMTaskList& operator=(const TTMTaskList&) = delete;

    // A new task appended at the end, its List set and its id indexed.
    TTMTask* AddNew();
    // As AddNew, the task made at now with the given id (see the TTMTask constructors).
    TTMTask* AddNew(listora::DateTime now, const listora::Guid& id);
    // Keeps bytes that tasks of the list hold views of (notes read from a database) until the list is
    // cleared or freed.
    void KeepBytes(std::shared_ptr<const void> bytes);

    // While one lives, the tasks of the list take the given moment as now (TTMTask::Now): a block of tasks
    // is read at one instant, with one look at the clock.
    class ReadingInstant {
    public:
        ReadingInstant(TTMTaskList& list, listora::DateTime now) : m_list(list) { m_list.m_readingInstant = now; }
        ~ReadingInstant() { m_list.m_readingInstant.reset(); }
        ReadingInstant(const ReadingInstant&) = delete;
        ReadingInstant& operator=(const ReadingInstant&) = delete;

    private:
        TTMTaskList& m_list;
    };
    const std::optional<listora::DateTime>& GetReadingInstant() const { return m_readingInstant; }
    // Makes room for count tasks in all, so that reading a database grows nothing task by task.
    void Reserve(std::size_t count);
    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }
    // No range check.
    TTMTask* Items(std::int32_t index) const { return m_items[static_cast<std::size_t>(index)].get(); }
    // The task whose GetId is exactly the text (letter case included), or none.
    TTMTask* FindById(const std::string& id) const;
    // The task with the GUID (the one the index holds when several share it), or none.
    TTMTask* FindByGuid(const listora::Guid& id) const { return m_index.Find(id); }
    // Index of the first task whose GetId is exactly the text, or -1.
    std::int32_t IndexOfId(const std::string& id) const;
    // Index of the task, or -1 when this list does not hold it.
    std::int32_t IndexOf(const ITMTask* task) const;
    // Where the task is, comparing addresses only, so a task that may have been freed meanwhile can be
    // asked about; looks at hint first.
    std::int32_t Locate(const ITMTask* task, std::int32_t hint) const;
    // Frees the task at index and drops it from the index; an invalid index does nothing.
    void Delete(std::int32_t index);
    // Frees every task, first to last.
    void Clear();
    // Takes the task at from out and puts it back at to.
    void Move(std::int32_t from, std::int32_t to);
    // The bytes of a default rule list for this list's rule factory, made on first use; none when the
    // factory's lists cannot be handled as bytes.
    const listora::DefaultRuleBytes* DefaultRules() const;

    // The journal told of every change from now on (none: nobody). Not owned.
    void SetJournal(listora::TaskJournal* journal) { m_journal = journal; }
    listora::TaskJournal* GetJournal() const { return m_journal; }
    // While one lives, the journal hears nothing (work that is not the user's, such as a reminder check).
    class JournalPause {
    public:
        explicit JournalPause(TTMTaskList& list) : m_list(list), m_journal(list.m_journal) {
            m_list.m_journal = nullptr;
        }
        ~JournalPause() { m_list.m_journal = m_journal; }
        JournalPause(const JournalPause&) = delete;
        JournalPause& operator=(const JournalPause&) = delete;

    private:
        TTMTaskList& m_list;
        listora::TaskJournal* m_journal;
    };

private:
    friend class TTMTask;

    // Called by a task around a change of its id.
    void Index(TTMTask* task);
    void Unindex(TTMTask* task);

    // Destroys a task of the list and gives its place back to the pool.
    struct TaskDeleter {
        void operator()(TTMTask* task) const noexcept;
    };
    using TaskPtr = std::unique_ptr<TTMTask, TaskDeleter>;

    template <typename... Args> TTMTask* Make(Args&&... args);

    const listora::ModelContext* m_context;
    // Declared before the tasks, so that they go after the tasks that live in them or view them.
    listora::ObjectPool m_pool;
    std::vector<std::shared_ptr<const void>> m_keptBytes;
    std::vector<TaskPtr> m_items;
    listora::TaskIdIndex m_index;
    // Tasks whose id another task of the list already has: the index holds one of them only.
    std::size_t m_shadowedIds = 0;
    // Every task below this position knows its own position; the ones above may not.
    mutable std::size_t m_positionsValidBelow = 0;
    std::optional<listora::DateTime> m_readingInstant;
    mutable std::unique_ptr<listora::DefaultRuleBytes> m_defaultRules;
    mutable bool m_defaultRulesMade = false;
    listora::TaskJournal* m_journal = nullptr;
};

} // namespace listora
