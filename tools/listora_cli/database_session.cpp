#include "database_session.h"

#include "console_prompter.h"
#include "database_snapshot.h"
#include "password_source.h"

#include "kernel/database_format.h"
#include "core/ports/prompter.h"
#include "storage/database_file.h"
#include "io/file_bytes.h"
#include "io/memory_stream.h"

#include <optional>
#include <string>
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

bool DatabaseSession::ReadHeader(const std::filesystem::path& path, std::shared_ptr<const FileBytes>& bytes) {
    try {
        bytes = ReadDatabaseSnapshot(path);
    } catch (const DatabaseFileError& error) {
        PrintDetail(error.what());
        m_prompter.ShowError(kReadErrorMessage);
        return false;
    }
    // An empty file is a new database, and a header cut short fails in the kernel's own reading.
    const std::optional<DatabaseFileHeader> header = PeekDatabaseHeader(bytes->View());
    m_formatVersion = header ? header->formatVersion : 0;
    m_applicationKind = header ? header->applicationKind : 0;
    return true;
}

void DatabaseSession::CreateKernel() {
    m_kernel = std::make_unique<TTMFacade>(m_clock, m_prompter, LocaleFormats{}, KernelKindFor(m_applicationKind));
    m_kernel->SetPasswordCheck(m_passwords.Check());
}

bool DatabaseSession::Loaded(bool loaded) const {
    return loaded && !m_kernel->GetPasswordRejected();
}

bool DatabaseSession::LoadForReading(const std::filesystem::path& path) {
    std::shared_ptr<const FileBytes> bytes;
    if (!ReadHeader(path, bytes)) {
        return false;
    }
    CreateKernel();
    // No edition writes a kind above the team edition's, and the byte plays no part in reading the rest:
    // such a file is read as the team edition's, and reported as it is.
    if (m_formatVersion >= kFirstCurrentDatabaseFormat && m_applicationKind > akTeam) {
        std::string copy(bytes->View());
        copy[kApplicationKindOffset] = static_cast<char>(akTeam);
        bytes = FileBytes::Copy(copy);
    }
    m_kernel->SetStream(std::make_unique<MemoryStream>(std::move(bytes)));
    return Loaded(m_kernel->Load(false));
}

bool DatabaseSession::LoadForWriting(const std::filesystem::path& path) {
    std::shared_ptr<const FileBytes> bytes;
    if (!ReadHeader(path, bytes)) {
        return false;
    }
    // Only the header was wanted: the kernel takes the file itself.
    bytes.reset();
    CreateKernel();
    if (!m_kernel->OpenFile(path)) {
        return false;
    }
    return Loaded(m_kernel->Load(false));
}

} // namespace listora::cli
