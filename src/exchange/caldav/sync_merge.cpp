#include "exchange/caldav/sync_merge.h"

#include <cmath>
#include <set>
#include <unordered_map>

#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/scoped_update.h"
#include "exchange/icalendar/calendar_object.h"

namespace listora {

namespace {

// LAST-MODIFIED carries whole seconds: within one second both sides hold the same edit.
constexpr double kSameMoment = 1.0 / 86400.0;

// A task as it would go to the server now, under the key TaskUid gives it. A task whose change mark is
// the one of its last synchronisation is not made into an object (data empty, not rendered): its
// fingerprint is the one of then.
struct LocalObject {
    ITMTask* task = nullptr;
    std::string data;
    std::string fingerprint;
    std::string mark;
    bool rendered = false;
};

void Make(ITMKernel& kernel, LocalObject& local) {
    if (local.rendered) {
        return;
    }
    local.data = TaskCalendarObject(kernel, *local.task);
    local.fingerprint = SyncFingerprint(local.data);
    local.rendered = true;
}

LocalObject Render(ITMKernel& kernel, ITMTask& task) {
    LocalObject local{&task, {}, {}, TaskChangeMark(kernel, task)};
    Make(kernel, local);
    return local;
}

// The same object under another UID: the first UID property of its VTODO is replaced (folded
// continuation lines included); a UID of a nested alarm stays.
std::string WithUid(std::string_view text, const std::string& uid) {
    std::string out;
    out.reserve(text.size() + uid.size());
    int depth = 0;
    int todoDepth = -1;
    bool replaced = false;
    bool skippingFold = false;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, end - start);
        start = end;
        if (skippingFold) {
            if (line.starts_with(" ") || line.starts_with("\t")) {
                continue;
            }
            skippingFold = false;
        }
        if (line.starts_with("BEGIN:")) {
            ++depth;
            if (line.starts_with("BEGIN:VTODO")) {
                todoDepth = depth;
            }
        } else if (line.starts_with("END:")) {
            --depth;
        } else if (!replaced && depth == todoDepth && (line.starts_with("UID:") || line.starts_with("UID;"))) {
            out += "UID:" + uid + "\r\n";
            replaced = true;
            skippingFold = true;
            continue;
        }
        out += line;
    }
    return out;
}

class Merger {
public:
    Merger(ITMKernel& kernel, SyncState& state, const std::string& calendarPath, SyncCounts& counts)
        : m_kernel(kernel), m_tasks(*kernel.GetTaskManager()), m_state(state), m_calendarPath(calendarPath),
          m_counts(counts) {}

    std::vector<PushItem> Run(const RemoteChanges& remote) {
        ScopedUpdate<ITMKernel> batch(m_kernel);
        for (const auto& [href, object] : m_state.objects) {
            if (!object.uid.empty()) {
                m_hrefOfKey[KeyOf(object.uid)] = href;
            }
        }
        for (std::int32_t i = 0; i < m_tasks.GetCount(); ++i) {
            ITMTask* task = m_tasks.GetTask(i);
            std::string key = TaskUid(*task);
            LocalObject local{task, {}, {}, TaskChangeMark(m_kernel, *task)};
            const SyncedObject* synced = SyncedOf(key);
            if (synced != nullptr && !synced->mark.empty() && synced->mark == local.mark) {
                local.fingerprint = synced->fingerprint;
            } else {
                Make(m_kernel, local);
            }
            m_local.emplace(std::move(key), std::move(local));
        }
        for (const CalendarResource& resource : remote.changed) {
            TakeChanged(resource);
        }
        for (const std::string& href : remote.removed) {
            TakeRemoved(href);
        }
        PushLocalChanges();
        if (!remote.token.empty()) {
            m_state.token = remote.token;
        }
        return std::move(m_pushes);
    }

private:
    // The key of m_local for a UID as the server has it: a UID that is no GUID stands for the task whose id
    // the mapping derives from it, which exports under a UID of its own.
    std::string KeyOf(const std::string& uid) const {
        ITMTask* task = FindTaskByUid(m_kernel, uid);
        return task != nullptr ? TaskUid(*task) : uid;
    }

