#pragma once

#include "core/event_listener.h"
#include "core/itm_kernel_listener.h"
#include "ui/control/action_properties_helper.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <set>

class ITMKernel;
class QAction;
class TTMEvent;

namespace listora {

class CommandSet;

// The base of every view controller: attachment to a kernel (with its save, load and update-batch
// notices), handlers per event kind of the kernel's bus run at most once per dispatch batch, and
// commands of its own (by command id) that its module binds to actions later. No widget is needed to drive one, so
// controllers are tested without a window.
//
// A controller destroyed while its kernel lives must be detached first (SetKernel(nullptr)); at
// shutdown the controllers go before the kernel with no kernel call in between.
class TTMBaseCtrl : public QObject, public ITMKernelListener {
    Q_OBJECT

public:
    using EventHandler = std::function<void()>;

    explicit TTMBaseCtrl(QObject* owner = nullptr);
    ~TTMBaseCtrl() override;

    ITMKernel* GetKernel() const { return m_kernel; }
    void SetKernel(ITMKernel* kernel);

    // One handler per kind: a second registration replaces the first.
    void RegisterEventHandler(std::uint8_t kind, EventHandler handler);

    QAction* GetAction(CommandId id) const { return m_actions.GetAction(id); }
    void SetAction(CommandId id, QAction* action) { m_actions.SetAction(id, action); }
    // Binds every command this controller handles itself to its action in the command set.
    void BindActions(const CommandSet& commands);

    // The kinds seen in the batch being dispatched, in ascending order.
    const std::set<std::uint8_t>& PendingKinds() const { return m_pendingKinds; }

    void OnBeforeSave(Stream* stream) override;
    void OnAfterSave(Stream* stream) override;
    void OnAfterLoad(Stream* stream, bool sameVersion) override;
    void OnBeginUpdate() override;
    void OnEndUpdate() override;

protected:
    // Called at the end of every SetKernel that changed the kernel.
    virtual void KernelChanged() {}
    // The global enable of every command of this controller's own; arrives true.
    virtual void CanExecuteActions(bool& value);
    virtual void HandleEvent(const TTMEvent& event);
    virtual void BeginEventBatch();
    virtual void EndEventBatch();

    TActionPropertiesHelper& Actions() { return m_actions; }

private:
    ITMKernel* m_kernel = nullptr;
    TTMEventListener m_eventListener;
    std::set<std::uint8_t> m_pendingKinds;
    std::map<std::uint8_t, EventHandler> m_eventHandlers;
    TActionPropertiesHelper m_actions;
};

// Every live controller, each listed once; nothing but the controllers themselves uses it.
class TTMBaseCtrlManager {
public:
    static void Register(TTMBaseCtrl* controller);
    static void Unregister(TTMBaseCtrl* controller);
    static bool Contains(const TTMBaseCtrl* controller);
};

} // namespace listora
