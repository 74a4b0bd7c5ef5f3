#pragma once

#include <QObject>

#include <functional>

class QAction;

namespace listora {

// The execute and update handlers of one action. Executing follows the action's triggered signal;
// updating is asked for by the idle pass of the command set, which recomputes enabled, visible and
// checked states when the event loop has nothing else to do.
class ActionHooks final : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(QAction*)>;
    // Runs an execution (run) with something around it, such as the undo step a command makes.
    using Around = std::function<void(QAction*, const std::function<void()>& run)>;

    // The hooks of the action, made on first use (they live as long as the action).
    static ActionHooks& Of(QAction* action);
    // The hooks when the action has any; none otherwise.
    static ActionHooks* Find(const QAction* action);

    void SetOnExecute(Handler handler) { m_onExecute = std::move(handler); }
    void SetOnUpdate(Handler handler) { m_onUpdate = std::move(handler); }
    void SetAround(Around around) { m_around = std::move(around); }
    bool HasOnExecute() const { return static_cast<bool>(m_onExecute); }
    bool HasOnUpdate() const { return static_cast<bool>(m_onUpdate); }

    void Execute();
    void Update();

private:
    explicit ActionHooks(QAction* action);

    QAction* m_action;
    Handler m_onExecute;
    Handler m_onUpdate;
    Around m_around;
};

} // namespace listora
