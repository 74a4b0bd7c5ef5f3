#pragma once

#include <functional>

namespace listora {

class TTMEvent;
class TTMEventManager;

// A receiver on the event bus. Unset callbacks are skipped; a disabled listener receives nothing
// and is not told afterwards what it missed.
class TTMEventListener {
public:
    using EventCallback = std::function<void(const TTMEvent&)>;
    using BatchCallback = std::function<void()>;

    TTMEventListener() = default;
    // Leaves its bus, so a destroyed listener is never called.
    ~TTMEventListener();

    TTMEventListener(const TTMEventListener&) = delete;
    TTMEventListener& operator=(const TTMEventListener&) = delete;

    // Leaves the current bus (if any) and joins the given one (none: stays detached).
    void SetEventManager(TTMEventManager* eventManager);
    TTMEventManager* GetEventManager() const { return m_eventManager; }

    void SetOnEvent(EventCallback callback) { m_onEvent = std::move(callback); }
    void SetOnBeginEvents(BatchCallback callback) { m_onBeginEvents = std::move(callback); }
    void SetOnEndEvents(BatchCallback callback) { m_onEndEvents = std::move(callback); }

    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    friend class TTMEventManager;

    bool HasOnEvent() const { return static_cast<bool>(m_onEvent); }
    bool HasOnBeginEvents() const { return static_cast<bool>(m_onBeginEvents); }
    bool HasOnEndEvents() const { return static_cast<bool>(m_onEndEvents); }

    // Each call runs a copy of the callback: a handler may destroy this listener or replace its
    // own callback while it runs.
    void CallBeginEvents() const;
    void CallEvent(const TTMEvent& event) const;
    void CallEndEvents() const;

    void ForgetEventManager() { m_eventManager = nullptr; }

    EventCallback m_onEvent;
    TTMEventManager* m_eventManager = nullptr;
    BatchCallback m_onBeginEvents;
    BatchCallback m_onEndEvents;
    bool m_enabled = true;
};

} // namespace listora
