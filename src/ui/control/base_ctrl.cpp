/*
 * Ties a controller to one kernel's signals and gathers bus events so that handlers run per kind
 * rather than per event. SetModelSignals makes the connections; a dispatch then runs
 * BeginEventBatch, HandleEvent for each event and EndEventBatch, which calls the handlers.
 * Commands take a separate path: a derived controller registers them, and BindActions later joins
 * them to the command set's actions. A list shared by the whole program records the live
 * controllers, each entering in its constructor and leaving in its destructor.
 */
#include "ui/control/base_ctrl.h"

#include "core/event_manager.h"
#include "core/itm_kernel.h"
#include "ui/actions/command_set.h"
#include "ui/models/model_signals.h"

#include <algorithm>
#include <vector>

namespace listora {

namespace {
std::vector<TTMBaseCtrl*>& LiveControllers() {
    // A function-local static is built on first use, so registering works however early a
    // controller is created.
    static std::vector<TTMBaseCtrl*> controllers;
    return controllers;
}
} // namespace

void TTMBaseCtrlManager::Register(TTMBaseCtrl* controller) {
    if (!Contains(controller)) {
        LiveControllers().push_back(controller);
    }
}

void TTMBaseCtrlManager::Unregister(TTMBaseCtrl* controller) {
    auto& controllers = LiveControllers();
    // Removing a controller that is not listed changes nothing.
    controllers.erase(std::remove(controllers.begin(), controllers.end(), controller), controllers.end());
}

bool TTMBaseCtrlManager::Contains(const TTMBaseCtrl* controller) {
    const auto& controllers = LiveControllers();
    return std::find(controllers.begin(), controllers.end(), controller) != controllers.end();
}

TTMBaseCtrl::TTMBaseCtrl(QObject* owner) : QObject(owner) {
    // The lambda makes the virtual call when a command runs or updates, so a derived class's
    // override is the one asked.
    m_actions.SetOnCanExecute([this](bool& value) { CanExecuteActions(value); });
    TTMBaseCtrlManager::Register(this);
}

TTMBaseCtrl::~TTMBaseCtrl() {
    m_eventHandlers.clear();
    for (const QMetaObject::Connection& connection : m_connections) {
        disconnect(connection);
    }
    TTMBaseCtrlManager::Unregister(this);
}

void TTMBaseCtrl::SetModelSignals(ModelSignals* modelSignals) {
    // Setting the same signals again neither doubles the connections nor calls KernelChanged.
    if (modelSignals == m_signals) {
        return;
    }
    for (const QMetaObject::Connection& connection : m_connections) {
        disconnect(connection);
    }
    m_connections.clear();
    m_signals = modelSignals;
    m_kernel = modelSignals != nullptr ? &modelSignals->Kernel() : nullptr;
    if (modelSignals != nullptr) {
        m_connections = {
            connect(modelSignals, &ModelSignals::beforeSave, this, [this](Stream* stream) { OnBeforeSave(stream); }),
            connect(modelSignals, &ModelSignals::afterSave, this, [this](Stream* stream) { OnAfterSave(stream); }),
            connect(modelSignals, &ModelSignals::afterLoad, this,
                    [this](Stream* stream, bool sameVersion) { OnAfterLoad(stream, sameVersion); }),
            connect(modelSignals, &ModelSignals::updateBegan, this, [this] { OnBeginUpdate(); }),
            connect(modelSignals, &ModelSignals::updateEnded, this, [this] { OnEndUpdate(); }),
            connect(modelSignals, &ModelSignals::eventsBegan, this, [this] { BeginEventBatch(); }),
            connect(modelSignals, &ModelSignals::eventDelivered, this,
                    [this](const TTMEvent& event) { HandleEvent(event); }),
            connect(modelSignals, &ModelSignals::eventsEnded, this, [this] { EndEventBatch(); }),
        };
    }
    // When SetModelSignals runs in a constructor or destructor, this virtual call reaches no
    // override of a class further derived than the one being built or torn down.
    KernelChanged();
}

void TTMBaseCtrl::RegisterEventHandler(std::uint8_t kind, EventHandler handler) {
    m_eventHandlers[kind] = std::move(handler);
}

void TTMBaseCtrl::CanExecuteActions(bool&) {}

void TTMBaseCtrl::HandleEvent(const TTMEvent& event) {
    // A set keeps each kind once and in order: events of kinds 4, 2 and 4 leave 2 and 4, so two
    // handlers run, that of kind 2 first.
    m_pendingKinds.insert(event.GetKind());
}

void TTMBaseCtrl::BeginEventBatch() {
    // Cleared at the start, not the end, so PendingKinds still answers while the handlers run.
    m_pendingKinds.clear();
}

void TTMBaseCtrl::EndEventBatch() {
    // A handler may register handlers or post events: walk a copy of the kinds, look each handler up anew.
    const std::set<std::uint8_t> kinds = m_pendingKinds;
    for (const std::uint8_t kind : kinds) {
        const auto found = m_eventHandlers.find(kind);
        if (found != m_eventHandlers.end() && found->second) {
            // The copy keeps the function alive if the handler replaces its own entry while
            // running.
            const EventHandler handler = found->second;
            handler();
        }
    }
}

void TTMBaseCtrl::OnBeforeSave(Stream*) {}
void TTMBaseCtrl::OnAfterSave(Stream*) {}
void TTMBaseCtrl::OnAfterLoad(Stream*, bool) {}
void TTMBaseCtrl::OnBeginUpdate() {}
void TTMBaseCtrl::OnEndUpdate() {}

void TTMBaseCtrl::BindActions(const CommandSet& commands) {
    // Only ids registered by now are bound, so a controller has to register its commands before
    // this call.
    for (const CommandId id : m_actions.Registered()) {
        m_actions.SetAction(id, commands.Action(id));
    }
}

} // namespace listora
