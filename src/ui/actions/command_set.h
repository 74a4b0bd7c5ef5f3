#pragma once

#include "ui/actions/action_hooks.h"
#include "ui/actions/command_id.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <map>

class QAction;
class QActionGroup;

namespace listora {

// Every command of the program as an action, built from the command table. Handlers are given by id.
// The enabled, visible and checked states are recomputed in one pass when the event loop goes idle
// after user input or after RequestUpdate (never by a timer per action); commands of a higher edition
// stay hidden and disabled whatever their handlers say.
class CommandSet final : public QObject {
    Q_OBJECT

public:
    // Watches the application's input to schedule the idle pass.
    CommandSet(int applicationKind, QObject* parent = nullptr);
    ~CommandSet() override;

    QAction* Action(CommandId id) const { return m_actions[CommandIndex(id)]; }
    // The edition offers the command (its minimum kind is not above the edition's).
    bool IsOffered(CommandId id) const;
    // The command has an execute or an update handler.
    bool IsBound(CommandId id) const;
    int ApplicationKind() const { return m_kind; }

    // Sets the command's handlers; a command without an update handler keeps its state.
    void Bind(CommandId id, ActionHooks::Handler onExecute, ActionHooks::Handler onUpdate = {});

    // Asks for one idle pass; many requests before it runs make one pass.
    void RequestUpdate();
    // Runs the pass now: every update handler, then the edition rule.
    void UpdateAll();
    int UpdatePasses() const { return m_passes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyEditionRule(CommandId id);

    int m_kind;
    std::array<QAction*, kCommandIdCount> m_actions{};
    std::map<int, QActionGroup*> m_groups;
    QTimer m_idle;
    int m_passes = 0;
};

} // namespace listora
