#pragma once

#include "core/application_kind.h"
#include "ui/platform/program_folders.h"

#include <memory>

namespace listora {

class TTMApplicationPropManager;
class TTMFacade;

class CommandSet;
class MessageBoxPrompter;
class ModelSignals;
class QtClipboardPort;
class SystemClock;

// What every feature module works with: the program's folders and settings, the prompter, the clock, the
// clipboard, the kernel, its model signals and the command set. Made first and let go last: the kernel and
// its model signals outlive every controller, the actions every handler.
class CoreModule {
public:
    // Creates the folders, reads the settings and writes the file association.
    CoreModule(TApplicationKind applicationKind, ProgramFolders folders);
    ~CoreModule();
    CoreModule(const CoreModule&) = delete;
    CoreModule& operator=(const CoreModule&) = delete;

    TApplicationKind Kind() const { return m_kind; }
    bool IsTeam() const;
    const ProgramFolders& Folders() const { return m_folders; }
    TTMApplicationPropManager& Settings() const { return *m_settings; }
    MessageBoxPrompter& Prompter() const { return *m_prompter; }
    SystemClock& Clock() const { return *m_clock; }
    QtClipboardPort& Clipboard() const { return *m_clipboard; }
    TTMFacade& Kernel() const { return *m_kernel; }
    // The kernel's notices as Qt signals: every controller and window hears the model through these.
    ModelSignals& Signals() const { return *m_signals; }
    CommandSet& Commands() const { return *m_commands; }
    // A database is open: most commands wait for one.
    bool DatabaseOpen() const;

private:
    TApplicationKind m_kind;
    ProgramFolders m_folders;
    std::unique_ptr<TTMApplicationPropManager> m_settings;
    std::unique_ptr<MessageBoxPrompter> m_prompter;
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<QtClipboardPort> m_clipboard;
    std::unique_ptr<TTMFacade> m_kernel;
    std::unique_ptr<ModelSignals> m_signals;
    std::unique_ptr<CommandSet> m_commands;
};

} // namespace listora
