/*
 * Installs two files under the user's data folder, a mime package copied as shipped and a desktop
 * entry adapted to this program's paths, and starts the matching database tool only after a file
 * was written. The two halves are independent: a failure in one makes the result false but does
 * not keep the other from being tried. A repeated call with nothing changed writes nothing and
 * starts no tool.
 */
#include "ui/platform/file_association.h"

#include "core/atomic_file.h"
#include "core/regular_file.h"
#include "ui/platform/desktop_entry.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <system_error>

namespace listora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMimePackage = "listora-tqdb.xml";

enum class Outcome { Unchanged, Written, Failed };

// The shipped and written files are small text files.
constexpr std::size_t kLongestFile = 1024 * 1024;

std::optional<std::string> ReadWhole(const fs::path& path) {
    return listora::ReadRegularFile(path, kLongestFile);
}

// When reading gives no value, the comparison is unequal even to empty bytes, so the file is
// written.
Outcome WriteIfDifferent(const fs::path& path, const std::string& bytes) {
    if (ReadWhole(path) == bytes) {
        return Outcome::Unchanged;
    }
    try {
        // A failure to create the folder is not reported here; the outcome depends on whether the
        // write after it throws.
        std::error_code ignored;
        fs::create_directories(path.parent_path(), ignored);
        WriteFileAtomically(path.string(), bytes);
    } catch (const std::exception&) {
        return Outcome::Failed;
    }
    return Outcome::Written;
}

} // namespace

fs::path UserDataHome(const ProgramFolders::Environment& environment) {
    return XdgBaseFolder("XDG_DATA_HOME", ".local/share", environment);
}

void StartDesktopTool(const std::string& tool, const fs::path& folder) {
    QProcess::startDetached(QString::fromStdString(tool), QStringList{QString::fromStdString(folder.string())});
}

bool WriteFileAssociation(const ProgramFolders& folders, const std::string& productName, const fs::path& dataHome) {
    return WriteFileAssociation(folders, productName, dataHome, &StartDesktopTool);
}

bool WriteFileAssociation(const ProgramFolders& folders, const std::string& productName, const fs::path& dataHome,
                          const DesktopToolRunner& runTool) {
    bool complete = true;

    const fs::path mimeFolder = dataHome / "mime";
    const std::optional<std::string> mimePackage = ReadWhole(folders.ShareFolder() / "mime" / kMimePackage);
    if (!mimePackage) {
        complete = false;
    } else {
        const Outcome outcome = WriteIfDifferent(mimeFolder / "packages" / kMimePackage, *mimePackage);
        complete = complete && outcome != Outcome::Failed;
        // An empty runTool is accepted: the file is written and no tool is started.
        if (outcome == Outcome::Written && runTool) {
            runTool("update-mime-database", mimeFolder);
        }
    }

    // The edition names the shipped entry, the icon and the installed entry, so editions with
    // different names keep separate entries, while the mime package has one name for all.
    const std::string edition = folders.Edition();
    const fs::path applications = dataHome / "applications";
    const std::optional<std::string> shipped = ReadWhole(folders.ShareFolder() / "desktop" / (edition + ".desktop"));
    if (!shipped) {
        complete = false;
    } else {
        // Resolves ".." in the text alone, without reading the disk:
        // /opt/app/bin/../share/icons/x.svg becomes /opt/app/share/icons/x.svg.
        const fs::path icon = (folders.ShareFolder() / "icons" / (edition + ".svg")).lexically_normal();
        const std::string entry = MakeDesktopEntry(*shipped, folders.ExecutablePath(), icon, productName);
        // The comparison is with the adapted entry, not the shipped one, so a program that has
        // moved to another path gets its entry rewritten.
        const Outcome outcome = WriteIfDifferent(applications / (edition + ".desktop"), entry);
        complete = complete && outcome != Outcome::Failed;
        if (outcome == Outcome::Written && runTool) {
            runTool("update-desktop-database", applications);
        }
    }
    return complete;
}

} // namespace listora
