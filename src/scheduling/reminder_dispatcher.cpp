/*
 * Carries out due reminders in two stages. ReminderDue plays the sound, queues the mail and lists
 * the task with the controller; RemindersChecked then sends the queued mail and shows the window,
 * so one round of several tasks needs a single send and a single show.
 */
#include "scheduling/reminder_dispatcher.h"

#include "core/itm_task.h"
#include "core/ports/reminder_mailer.h"
#include "core/ports/sound_player.h"
#include "scheduling/reminder_controller.h"

#include <stdexcept>
#include <string>

namespace listora {

namespace {

// Minimizes again on every way out, when the reminder had restored the application.
class RestoredForReminder {
public:
    // A null m_presence records that nothing was restored, which lets the destructor cover a
    // missing presence and an unneeded restore with one test.
    RestoredForReminder(ApplicationPresence* presence, bool restore) : m_presence(restore ? presence : nullptr) {
        if (m_presence != nullptr) {
            m_presence->RestoreApplication();
        }
    }
    ~RestoredForReminder() {
        if (m_presence != nullptr) {
            m_presence->MinimizeApplication();
        }
    }
    // A copy would minimize the application a second time.
    RestoredForReminder(const RestoredForReminder&) = delete;
    RestoredForReminder& operator=(const RestoredForReminder&) = delete;

private:
    ApplicationPresence* m_presence;
};

} // namespace

ReminderDispatcher::ReminderDispatcher(const Parts& parts) : m_parts(parts) {
    // The other parts are tested before use; the controller is not, so it has to be present from
    // the start.
    if (m_parts.controller == nullptr) {
        throw std::invalid_argument("a reminder dispatcher needs a reminder controller");
    }
}

void ReminderDispatcher::ReminderDue(ITMTask* task) {
    if (task == nullptr) {
        return;
    }
    // Lives until the function returns, so the application stays restored through the sound, the
    // mail and the new row.
    RestoredForReminder restored(m_parts.presence, m_parts.startedHidden && task->GetReminderMsgBox());

    const std::string& soundFile = task->GetReminderFile();
    if (!soundFile.empty() && m_parts.sound != nullptr) {
        try {
            m_parts.sound->Play(soundFile);
        } catch (...) {
            // A sound that cannot be played costs the user nothing but the sound.
        }
    }

    const std::string& recipients = task->GetReminderEMail();
    if (!recipients.empty() && m_parts.mailer != nullptr) {
        m_parts.mailer->QueueReminderMail(recipients, "Task '" + task->GetName() + "' coming soon", task->GetNote());
    }
    m_parts.controller->AddTask(task);
}

void ReminderDispatcher::RemindersChecked() {
    if (m_parts.mailer != nullptr) {
        m_parts.mailer->SendQueuedMail();
    }
    m_parts.controller->ShowIfAny();
}

} // namespace listora
