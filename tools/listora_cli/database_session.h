#pragma once

#include "core/application_kind.h"
#include "core/clock.h"
#include "kernel/facade.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace listora {
class FileBytes;
class Prompter;
}

namespace listora::cli {

class PasswordSource;

// One database in a kernel of the database's own application kind, so that a file of any edition
// loads and is written back as that edition's.
class DatabaseSession {
public:
    DatabaseSession(Prompter& prompter, PasswordSource& passwords);
    ~DatabaseSession();
    DatabaseSession(const DatabaseSession&) = delete;
    DatabaseSession& operator=(const DatabaseSession&) = delete;

    // Loads the file's bytes as they are when it is opened: the file is never written, not even when an
    // old format would be converted. False when it cannot be read or the password was not given (the messages are out).
    bool LoadForReading(const std::filesystem::path& path);
    // Opens and locks the file for writing, as the program does, and loads it.
    bool LoadForWriting(const std::filesystem::path& path);

    TTMFacade& Kernel() { return *m_kernel; }
    // As the file says (the kernel's own kind may differ for bytes no edition writes).
    std::int32_t FileFormatVersion() const { return m_formatVersion; }
    std::uint8_t FileApplicationKind() const { return m_applicationKind; }

private:
    bool ReadHeader(const std::filesystem::path& path, std::shared_ptr<const FileBytes>& bytes);
    void CreateKernel();
    bool Loaded(bool loaded) const;

    Prompter& m_prompter;
    PasswordSource& m_passwords;
    SystemClock m_clock;
    std::unique_ptr<TTMFacade> m_kernel;
    std::int32_t m_formatVersion = 0;
    std::uint8_t m_applicationKind = 0;
};

} // namespace listora::cli
