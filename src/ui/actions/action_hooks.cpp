/*
 * Hangs an execute and an update callback on a QAction as a named child object, so they are found
 * through the action and destroyed with it.
 */
#include "ui/actions/action_hooks.h"

#include <QAction>

namespace listora {

namespace {
constexpr const char* kHooksName = "listora_action_hooks";
} // namespace

ActionHooks::ActionHooks(QAction* action) : QObject(action), m_action(action) {
    setObjectName(QLatin1StringView(kHooksName));
    connect(action, &QAction::triggered, this, &ActionHooks::Execute);
}

ActionHooks& ActionHooks::Of(QAction* action) {
    if (ActionHooks* hooks = Find(action)) {
        return *hooks;
    }
    return *new ActionHooks(action);
}

ActionHooks* ActionHooks::Find(const QAction* action) {
    return action->findChild<ActionHooks*>(QLatin1StringView(kHooksName), Qt::FindDirectChildrenOnly);
}

void ActionHooks::Execute() {
    // A copy: the handler may rebind this action.
    const Handler handler = m_onExecute;
    if (!handler) {
        return;
    }
    // Copied for the same reason. The around function decides when run is called and has to do so
    // before it returns, since run refers to the local handler above.
    const Around around = m_around;
    if (around) {
        around(m_action, [this, &handler] { handler(m_action); });
    } else {
        handler(m_action);
    }
}

void ActionHooks::Update() {
    const Handler handler = m_onUpdate;
    if (handler) {
        handler(m_action);
    }
}

} // namespace listora
