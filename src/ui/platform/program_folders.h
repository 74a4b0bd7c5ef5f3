#pragma once

#include "core/xdg_folders.h"

#include <filesystem>
#include <functional>
#include <string>

namespace listora {

// Where one edition keeps its files. All paths are fixed when the program starts:
//   data   ${XDG_DATA_HOME:-~/.local/share}/<edition>/    the database ("tm_date.dat" in Listora)
//   dsk    ${XDG_CONFIG_HOME:-~/.config}/<edition>/       settings, window placements and layouts
//   state  ${XDG_STATE_HOME:-~/.local/state}/<edition>/   the SMTP and FTP protocol logs
//   share  <executable folder>/../share/<edition>/        what the program ships (guide, tips, sounds,
//                                                          icons, desktop and mime files), in the build
//                                                          tree as when installed
class ProgramFolders {
public:
    using Environment = listora::Environment;

    // edition: the executable's base name ("listora"); executablePath: the running program.
    // environment: looks up variables (the process environment when empty).
    static ProgramFolders ForEdition(const std::string& edition, const std::filesystem::path& executablePath,
                                     const Environment& environment = {});

    const std::string& Edition() const { return m_edition; }
    const std::filesystem::path& DataFolder() const { return m_data; }
    const std::filesystem::path& DskFolder() const { return m_dsk; }
    const std::filesystem::path& StateFolder() const { return m_state; }
    const std::filesystem::path& ShareFolder() const { return m_share; }
    const std::filesystem::path& ExecutablePath() const { return m_executable; }

    std::filesystem::path SettingsFilePath() const { return m_dsk / (m_edition + ".dsk"); }
    // "<ClassName>.dsk": the placement file of one window class.
    std::filesystem::path PlacementPath(const std::string& className) const { return m_dsk / (className + ".dsk"); }
    std::filesystem::path BarLayoutPath() const { return m_dsk / ("BarM" + m_edition + ".dsk"); }
    std::filesystem::path StorePath() const { return m_dsk / ("Store" + m_edition + ".dsk"); }
    std::filesystem::path DockLayoutPath() const { return m_dsk / (m_edition + "_dock.dsk"); }
    std::filesystem::path LayoutVersionPath() const { return m_dsk / "ver.dsk"; }
    std::filesystem::path PrintStylePath() const { return m_dsk / "print_style.dsk"; }
    std::filesystem::path ColumnLayoutsPath() const { return m_dsk / "column_layouts.dsk"; }
    std::filesystem::path SmtpLogPath() const { return m_state / "smtp.log"; }
    std::filesystem::path FtpLogPath() const { return m_state / "ftp.log"; }
    std::filesystem::path DatabasePath() const { return m_data / "tm_date.dat"; }
    std::filesystem::path UserGuidePath() const { return m_share / "docs" / "index.html"; }
    std::filesystem::path TipsPath() const { return m_share / "tips.txt"; }
    std::filesystem::path SoundFolder() const { return m_share / "sounds"; }

    // Creates the data, dsk and state folders with their parents (state 0700) and the two protocol logs
    // (0600) when missing. Returns false when a folder cannot be made; nothing is thrown.
    bool CreateFolders() const;

private:
    std::string m_edition;
    std::filesystem::path m_executable;
    std::filesystem::path m_data;
    std::filesystem::path m_dsk;
    std::filesystem::path m_state;
    std::filesystem::path m_share;
};

} // namespace listora
