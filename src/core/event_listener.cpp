#include "core/event_listener.h"

#include "core/event_manager.h"

namespace listora {

TTMEventListener::~TTMEventListener() {
    // Null also when the bus was destroyed first, as its destructor calls ForgetEventManager.
    if (m_eventManager != nullptr) {
        m_eventManager->RemoveListener(this);
    }
}

void TTMEventListener::SetEventManager(TTMEventManager* eventManager) {
    // Rejoining would move the listener to the end of the delivery order.
    if (eventManager == m_eventManager) {
        return;
    }
    if (m_eventManager != nullptr) {
        m_eventManager->RemoveListener(this);
    }
    m_eventManager = eventManager;
    if (m_eventManager != nullptr) {
        m_eventManager->AddListener(this);
    }
}

void TTMEventListener::CallBeginEvents() const {
    BatchCallback callback = m_onBeginEvents;
    if (callback) {
        callback();
    }
}

void TTMEventListener::CallEvent(const TTMEvent& event) const {
    EventCallback callback = m_onEvent;
    if (callback) {
        callback(event);
    }
}

void TTMEventListener::CallEndEvents() const {
    BatchCallback callback = m_onEndEvents;
    if (callback) {
        callback();
    }
}

} // namespace listora
