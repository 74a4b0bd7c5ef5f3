#include "core/event_manager.h"

#include "core/event_listener.h"

#include <algorithm>

namespace listora {

std::string_view EventKindName(std::uint8_t kind) {
    switch (kind) {
    case EventKind::FilterChanged:
        return "FilterChanged";
    case EventKind::FilterPresetDeleted:
        return "FilterPresetDeleted";
    case EventKind::FilterPresetChanged:
        return "FilterPresetChanged";
    case EventKind::FilterPresetAdded:
        return "FilterPresetAdded";
    default:
        return {};
    }
}

// Ends a batch however it ends, so a throwing callback cannot leave the bus dispatching for ever:
// the batch is dropped and events posted meanwhile wait in Pending for the next dispatch.
class TTMEventManager::BatchGuard {
public:
    explicit BatchGuard(TTMEventManager& bus) : m_bus(bus) { m_bus.m_dispatching = true; }
    ~BatchGuard() {
        m_bus.m_pending.clear();
        m_bus.m_dispatching = false;
        m_bus.m_pending.swap(m_bus.m_deferred);
    }
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    TTMEventManager& m_bus;
};

TTMEventManager::~TTMEventManager() {
    for (TTMEventListener* listener : m_listeners) {
        listener->ForgetEventManager();
    }
}

void TTMEventManager::PostEvent(std::uint8_t kind, const std::string& itemId, std::int32_t value) {
    (m_dispatching ? m_deferred : m_pending).emplace_back(kind, itemId, value);
    Dispatch();
}

void TTMEventManager::BeginUpdate() {
    ++m_updateCount;
}

void TTMEventManager::EndUpdate() {
    // An unpaired EndUpdate must not drive the count negative: that would hold every later event
    // back for good.
    if (m_updateCount > 0) {
        --m_updateCount;
    }
    Dispatch();
}

void TTMEventManager::AddListener(TTMEventListener* listener) {
    if (listener != nullptr && !IsAttached(listener)) {
        m_listeners.push_back(listener);
    }
}

void TTMEventManager::RemoveListener(TTMEventListener* listener) {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end()) {
        m_listeners.erase(it);
    }
}

bool TTMEventManager::IsAttached(const TTMEventListener* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

void TTMEventManager::Dispatch() {
    while (!m_dispatching && m_updateCount == 0 && !m_pending.empty()) {
        BatchGuard guard(*this);
        DeliverBatch();
    }
}

void TTMEventManager::DeliverBatch() {
    // Callbacks may attach, detach, disable or destroy listeners. The batch goes to those attached
    // when it starts, and each is checked again right before every call, so a listener that left
    // is never touched and one that joined waits for the next batch.
    const std::vector<TTMEventListener*> listeners = m_listeners;
    const auto callable = [this](const TTMEventListener* listener) {
        return IsAttached(listener) && listener->GetEnabled();
    };

    for (TTMEventListener* listener : listeners) {
        if (callable(listener) && listener->HasOnBeginEvents()) {
            listener->CallBeginEvents();
        }
    }
    // Posts during the batch go to Deferred, so Pending does not change under this loop.
    for (const TTMEvent& event : m_pending) {
        for (TTMEventListener* listener : listeners) {
            if (callable(listener) && listener->HasOnEvent()) {
                listener->CallEvent(event);
            }
        }
    }
    for (TTMEventListener* listener : listeners) {
        if (callable(listener) && listener->HasOnEndEvents()) {
            listener->CallEndEvents();
        }
    }
}

} // namespace listora
