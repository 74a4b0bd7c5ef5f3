#pragma once

#include "ui/control/action_properties_helper.h"

#include <QMetaObject>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

class QAction;

namespace listora {

class ITMKernel;
class Stream;
class TTMEvent;

class ModelSignals;

class CommandSet;

// The base of every view controller: attachment to a kernel through its ModelSignals (with its save, load
// and update-batch notices), handlers per event kind of the kernel's bus run at most once per dispatch
// batch, and commands of its own (by command id) that its module binds to actions later. No widget is
// needed to drive one, so controllers are tested without a window.
//
// Controllers hear a notice in the order they were attached. A controller destroyed first is disconnected
// by Qt; the model signals outlive every controller attached to them.
class TTMBaseCtrl : public QObject {
    Q_OBJECT

public:
    using EventHandler = std::function<void()>;

    explicit TTMBaseCtrl(QObject* owner = nullptr);
    ~TTMBaseCtrl() override;

    ITMKernel* GetKernel() const { return m_kernel; }
    ModelSignals* GetModelSignals() const { return m_signals; }
    // Attaches to the kernel of these signals (none: detached).
    void SetModelSignals(ModelSignals* modelSignals);

    // One handler per kind: a second registration replaces the first.
    void RegisterEventHandler(std::uint8_t kind, EventHandler handler);

    QAction* GetAction(CommandId id) const { return m_actions.GetAction(id); }
    void SetAction(CommandId id, QAction* action) { m_actions.SetAction(id, action); }
    // Binds every command this controller handles itself to its action in the command set.
    void BindActions(const CommandSet& commands);

    // The kinds seen in the batch being dispatched, in ascending order.
    const std::set<std::uint8_t>& PendingKinds() const { return m_pendingKinds; }

    // The kernel's notices, connected by SetModelSignals.
    virtual void OnBeforeSave(Stream* stream);
    virtual void OnAfterSave(Stream* stream);
    virtual void OnAfterLoad(Stream* stream, bool sameVersion);
    virtual void OnBeginUpdate();
    virtual void OnEndUpdate();

protected:
    // Called at the end of every SetModelSignals that changed the kernel.
    virtual void KernelChanged() {}
    // The global enable of every command of this controller's own; arrives true.
    virtual void CanExecuteActions(bool& value);
    virtual void HandleEvent(const TTMEvent& event);
    virtual void BeginEventBatch();
    virtual void EndEventBatch();

    TActionPropertiesHelper& Actions() { return m_actions; }

private:
    ITMKernel* m_kernel = nullptr;
    ModelSignals* m_signals = nullptr;
    std::vector<QMetaObject::Connection> m_connections;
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
