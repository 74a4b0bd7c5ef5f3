/*
 * Turns the command table into QActions and keeps their states current. The constructor builds one
 * action for each entry, and Bind later attaches handlers to it through ActionHooks. Input events
 * seen by an application-wide filter start a zero-interval timer, whose timeout runs UpdateAll
 * over the whole table. There the edition rule follows each update handler, so it has the last
 * word on visibility and enabling.
 */
#include "ui/actions/command_set.h"

#include "ui/actions/command_table.h"
#include "ui/platform/icons.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>

namespace listora {

CommandSet::CommandSet(int applicationKind, QObject* parent) : QObject(parent), m_kind(applicationKind) {
    for (const CommandEntry& entry : CommandTable()) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1StringView(entry.name));
        action->setText(QString::fromUtf8(entry.caption));
        const QString hint = QString::fromUtf8(entry.hint);
        // Without a hint the caption serves, less its mnemonic marks: "Home &page..." gives "Home
        // page...". The action's own text keeps the mark.
        action->setToolTip(hint.isEmpty() ? action->text().remove(QLatin1Char('&')) : hint);
        action->setStatusTip(hint);
        if (entry.shortcut[0] != '\0') {
            action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut), QKeySequence::PortableText));
        }
        if (entry.icon[0] != '\0') {
            action->setIcon(CommandIcon(entry.icon));
        }
        action->setCheckable(entry.autoCheck);
        action->setData(entry.tag);
        if (entry.group != 0) {
            // A group number met for the first time yields a null pointer here; the reference
            // stores the new group in the map for the entries that follow.
            QActionGroup*& group = m_groups[entry.group];
            if (group == nullptr) {
                group = new QActionGroup(this);
                group->setExclusive(true);
            }
            group->addAction(action);
        }
        if (entry.hidden) {
            action->setVisible(false);
        }
        m_actions[CommandIndex(entry.id)] = action;
        ApplyEditionRule(entry.id);
    }
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &CommandSet::UpdateAll);
    QCoreApplication::instance()->installEventFilter(this);
}

CommandSet::~CommandSet() {
    // The application object may already be gone when the set is destroyed.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool CommandSet::IsOffered(CommandId id) const {
    return CommandEntryOf(id).minimumKind <= m_kind;
}

bool CommandSet::IsBound(CommandId id) const {
    const ActionHooks* hooks = ActionHooks::Find(Action(id));
    return hooks != nullptr && (hooks->HasOnExecute() || hooks->HasOnUpdate());
}

void CommandSet::Bind(CommandId id, ActionHooks::Handler onExecute, ActionHooks::Handler onUpdate) {
    ActionHooks& hooks = ActionHooks::Of(Action(id));
    hooks.SetOnExecute(std::move(onExecute));
    hooks.SetOnUpdate(std::move(onUpdate));
}

void CommandSet::RequestUpdate() {
    // A waiting timer is not restarted, so a burst of events shares one pass.
    if (!m_idle.isActive()) {
        m_idle.start();
    }
}

void CommandSet::UpdateAll() {
    // A direct call takes the place of the waiting pass. Stopping comes before the handlers, so a
    // request made while they run still schedules another pass.
    m_idle.stop();
    ++m_passes;
    for (const CommandEntry& entry : CommandTable()) {
        if (ActionHooks* hooks = ActionHooks::Find(Action(entry.id))) {
            hooks->Update();
        }
        ApplyEditionRule(entry.id);
    }
}

void CommandSet::ApplyEditionRule(CommandId id) {
    if (!IsOffered(id)) {
        QAction* action = Action(id);
        action->setVisible(false);
        action->setEnabled(false);
    }
}

bool CommandSet::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Show:
    case QEvent::Shortcut:
        RequestUpdate();
        break;
    default:
        break;
    }
    // The filter only observes: the base class returns false, so the event goes on to its
    // receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace listora