    const SyncedObject* SyncedOf(const std::string& key) const {
        const auto href = m_hrefOfKey.find(key);
        if (href == m_hrefOfKey.end()) {
            return nullptr;
        }
        const auto object = m_state.objects.find(href->second);
        return object == m_state.objects.end() ? nullptr : &object->second;
    }

    LocalObject* FindLocal(const std::string& uid) {
        const auto found = m_local.find(KeyOf(uid));
        return found == m_local.end() ? nullptr : &found->second;
    }

    void Record(const std::string& href, const std::string& uid, const std::string& etag, const std::string& print,
                const std::string& mark) {
        m_state.objects[href] = SyncedObject{uid, etag, print, mark};
        m_hrefOfKey[KeyOf(uid)] = href;
    }

    void Forget(const std::string& href) {
        const auto found = m_state.objects.find(href);
        if (found == m_state.objects.end()) {
            return;
        }
        const auto byKey = m_hrefOfKey.find(KeyOf(found->second.uid));
        if (byKey != m_hrefOfKey.end() && byKey->second == href) {
            m_hrefOfKey.erase(byKey);
        }
        m_state.objects.erase(found);
    }

    // Applies the server's object; the task it made or changed, or none when it cannot be read.
    ITMTask* Apply(std::string_view data) {
        const CalendarObjectResult result = ApplyCalendarObject(m_kernel, data);
        if (!result.error.empty() || result.task == nullptr) {
            ++m_counts.unreadable;
            return nullptr;
        }
        ++m_counts.received;
        return result.task;
    }

    // The server's object is now the task: both sides agree on it.
    void Applied(const std::string& href, const std::string& uid, const std::string& etag, ITMTask& task) {
        LocalObject now = Render(m_kernel, task);
        const std::string key = TaskUid(task);
        Record(href, uid, etag, now.fingerprint, now.mark);
        m_local[key] = std::move(now);
        m_handled.insert(key);
    }

    void PushNew(ITMTask& task) {
        LocalObject local = Render(m_kernel, task);
        const std::string uid = TaskUid(task);
        m_pushes.push_back({PushItem::Kind::Put,
                            m_calendarPath + uid + ".ics",
                            std::move(local.data),
                            {},
                            uid,
                            std::move(local.fingerprint),
                            std::move(local.mark)});
        m_handled.insert(uid);
    }

    void Conflict(const CalendarResource& resource, const CalendarObjectStamp& stamp, LocalObject& local) {
        ITMTask& task = *local.task;
        Make(m_kernel, local);
        ++m_counts.conflicts;
        ITMTask* copy = m_tasks.DuplicateTask(&task);
        if (stamp.lastModified > task.GetDateModified()) {
            // The server's version wins; the local one lives on in the copy.
            copy->SetName(task.GetName() + kConflictSuffix);
            m_tasks.NotifyTaskChanged(copy);
            if (Apply(resource.data) != nullptr) {
                Applied(resource.href, stamp.uid, resource.etag, task);
            }
            PushNew(*copy);
            return;
        }
        // The local version wins; the copy takes the server's version under a UID of its own.
        const CalendarObjectResult result = ApplyCalendarObject(m_kernel, WithUid(resource.data, TaskUid(*copy)));
        if (result.task == copy) {
            copy->SetName(copy->GetName() + kConflictSuffix);
            m_tasks.NotifyTaskChanged(copy);
        } else {
            // Nothing readable to keep of the server's version.
            --m_counts.conflicts;
            ++m_counts.unreadable;
            m_tasks.DeleteTask(m_tasks.IndexOfId(copy->GetId()), false);
            copy = nullptr;
        }
        // The server's version is taken care of: whatever happens to the upload, only the local one is
        // still to go (an empty fingerprint never matches).
        Record(resource.href, stamp.uid, resource.etag, {}, {});
        m_pushes.push_back({PushItem::Kind::Put, resource.href, WithUid(local.data, stamp.uid), resource.etag,
                            stamp.uid, local.fingerprint, local.mark});
        if (copy != nullptr) {
            PushNew(*copy);
        }
    }

