#pragma once

#include "core/application_kind.h"
#include "ui/actions/action_hooks.h"

#include <QObject>
#include <QTimer>

#include <map>
#include <string>
#include <string_view>

class QAction;
class QActionGroup;

namespace listora {

// Every command of the program as an action, built from the command table. Handlers are given by name.
// The enabled, visible and checked states are recomputed in one pass when the event loop goes idle
// after user input or after RequestUpdate (never by a timer per action); commands of a higher edition
// stay hidden and disabled whatever their handlers say.
class CommandSet final : public QObject {
    Q_OBJECT

public:
    // Watches the application's input to schedule the idle pass.
    CommandSet(TApplicationKind applicationKind, QObject* parent = nullptr);
    ~CommandSet() override;

    // The action of a command of the table; an unknown name is a programming error (it aborts in debug
    // builds and returns none otherwise).
    QAction* Action(std::string_view name) const;
    bool IsOffered(std::string_view name) const;
    TApplicationKind ApplicationKind() const { return m_kind; }

    // Sets the command's handlers; a command without an update handler keeps its state.
    void Bind(std::string_view name, ActionHooks::Handler onExecute, ActionHooks::Handler onUpdate = {});

    // Asks for one idle pass; many requests before it runs make one pass.
    void RequestUpdate();
    // Runs the pass now: every update handler, then the edition rule.
    void UpdateAll();
    int UpdatePasses() const { return m_passes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyEditionRule(QAction* action, int minimumKind);

    TApplicationKind m_kind;
    std::map<std::string, QAction*, std::less<>> m_actions;
    std::map<std::string, int, std::less<>> m_minimumKinds;
    std::map<int, QActionGroup*> m_groups;
    QTimer m_idle;
    int m_passes = 0;
};

} // namespace listora
