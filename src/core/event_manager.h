#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace listora {

class TTMEventListener;

// The kinds posted on the kernel's bus. Listeners register their handlers by these numbers.
namespace EventKind {
inline constexpr std::uint8_t FilterChanged = 15;
inline constexpr std::uint8_t FilterPresetDeleted = 17;
inline constexpr std::uint8_t FilterPresetChanged = 18;
inline constexpr std::uint8_t FilterPresetAdded = 19;
} // namespace EventKind

// "FilterChanged" and so on; empty for a kind nobody posts.
std::string_view EventKindName(std::uint8_t kind);

// One queued event: the kind, the id of the object concerned (or empty) and an extra number.
class TTMEvent {
public:
    TTMEvent(std::uint8_t kind, std::string itemId, std::int32_t value)
        : m_itemId(std::move(itemId)), m_kind(kind), m_value(value) {}

    const std::string& GetItemId() const { return m_itemId; }
    std::uint8_t GetKind() const { return m_kind; }
    std::int32_t GetValue() const { return m_value; }

private:
    std::string m_itemId;
    std::uint8_t m_kind;
    std::int32_t m_value;
};

// The kernel's event bus: queues events and delivers them in batches. Each batch tells every
// enabled listener OnBeginEvents, then each event in posting order, then OnEndEvents. Events posted
// by a callback wait for a batch of their own after the current one.
//
// A callback that throws ends the batch early: the rest of its events are dropped, the bus leaves
// the dispatching state, events the callbacks posted stay queued for the next dispatch, and the
// exception reaches whoever posted or ended the update.
class TTMEventManager {
public:
    TTMEventManager() = default;
    // Listeners still attached are told the bus is gone; they are not destroyed.
    ~TTMEventManager();

    TTMEventManager(const TTMEventManager&) = delete;
    TTMEventManager& operator=(const TTMEventManager&) = delete;

    void PostEvent(std::uint8_t kind, const std::string& itemId = {}, std::int32_t value = 0);

    // Events posted inside a BeginUpdate/EndUpdate pair are delivered at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    std::int32_t GetUpdateCount() const { return m_updateCount; }
    bool IsDispatching() const { return m_dispatching; }
    std::size_t GetListenerCount() const { return m_listeners.size(); }
    std::size_t GetPendingCount() const { return m_pending.size() + m_deferred.size(); }

private:
    friend class TTMEventListener;
    class BatchGuard;

    // Only TTMEventListener::SetEventManager and the listener's destructor call these.
    void AddListener(TTMEventListener* listener);
    void RemoveListener(TTMEventListener* listener);

    void Dispatch();
    void DeliverBatch();
    bool IsAttached(const TTMEventListener* listener) const;

    std::vector<TTMEventListener*> m_listeners;
    std::vector<TTMEvent> m_pending;
    std::vector<TTMEvent> m_deferred;
    std::int32_t m_updateCount = 0;
    bool m_dispatching = false;
};

} // namespace listora
