#pragma once

#include <QPointer>

#include <functional>
#include <map>

class QAction;

namespace listora {

class TActionPropertiesHelper;

// One numbered command of a controller: its handlers and the action bound to it.
struct TActionPropertyItem {
    using Handler = std::function<void(QAction*)>;

    QPointer<QAction> Action;
    Handler OnUpdate;
    Handler OnExecute;
    TActionPropertiesHelper* Owner = nullptr;
};

// A controller's numbered commands (101, 102, ...). The window binds any action to a number later; the
// action then executes and updates through this table, under the controller's global check.
class TActionPropertiesHelper {
public:
    using CanExecuteCheck = std::function<void(bool& value)>;

    TActionPropertiesHelper() = default;
    ~TActionPropertiesHelper();
    TActionPropertiesHelper(const TActionPropertiesHelper&) = delete;
    TActionPropertiesHelper& operator=(const TActionPropertiesHelper&) = delete;

    void SetOnCanExecute(CanExecuteCheck check) { m_onCanExecute = std::move(check); }

    // Creates the item or replaces its handlers; an item keeps its bound action.
    void RegisterAction(int id, TActionPropertyItem::Handler onUpdate, TActionPropertyItem::Handler onExecute);
    // Unhooks the previous action of the item and hooks the new one (none: unbind). Ignored for an id
    // that was never registered.
    void SetAction(int id, QAction* action);
    QAction* GetAction(int id) const;

    bool CanExecute() const;

private:
    void Execute(int id, QAction* sender);
    void Update(int id, QAction* sender);

    std::map<int, TActionPropertyItem> m_items;
    CanExecuteCheck m_onCanExecute;
};

} // namespace listora
