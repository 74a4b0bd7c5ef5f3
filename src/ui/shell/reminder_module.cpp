/*
 * Builds the reminder window with its controller, sounds and mail, and has the task manager check
 * for due reminders once a minute. What a check finds reaches the user through the dispatcher,
 * which exists only while a main window is attached and is registered with the task manager as its
 * listener. The parts refer to each other by plain pointer or reference, so the order in which
 * they are made and released matters.
 */
#include "ui/shell/reminder_module.h"

#include "app/application_prop_manager.h"
#include "core/clock.h"
#include "core/itm_task_manager.h"
#include "kernel/facade.h"
#include "scheduling/reminder_controller.h"
#include "scheduling/reminder_dispatcher.h"
#include "ui/control/database_saver.h"
#include "ui/control/task_edit_controller.h"
#include "ui/dialogs/reminder_dialog.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/platform/qt_sound_player.h"
#include "ui/shell/core_module.h"
#include "ui/shell/database_file_module.h"
#include "ui/shell/main_window.h"
#include "ui/shell/reminder_mail_sender.h"
#include "ui/shell/smtp_client_settings.h"
#include "ui/shell/task_module.h"

#include <exception>

namespace listora {

namespace {
constexpr int kMinuteMs = 60000;
} // namespace

ReminderModule::ReminderModule(CoreModule& core, DatabaseFileModule& files, TaskModule& tasks) : m_core(core) {
    TTMFacade& kernel = core.Kernel();
    // The reminder window waits hidden for the whole run; it has no parent so that it shows while the
    // main window is away in the notification area.
    m_form =
        std::make_unique<TFrmReminder>(core.Clock(), core.Prompter(), core.Folders().PlacementPath("TFrmReminder"));
    m_controller = std::make_unique<TTMReminderController>(*m_form, kernel.Context());
    m_controller->SetTaskManager(kernel.GetTaskManager());
    m_sounds = std::make_unique<QtSoundPlayer>();
    // There is no status sink yet; AttachWindow supplies the main window as one.
    m_mail = std::make_unique<ReminderMailSender>(core.Prompter(), nullptr);
    m_mail->Configure(SmtpClientSettings(core.Settings(), core.Folders().SmtpLogPath()));
    // The callback holds this module, so the destructor has to empty it.
    core.Settings().SetOnSmtpChanged([this](TTMApplicationPropManager& options) {
        m_mail->Configure(SmtpClientSettings(options, m_core.Folders().SmtpLogPath()));
    });
    tasks.SetSoundPlayer([this](const std::string& path) {
        // A sound asked for while another is pending is dropped, not queued behind it.
        if (m_sounds->Pending() == 0) {
            m_sounds->Play(path);
        }
    });
    // "Edit" in the reminder window opens the task in the editor.
    TTMTaskEditController& editor = tasks.Editor();
    m_controller->SetTaskEditor([&editor](ITMTask* task) { editor.EditTask(task); });
    DatabaseSaver& saver = files.Saver();
    m_controller->SetSaveNow([&saver] { saver.SaveInBackground(); });

    m_minuteTimer.setInterval(kMinuteMs);
    connect(&m_minuteTimer, &QTimer::timeout, this, &ReminderModule::CheckReminders);
    m_minuteTimer.start();
}

// The timer stops first, so no check starts while the parts go away. The dispatcher goes next, as
// it points at the controller, the sounds and the mail. The controller was built on the form and
// therefore goes before it.
ReminderModule::~ReminderModule() {
    m_minuteTimer.stop();
    DetachWindow();
    m_core.Settings().SetOnSmtpChanged({});
    m_controller.reset();
    m_form.reset();
}

void ReminderModule::AttachWindow(TFrmMain& window, bool startedHidden) {
    m_mail->SetStatusSink(&window);
    ReminderDispatcher::Parts parts;
    parts.controller = m_controller.get();
    parts.sound = m_sounds.get();
    parts.mailer = m_mail.get();
    parts.presence = &window;
    parts.startedHidden = startedHidden;
    // The parts are plain pointers: the window and this module's objects must stay alive until
    // DetachWindow has dropped the dispatcher.
    m_dispatcher = std::make_unique<ReminderDispatcher>(parts);
    m_core.Kernel().GetTaskManager()->SetReminderListener(m_dispatcher.get());
    // Waiting reminders stay in front of the main window whenever it comes up.
    connect(&window, &TFrmMain::shown, this, &ReminderModule::BringToFront);
    // The task manager is fetched from the kernel again at each load, so the controller does not
    // depend on the one it got at construction.
    connect(&window, &TFrmMain::databaseLoaded, this,
            [this] { m_controller->SetTaskManager(m_core.Kernel().GetTaskManager()); });
}

void ReminderModule::DetachWindow() {
    // A null dispatcher means that no window is attached, so the destructor can call this after an
    // earlier detach.
    if (m_dispatcher == nullptr) {
        return;
    }
    // Taken off before the reset, or the task manager would be left with a pointer to a deleted
    // listener.
    m_core.Kernel().GetTaskManager()->SetReminderListener(nullptr);
    m_dispatcher.reset();
    m_mail->SetStatusSink(nullptr);
}

void ReminderModule::BringToFront() {
    m_controller->BringToFront();
}

void ReminderModule::CheckReminders() {
    // This runs as a timer slot, and an exception must not pass from a slot into Qt's event loop.
    try {
        m_core.Kernel().GetTaskManager()->CheckReminders();
    } catch (const std::exception&) {
        // The next minute checks again.
    }
}

// Final for this module, because only the constructor starts the timer.
void ReminderModule::Stop() {
    m_minuteTimer.stop();
}

} // namespace listora
