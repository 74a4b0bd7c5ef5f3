#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace listora {

class CoreModule;
class DatabaseFileModule;
class GlobalHotKeys;
class TaskModule;
class TeamModule;
class TFrmMain;
class TFrmTip;

// The main window and what belongs to the program as a whole: the Options, Tip of The Day, About, Help and
// home page commands, Minimize To Tray, Exit, the look and feel, the switch between the task and resource
// levels, and the global hot keys.
class MainWindowModule final : public QObject {
    Q_OBJECT

public:
    // team: none outside the team edition (the window then has no "Resources" level).
    MainWindowModule(CoreModule& core, DatabaseFileModule& files, TaskModule& tasks, TeamModule* team);
    ~MainWindowModule() override;

    TFrmMain& Window() const { return *m_window; }

    void ShowTipOfTheDay();
    // Ctrl+Alt+A a new task from anywhere, Ctrl+Alt+H to the notification area, Ctrl+Alt+S back.
    void RegisterHotKeys();
    void ReleaseHotKeys();

private:
    void BindCommands();
    void ShowOptions();

    CoreModule& m_core;
    DatabaseFileModule& m_files;
    std::unique_ptr<TFrmMain> m_window;
    std::unique_ptr<GlobalHotKeys> m_hotKeys;
    QPointer<TFrmTip> m_tip;
};

} // namespace listora
