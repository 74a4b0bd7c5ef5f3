/*
 * Routes the execute and update hooks of bound actions to handlers kept in a table keyed by
 * command id. RegisterAction has to come first, since SetAction ignores an unknown id; from then
 * on a hooked action calls Execute or Update, which look the item up and ask CanExecute before a
 * handler runs. The hooks hold a plain pointer to the helper, so it removes them on rebinding and
 * on destruction.
 */
#include "ui/control/action_properties_helper.h"

#include "ui/actions/action_hooks.h"

#include <QAction>

namespace listora {

TActionPropertiesHelper::~TActionPropertiesHelper() {
    // Actions outlive their controllers at shutdown: leave none pointing at this table.
    for (auto& [id, item] : m_items) {
        // A QPointer reads null once its action has been destroyed, so such items are skipped.
        if (item.Action) {
            ActionHooks& hooks = ActionHooks::Of(item.Action);
            hooks.SetOnExecute({});
            hooks.SetOnUpdate({});
        }
    }
}

void TActionPropertiesHelper::RegisterAction(CommandId id, TActionPropertyItem::Handler onUpdate,
                                             TActionPropertyItem::Handler onExecute) {
    TActionPropertyItem& item = m_items[id];
    item.Owner = this;
    item.OnUpdate = std::move(onUpdate);
    item.OnExecute = std::move(onExecute);
}

void TActionPropertiesHelper::SetAction(CommandId id, QAction* action) {
    const auto found = m_items.find(id);
    if (found == m_items.end()) {
        return;
    }
    TActionPropertyItem& item = found->second;
    if (item.Action) {
        ActionHooks& old = ActionHooks::Of(item.Action);
        old.SetOnExecute({});
        old.SetOnUpdate({});
    }
    item.Action = action;
    if (action != nullptr) {
        ActionHooks& hooks = ActionHooks::Of(action);
        // The hook captures the id, not the handler, so handlers registered again later take
        // effect without binding anew.
        hooks.SetOnExecute([this, id](QAction* sender) { Execute(id, sender); });
        hooks.SetOnUpdate([this, id](QAction* sender) { Update(id, sender); });
    }
}

QAction* TActionPropertiesHelper::GetAction(CommandId id) const {
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second.Action.data();
}

std::vector<CommandId> TActionPropertiesHelper::Registered() const {
    std::vector<CommandId> ids;
    ids.reserve(m_items.size());
    for (const auto& [id, item] : m_items) {
        ids.push_back(id);
    }
    return ids;
}

bool TActionPropertiesHelper::CanExecute() const {
    // Starting from true leaves the commands allowed when no check has been set.
    bool value = true;
    if (m_onCanExecute) {
        m_onCanExecute(value);
    }
    return value;
}

void TActionPropertiesHelper::Execute(CommandId id, QAction* sender) {
    const auto found = m_items.find(id);
    if (found == m_items.end() || !CanExecute() || !found->second.OnExecute) {
        return;
    }
    // A copy: the handler may register the command anew.
    const TActionPropertyItem::Handler handler = found->second.OnExecute;
    handler(sender);
}

void TActionPropertiesHelper::Update(CommandId id, QAction* sender) {
    const auto found = m_items.find(id);
    if (found == m_items.end()) {
        return;
    }
    // A failed check disables the action and skips its own handler. Nothing here enables it again
    // when the check passes; that is left to OnUpdate.
    if (!CanExecute()) {
        if (sender != nullptr) {
            sender->setEnabled(false);
        }
        return;
    }
    const TActionPropertyItem::Handler handler = found->second.OnUpdate;
    if (handler) {
        handler(sender);
    }
}

} // namespace listora