    void TakeChanged(const CalendarResource& resource) {
        const CalendarObjectStamp stamp = ReadCalendarObjectStamp(resource.data);
        if (stamp.uid.empty()) {
            // Kept with no UID, so it is neither fetched again until it changes nor taken for a deletion.
            ++m_counts.unreadable;
            Forget(resource.href);
            m_state.objects[resource.href] = SyncedObject{{}, resource.etag, {}, {}};
            return;
        }
        m_handled.insert(KeyOf(stamp.uid));
        const auto entry = m_state.objects.find(resource.href);
        const bool known = entry != m_state.objects.end() && entry->second.uid == stamp.uid;
        LocalObject* found = FindLocal(stamp.uid);
        if (found == nullptr) {
            // New on the server, or changed there after a local deletion: the change wins.
            if (ITMTask* task = Apply(resource.data)) {
                Applied(resource.href, stamp.uid, resource.etag, *task);
            }
            return;
        }
        LocalObject& local = *found;
        if (known && local.fingerprint == entry->second.fingerprint) {
            if (ITMTask* task = Apply(resource.data)) {
                Applied(resource.href, stamp.uid, resource.etag, *task);
            }
            return;
        }
        if (std::fabs(stamp.lastModified - local.task->GetDateModified()) < kSameMoment) {
            // Both sides hold the same edit (an upload whose answer was lost, a first sync of copies).
            Record(resource.href, stamp.uid, resource.etag, local.fingerprint, local.mark);
            return;
        }
        Conflict(resource, stamp, local);
    }

    void TakeRemoved(const std::string& href) {
        const auto entry = m_state.objects.find(href);
        if (entry == m_state.objects.end()) {
            return;
        }
        const SyncedObject object = entry->second;
        LocalObject* found = object.uid.empty() ? nullptr : FindLocal(object.uid);
        const std::string key = KeyOf(object.uid);
        Forget(href);
        if (found == nullptr) {
            return;
        }
        m_handled.insert(key);
        if (found->fingerprint != object.fingerprint) {
            // Changed here after the server lost it: it goes up again as a new object.
            PushNew(*found->task);
            return;
        }
        const std::int32_t index = m_tasks.IndexOfId(found->task->GetId());
        if (index >= 0 && m_tasks.DeleteTask(index, false)) {
            ++m_counts.deletedHere;
        }
        m_local.erase(key);
    }

    void PushLocalChanges() {
        for (auto& [key, local] : m_local) {
            if (m_handled.count(key) != 0) {
                continue;
            }
            const auto href = m_hrefOfKey.find(key);
            if (href == m_hrefOfKey.end()) {
                Make(m_kernel, local);
                m_pushes.push_back({PushItem::Kind::Put,
                                    m_calendarPath + key + ".ics",
                                    local.data,
                                    {},
                                    key,
                                    local.fingerprint,
                                    local.mark});
                continue;
            }
            SyncedObject& object = m_state.objects[href->second];
            if (object.fingerprint != local.fingerprint) {
                Make(m_kernel, local);
                // Under the UID the server knows it by, which another client may have chosen.
                m_pushes.push_back({PushItem::Kind::Put, href->second, WithUid(local.data, object.uid), object.etag,
                                    object.uid, local.fingerprint, local.mark});
            } else if (object.mark != local.mark) {
                // Touched but the same object: nothing to send, and no need to make it again next time.
                object.mark = local.mark;
            }
        }
        for (const auto& [href, object] : m_state.objects) {
            if (!object.uid.empty() && FindLocal(object.uid) == nullptr && m_handled.count(KeyOf(object.uid)) == 0) {
                m_pushes.push_back({PushItem::Kind::Delete, href, {}, object.etag, object.uid, {}, {}});
            }
        }
    }

    ITMKernel& m_kernel;
    ITMTaskManager& m_tasks;
    SyncState& m_state;
    const std::string& m_calendarPath;
    SyncCounts& m_counts;
    std::unordered_map<std::string, LocalObject> m_local;
    // Local key → the href of its object.
    std::unordered_map<std::string, std::string> m_hrefOfKey;
    std::set<std::string> m_handled;
    std::vector<PushItem> m_pushes;
};

} // namespace

std::vector<PushItem> MergeChanges(ITMKernel& kernel, SyncState& state, const RemoteChanges& remote,
                                   const std::string& calendarPath, SyncCounts& counts) {
    return Merger(kernel, state, calendarPath, counts).Run(remote);
}

} // namespace listora
