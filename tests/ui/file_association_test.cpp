/*
 * Installs a file type and a desktop entry into a temporary data home and checks what was written,
 * what was left alone and which database tools were asked for. The fixture lays out a small
 * program tree, and Write runs the installation with a callback that records tool calls instead of
 * starting anything. Tests clear that record between runs, so each check sees the calls of the
 * latest Write alone.
 */
#include "ui/platform/file_association.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

// The package is expected to be copied byte for byte, so the tests compare the installed file with
// this same text.
constexpr const char* kMimePackage = "<?xml version=\"1.0\"?>\n<mime-info><mime-type type=\"application/x-tqdb\">"
                                     "<glob pattern=\"*.tqdb\"/></mime-type></mime-info>\n";
// Exec and Icon are bare names here. Installation replaces them with full paths, which
// ExpectedEntry spells out.
constexpr const char* kShippedEntry = "[Desktop Entry]\nName=Planora\nExec=planora %f\nIcon=planora\n";

// The installed program's files (bin/planora, share/planora/...) and the user's data home beside them.
class FileAssociation : public ::testing::Test {
protected:
    // The initialisers use root, so root has to stay declared before folders and dataHome. The
    // environment lookup answers HOME with the temporary folder and everything else with an empty
    // string, which keeps the real user's settings out of the test.
    FileAssociation()
        : folders(ProgramFolders::ForEdition(
              "planora", root.Path() / "bin" / "planora",
              [this](const char* name) { return std::string(name) == "HOME" ? root.Path().string() : std::string(); })),
          dataHome(root.Path() / "home" / ".local" / "share") {
        fs::create_directories(root.Path() / "share" / "planora" / "mime");
        fs::create_directories(root.Path() / "share" / "planora" / "desktop");
        root.WriteFile("share/planora/mime/listora-tqdb.xml", kMimePackage);
        root.WriteFile("share/planora/desktop/planora.desktop", kShippedEntry);
    }

    bool Write() {
        // dataHome is read at each call, so a test can point it elsewhere between two writes.
        return WriteFileAssociation(
            folders, "Planora", dataHome,
            [this](const std::string& tool, const fs::path& folder) { tools.emplace_back(tool, folder); });
    }

    fs::path MimeTarget() const { return dataHome / "mime" / "packages" / "listora-tqdb.xml"; }
    fs::path EntryTarget() const { return dataHome / "applications" / "planora.desktop"; }
    // The program path replaces the bare command while the %f argument stays, and the icon becomes
    // the path of the installed svg.
    std::string ExpectedEntry() const {
        return "[Desktop Entry]\nName=Planora\nExec=" + (root.Path() / "bin" / "planora").string() +
               " %f\nIcon=" + (root.Path() / "share" / "planora" / "icons" / "planora.svg").string() + "\n";
    }

    TempDir root;
    ProgramFolders folders;
    fs::path dataHome;
    std::vector<std::pair<std::string, fs::path>> tools;
};

