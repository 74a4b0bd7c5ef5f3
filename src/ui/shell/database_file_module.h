#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace listora {

class CoreModule;
class DatabaseFileCommands;
class DatabaseSaver;
class QtDatabaseDialogs;
class QtFileDialogs;
class TFrmMain;

// The database files: the background saver with its daily backups, the file dialogs, the database
// dialogs, the database file commands (New, Open, Save, Save As, Save Copy As) and the auto-save timer.
// Lets go of the database file last.
class DatabaseFileModule final : public QObject {
    Q_OBJECT

public:
    explicit DatabaseFileModule(CoreModule& core);
    ~DatabaseFileModule() override;

    DatabaseSaver& Saver() const { return *m_saver; }
    QtFileDialogs& FileDialogs() const { return *m_fileDialogs; }
    DatabaseFileCommands& Files() const { return *m_commands; }

    // Saves every given number of minutes (one at least) while mayAutoSave says the user works undisturbed.
    void SetAutoSave(int minutes, std::function<bool()> mayAutoSave);
    void StopAutoSave() { m_autoSaveTimer.stop(); }

    // Binds the commands; the dialogs and the saver's messages go to the window.
    // Undo, Redo and Restore from Backup come with the window (see BindUndoCommands).
    void AttachWindow(TFrmMain& window);
    // The saver's backups as the options have them: the backups folder and the extra one.
    void ApplyBackupOptions();
    void DetachWindow();

private:
    void BindCommands();

    CoreModule& m_core;
    std::unique_ptr<DatabaseSaver> m_saver;
    std::unique_ptr<QtFileDialogs> m_fileDialogs;
    std::unique_ptr<QtDatabaseDialogs> m_databaseDialogs;
    std::unique_ptr<DatabaseFileCommands> m_commands;
    std::function<bool()> m_mayAutoSave;
    QTimer m_autoSaveTimer;
};

} // namespace listora
