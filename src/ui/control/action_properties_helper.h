#pragma once

#include "ui/actions/command_id.h"

#include <QPointer>

#include <functional>
#include <map>
#include <vector>

class QAction;

namespace listora {

class TActionPropertiesHelper;

// One command of a controller: its handlers and the action bound to it.
struct TActionPropertyItem {
    using Handler = std::function<void(QAction*)>;

    QPointer<QAction> Action;
    Handler OnUpdate;
    Handler OnExecute;
    TActionPropertiesHelper* Owner = nullptr;
};

// The commands a controller handles itself, by their command ids. The module binds the command set's
// action (or, in tests, any action) to an id later; the action then executes and updates through this
// table, under the controller's global check.
class TActionPropertiesHelper {
public:
    using CanExecuteCheck = std::function<void(bool& value)>;

    TActionPropertiesHelper() = default;
    ~TActionPropertiesHelper();
    TActionPropertiesHelper(const TActionPropertiesHelper&) = delete;
    TActionPropertiesHelper& operator=(const TActionPropertiesHelper&) = delete;

    void SetOnCanExecute(CanExecuteCheck check) { m_onCanExecute = std::move(check); }

    // Creates the item or replaces its handlers; an item keeps its bound action.
    void RegisterAction(CommandId id, TActionPropertyItem::Handler onUpdate, TActionPropertyItem::Handler onExecute);
    // Unhooks the previous action of the item and hooks the new one (none: unbind). Ignored for an id
    // that was never registered.
    void SetAction(CommandId id, QAction* action);
    QAction* GetAction(CommandId id) const;
    // The ids registered, in id order.
    std::vector<CommandId> Registered() const;

    bool CanExecute() const;

private:
    void Execute(CommandId id, QAction* sender);
    void Update(CommandId id, QAction* sender);

    std::map<CommandId, TActionPropertyItem> m_items;
    CanExecuteCheck m_onCanExecute;
};

} // namespace listora
