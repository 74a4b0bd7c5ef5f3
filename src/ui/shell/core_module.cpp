/*
 * Builds the shared services in one constructor, each from those before it: the folders give the
 * settings their paths, the clock and the prompter go into the kernel, and the model signals are
 * made on the kernel. The destructor undoes this from the other end, signals before kernel. IsTeam
 * and DatabaseOpen are the two questions the feature modules ask of the result.
 */
#include "ui/shell/core_module.h"

#include "app/application_prop_manager.h"
#include "core/clock.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/models/date_time_text.h"
#include "ui/models/model_signals.h"
#include "ui/platform/file_association.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/platform/qt_clipboard_port.h"

namespace listora {

CoreModule::CoreModule(TApplicationKind applicationKind, ProgramFolders folders)
    : m_kind(applicationKind), m_folders(std::move(folders)) {
    const TApplicationKind kind = applicationKind;
    // The folders first: the settings, the logs and the database live in them.
    m_folders.CreateFolders();
    m_settings = std::make_unique<TTMApplicationPropManager>(kind, m_folders.SettingsFilePath().string(),
                                                             m_folders.DataFolder().string());
    m_settings->LoadSettings();
    WriteFileAssociation(m_folders, m_settings->ProductName(), UserDataHome());

    m_prompter = std::make_unique<MessageBoxPrompter>();
    m_clock = std::make_unique<SystemClock>();
    m_kernel = std::make_unique<TTMFacade>(*m_clock, *m_prompter, LocaleFormats{}, kind);
    // Must be set before the feature modules are made: FilterFindModule reads these formats from
    // the context in its constructor.
    m_kernel->Context().display = DisplayLocaleFormats();
    m_clipboard = std::make_unique<QtClipboardPort>();
    m_kernel->SetClipboard(m_clipboard.get());
    // Before any other listener of the kernel, so that every controller hears a notice before the
    // reminders do.
    m_signals = std::make_unique<ModelSignals>(*m_kernel);
    m_commands = std::make_unique<CommandSet>(applicationKind);
}

CoreModule::~CoreModule() {
    m_commands.reset();
    m_signals.reset();
    // The kernel was given a plain pointer to the clipboard port, so it is taken back while both
    // still exist.
    m_kernel->SetClipboard(nullptr);
    m_kernel.reset();
}

bool CoreModule::IsTeam() const {
    return m_kind == akTeam;
}

bool CoreModule::DatabaseOpen() const {
    return m_kernel->IsOpen();
}

} // namespace listora
