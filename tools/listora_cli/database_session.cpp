#include "database_session.h"

#include "console_prompter.h"
#include "database_snapshot.h"
#include "password_source.h"

#include "kernel/database_format.h"
#include "core/ports/prompter.h"
#include "storage/database_file.h"
#include "io/file_stream.h"
#include "io/memory_stream.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace listora::cli {

namespace {

// The kernel refuses a file of a higher kind than its own; the highest edition reads them all.
TApplicationKind KernelKindFor(std::uint8_t fileKind) {
    switch (fileKind) {
    case akSingleUser:
        return akSingleUser;
    case akOrganizer:
        return akOrganizer;
    default:
        return akTeam;
    }
}

} // namespace

DatabaseSession::DatabaseSession(Prompter& prompter, PasswordSource& passwords)
    : m_prompter(prompter), m_passwords(passwords) {}

DatabaseSession::~DatabaseSession() = default;

void DatabaseSession::TakeHeader(FileStream& file) {
    std::string bytes(kApplicationKindOffset + 1, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    file.Seek(0);
    // An empty file is a new database, and a header cut short fails in the kernel's own reading.
    const std::optional<DatabaseFileHeader> header = PeekDatabaseHeader(bytes);
    m_formatVersion = header ? header->formatVersion : 0;
    m_applicationKind = header ? header->applicationKind : 0;
    m_empty = bytes.empty();
}

void DatabaseSession::CreateKernel() {
    m_kernel = std::make_unique<TTMFacade>(m_clock, m_prompter, LocaleFormats{}, KernelKindFor(m_applicationKind));
    m_kernel->SetPasswordCheck(m_passwords.Check());
    // One command and the process ends, holding no unsaved work: it reads the file's own pages and keeps them.
    m_kernel->SetHoldsDatabaseLong(false);
}

bool DatabaseSession::Loaded(bool loaded) const {
    return loaded && !m_kernel->GetPasswordRejected();
}

bool DatabaseSession::LoadForReading(const std::filesystem::path& path) {
    std::unique_ptr<FileStream> file;
    try {
        file = OpenDatabaseFileForReading(path);
        TakeHeader(*file);
    } catch (const std::system_error& error) {
        PrintDetail(error.what());
        m_prompter.ShowError(kReadErrorMessage);
        return false;
    }
    CreateKernel();
    // A file of the current formats and a known kind is read where it lies: the kernel writes nothing
    // while loading it. An older one, which the kernel would convert, goes through a copy in memory, so
    // the file is never written; so does one of a kind no edition writes, read as the team edition's
    // (the byte plays no part in reading the rest) and reported as it is.
    if (m_formatVersion >= kFirstCurrentDatabaseFormat && m_applicationKind <= akTeam) {
        m_kernel->SetStream(std::move(file));
        return Loaded(m_kernel->Load(false));
    }
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(file->Size()));
        bytes.resize(file->Read(bytes.data(), bytes.size()));
    } catch (const std::system_error& error) {
        PrintDetail(error.what());
        m_prompter.ShowError(kReadErrorMessage);
        return false;
    }
    file.reset();
    if (m_formatVersion >= kFirstCurrentDatabaseFormat) {
        bytes[kApplicationKindOffset] = static_cast<char>(akTeam);
    }
    m_kernel->SetStream(std::make_unique<MemoryStream>(std::move(bytes)));
    return Loaded(m_kernel->Load(false));
}

bool DatabaseSession::LoadForWriting(const std::filesystem::path& path) {
    std::unique_ptr<FileStream> file;
    try {
        file = OpenDatabaseFile(path);
        // The header comes from the very file the kernel loads and saves.
        TakeHeader(*file);
    } catch (const std::system_error& error) {
        PrintDetail(error.what());
        return false;
    }
    CreateKernel();
    m_kernel->SetStream(std::move(file));
    return Loaded(m_kernel->Load(false));
}

} // namespace listora::cli