// Tells whether a file was touched even if its content is the same: replacing it by a new file
// normally changes the inode, and writing in place changes the modification time, compared down to
// nanoseconds.
struct FileIdentity {
    ino_t inode;
    timespec modified;
    bool operator==(const FileIdentity& other) const {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileIdentity IdentityOf(const fs::path& path) {
    // Zeroed first, so a failed stat is reported and still returns defined values. The struct
    // keyword is needed because a function has the same name.
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return FileIdentity{status.st_ino, status.st_mtim};
}

// The second Write finds both targets equal to what it would write, so it must neither replace
// them nor run a tool.
TEST_F(FileAssociation, IsWrittenOnceAndThenLeftAlone) {
    ASSERT_TRUE(Write());
    EXPECT_EQ(TempDir::ReadFile(MimeTarget()), kMimePackage);
    EXPECT_EQ(TempDir::ReadFile(EntryTarget()), ExpectedEntry());
    // The vector comparison also fixes the order: the mime database comes before the desktop
    // database, each with its own folder.
    const std::vector<std::pair<std::string, fs::path>> bothTools = {
        {"update-mime-database", dataHome / "mime"}, {"update-desktop-database", dataHome / "applications"}};
    EXPECT_EQ(tools, bothTools);

    const FileIdentity mime = IdentityOf(MimeTarget());
    const FileIdentity entry = IdentityOf(EntryTarget());
    tools.clear();
    ASSERT_TRUE(Write());
    EXPECT_EQ(IdentityOf(MimeTarget()), mime);
    EXPECT_EQ(IdentityOf(EntryTarget()), entry);
    EXPECT_TRUE(tools.empty()) << "nothing changed, nothing to update";
}

// Both files are installed first, then each is altered in turn. The altered one must return to its
// earlier content, and the other must keep its inode and time.
TEST_F(FileAssociation, AFileThatDiffersIsRewrittenAndOnlyItsToolRuns) {
    const std::map<std::string, std::pair<fs::path, std::string>> changed = {
        {"mime", {MimeTarget(), "update-mime-database"}},
        {"entry", {EntryTarget(), "update-desktop-database"}},
    };
    ASSERT_TRUE(Write());
    for (const auto& [what, target] : changed) {
        const auto& [path, tool] = target;
        const FileIdentity other = IdentityOf(path == MimeTarget() ? EntryTarget() : MimeTarget());
        const std::string wanted = TempDir::ReadFile(path);
        // WriteFile is given paths relative to the temporary root, hence the conversion from the
        // absolute target.
        root.WriteFile(fs::relative(path, root.Path()).string(), wanted + "# changed by hand\n");
        tools.clear();
        ASSERT_TRUE(Write()) << what;
        EXPECT_EQ(TempDir::ReadFile(path), wanted) << what;
        ASSERT_EQ(tools.size(), 1u) << what;
        EXPECT_EQ(tools[0].first, tool);
        EXPECT_EQ(IdentityOf(path == MimeTarget() ? EntryTarget() : MimeTarget()), other) << what;
    }
}

// Write returns false if either half fails, yet the halves are independent. Each shipped file is
// removed in turn, and the one still present must be installed with its full content.
TEST_F(FileAssociation, WhatCannotBeDoneIsReportedAndTheRestIsDone) {
    // A shipped file missing: the other one is still installed.
    fs::remove(root.Path() / "share" / "planora" / "mime" / "listora-tqdb.xml");
    EXPECT_FALSE(Write());
    EXPECT_FALSE(fs::exists(MimeTarget()));
    EXPECT_EQ(TempDir::ReadFile(EntryTarget()), ExpectedEntry());

    root.WriteFile("share/planora/mime/listora-tqdb.xml", kMimePackage);
    fs::remove(root.Path() / "share" / "planora" / "desktop" / "planora.desktop");
    EXPECT_FALSE(Write());
    EXPECT_EQ(TempDir::ReadFile(MimeTarget()), kMimePackage);

    // A data home that cannot hold folders (a file stands in its place, which stops root as well).
    root.WriteFile("share/planora/desktop/planora.desktop", kShippedEntry);
    dataHome = root.Path() / "not-a-folder";
    root.WriteFile("not-a-folder", "");
    // The earlier writes in this test have recorded tools, so the list is emptied to show that the
    // failed write adds none.
    tools.clear();
    EXPECT_FALSE(Write());
    EXPECT_TRUE(tools.empty());
}

// A relative or empty value is passed over in favour of .local/share under the home folder. The
// fake environment answers any other name with /home/ann.
TEST(UserDataHome, FollowsXdgDataHomeWhenItIsAbsolute) {
    const struct {
        const char* xdgDataHome;
        const char* expected;
    } cases[] = {
        {"/data/home", "/data/home"}, {"relative/share", "/home/ann/.local/share"}, {"", "/home/ann/.local/share"}};
    for (const auto& c : cases) {
        const auto environment = [&c](const char* name) {
            return std::string(name) == "XDG_DATA_HOME" ? std::string(c.xdgDataHome) : std::string("/home/ann");
        };
        EXPECT_EQ(UserDataHome(environment), fs::path(c.expected)) << c.xdgDataHome;
    }
}

} // namespace
} // namespace listora::test
