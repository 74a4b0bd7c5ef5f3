#pragma once

#include "ui/platform/program_folders.h"

#include <memory>

class TTMApplicationPropManager;
class TTMFacade;

namespace listora {

class CommandSet;
class MessageBoxPrompter;
class QtClipboardPort;
class SystemClock;

// What every feature module works with: the program's folders and settings, the prompter, the clock, the
// clipboard, the kernel and the command set. Made first and let go last: the kernel outlives every
// controller, the actions every handler.
class CoreModule {
public:
    // Creates the folders, reads the settings and writes the file association.
    CoreModule(int applicationKind, ProgramFolders folders);
    ~CoreModule();
    CoreModule(const CoreModule&) = delete;
    CoreModule& operator=(const CoreModule&) = delete;

    int Kind() const { return m_kind; }
    bool IsTeam() const;
    const ProgramFolders& Folders() const { return m_folders; }
    TTMApplicationPropManager& Settings() const { return *m_settings; }
    MessageBoxPrompter& Prompter() const { return *m_prompter; }
    SystemClock& Clock() const { return *m_clock; }
    QtClipboardPort& Clipboard() const { return *m_clipboard; }
    TTMFacade& Kernel() const { return *m_kernel; }
    CommandSet& Commands() const { return *m_commands; }
    // A database is open: most commands wait for one.
    bool DatabaseOpen() const;

private:
    int m_kind;
    ProgramFolders m_folders;
    std::unique_ptr<TTMApplicationPropManager> m_settings;
    std::unique_ptr<MessageBoxPrompter> m_prompter;
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<QtClipboardPort> m_clipboard;
    std::unique_ptr<TTMFacade> m_kernel;
    std::unique_ptr<CommandSet> m_commands;
};

} // namespace listora
