#pragma once

#include "core/ports/application_presence.h"
#include "core/reminder_listener.h"

namespace listora {

class ITMTask;
class TTMReminderController;

class ReminderMailer;
class SoundPlayer;

// What the main window does with the reminders the task manager hands it: sound, e-mail and a row in
// the reminder window for each due task, then the mail goes out and the window shows. The main window
// registers it as the task manager's reminder listener, or forwards its own listener calls to it.
class ReminderDispatcher final : public IReminderListener {
public:
    struct Parts {
        TTMReminderController* controller = nullptr;
        SoundPlayer* sound = nullptr;
        ReminderMailer* mailer = nullptr;
        ApplicationPresence* presence = nullptr;
        // The program started hidden in the notification area (how it started, not how it is now).
        bool startedHidden = false;
    };

    // The controller must be given; any other part may be none and is then left out. All outlive the
    // dispatcher.
    explicit ReminderDispatcher(const Parts& parts);

    void ReminderDue(ITMTask* task) override;
    void RemindersChecked() override;

private:
    Parts m_parts;
};

} // namespace listora
