#pragma once

#include "core/application_kind.h"
#include "core/clock.h"
#include "kernel/facade.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace listora {
class FileStream;
class Prompter;
} // namespace listora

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

    // Loads the file as it is on disk, also while a program holds it, without ever writing it, not even
    // when an old format would be converted. False when it cannot be read or the password was not given
    // (the messages are out).
    bool LoadForReading(const std::filesystem::path& path);
    // Opens and locks the file for writing, as the program does, and loads it. A file that cannot be
    // opened or is held by another program is reported with the system's reason alone: nothing was read.
    bool LoadForWriting(const std::filesystem::path& path);
    // The file held no bytes at all (the program takes it for a new database).
    bool FileWasEmpty() const { return m_empty; }

    TTMFacade& Kernel() { return *m_kernel; }
    // As the file says (the kernel's own kind may differ for bytes no edition writes).
    std::int32_t FileFormatVersion() const { return m_formatVersion; }
    std::uint8_t FileApplicationKind() const { return m_applicationKind; }

private:
    // Reads the header of the opened file and puts its position back at the start.
    void TakeHeader(FileStream& file);
    void CreateKernel();
    bool Loaded(bool loaded) const;

    Prompter& m_prompter;
    PasswordSource& m_passwords;
    // One moment for the whole command: every task's "days left" and every date stamped refer to the
    // same now, and the local time is worked out once, not once a task.
    ManualClock m_clock{SystemClock().Now()};
    std::unique_ptr<TTMFacade> m_kernel;
    std::int32_t m_formatVersion = 0;
    std::uint8_t m_applicationKind = 0;
    bool m_empty = false;
};

} // namespace listora::cli
