#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

class TTMReminderController;

namespace listora {

class CoreModule;
class DatabaseFileModule;
class QtSoundPlayer;
class ReminderDispatcher;
class ReminderMailSender;
class TaskModule;
class TFrmMain;
class TFrmReminder;

// The reminders: the reminder window, its controller, the reminder sounds and mail, the dispatcher that
// brings due reminders to the user and the minute timer that checks for them.
class ReminderModule final : public QObject {
    Q_OBJECT

public:
    ReminderModule(CoreModule& core, DatabaseFileModule& files, TaskModule& tasks);
    ~ReminderModule() override;

    TTMReminderController& Controller() const { return *m_controller; }
    TFrmReminder& Form() const { return *m_form; }
    QtSoundPlayer& Sounds() const { return *m_sounds; }
    ReminderMailSender& Mail() const { return *m_mail; }

    // Due reminders reach the user through the window from the first reading of the database on.
    void AttachWindow(TFrmMain& window, bool startedHidden);
    void DetachWindow();
    // Waiting reminders come in front (of the main window, when it comes up).
    void BringToFront();
    // No more minute checks: the program ends.
    void Stop();

private:
    void CheckReminders();

    CoreModule& m_core;
    std::unique_ptr<TFrmReminder> m_form;
    std::unique_ptr<TTMReminderController> m_controller;
    std::unique_ptr<QtSoundPlayer> m_sounds;
    std::unique_ptr<ReminderMailSender> m_mail;
    std::unique_ptr<ReminderDispatcher> m_dispatcher;
    QTimer m_minuteTimer;
};

} // namespace listora
