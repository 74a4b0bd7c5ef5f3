/*
 * Works out an edition's folders from the environment and the executable's path, then creates the
 * writable ones on request. ForEdition only computes paths; the disk is first touched by
 * CreateFolders.
 */
#include "ui/platform/program_folders.h"

#include "core/private_folder.h"
#include "core/xdg_folders.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace listora {

namespace fs = std::filesystem;

namespace {

void CreateLogFile(const fs::path& path) {
    // Without O_TRUNC an existing log keeps its contents, and O_NOFOLLOW refuses a symbolic link
    // in its place. Failure is ignored and does not change the result of CreateFolders.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace

ProgramFolders ProgramFolders::ForEdition(const std::string& edition, const fs::path& executablePath,
                                          const Environment& environment) {
    ProgramFolders folders;
    folders.m_edition = edition;
    folders.m_executable = executablePath;
    folders.m_data = XdgBaseFolder("XDG_DATA_HOME", ".local/share", environment) / edition;
    folders.m_dsk = XdgBaseFolder("XDG_CONFIG_HOME", ".config", environment) / edition;
    folders.m_state = XdgBaseFolder("XDG_STATE_HOME", ".local/state", environment) / edition;
    // "/usr/bin/listora" gives "/usr/share/listora".
    folders.m_share = executablePath.parent_path().parent_path() / "share" / edition;
    return folders;
}

bool ProgramFolders::CreateFolders() const {
    bool made = true;
    // Tasks, notes, settings with their secrets and the protocol logs: for the user's eyes only.
    for (const fs::path* folder : {&m_data, &m_dsk, &m_state}) {
        // The call stands before "&& made" so that one failure does not skip the remaining
        // folders.
        made = MakePrivateFolder(*folder) && made;
    }
    CreateLogFile(SmtpLogPath());
    CreateLogFile(FtpLogPath());
    return made;
}

} // namespace listora
