/*
 * Checks that a file is replaced entirely or not at all, by looking at contents, modes and the
 * number of entries in a real folder. WriteFileAtomically does the job in one call; AtomicFile
 * splits it into construction, Write and Commit, and its destruction without a successful Commit
 * drops the new bytes. Until then these lie in a hidden temporary file beside the target, locked
 * so that RemoveStaleTemporaryFiles can tell a running save from a leftover. The size limit and
 * umask that some tests change apply to the whole process, so they are restored.
 */
#include "core/atomic_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

using listora::AtomicFile;
using listora::AtomicFileOptions;
using listora::ExportFileOptions;
using listora::RemoveStaleTemporaryFiles;
using listora::WriteFileAtomically;
using listora::test::TempDir;

// Hidden names are counted too, which is how a forgotten temporary file is noticed; the entries
// "." and ".." are not, and subfolders count as one.
int EntryCount(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// Makes every write beyond `limit` bytes fail with EFBIG, as a full disk would; root is bound by it too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        // Crossing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write return an error that the code under test can handle.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit reduced = m_old;
        // Lowers the soft limit only. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        reduced.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &reduced);
    }
    // The limit is lifted before the old signal handler returns; in the opposite order a write in
    // between could still end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(AtomicFileTest, CreatesAndReplacesFiles) {
    TempDir dir;
    const std::string path = dir.File("data.bin");
    // The explicit length of 10 keeps the zero byte and the line end after it, which must be
    // written without conversion.
    const std::string bytes("binary\0\xFF\r\n", 10);
    WriteFileAtomically(path, bytes);
    EXPECT_EQ(TempDir::ReadFile(path), bytes);
    // Shorter than the 10 bytes before it, so a tail of the old contents would show if the file
    // were overwritten without being cut.
    WriteFileAtomically(path, "shorter");
    EXPECT_EQ(TempDir::ReadFile(path), "shorter");
    // Empty contents leave an empty file and do not remove it, as the single entry counted below
    // confirms.
    WriteFileAtomically(path, "");
    EXPECT_EQ(TempDir::ReadFile(path), "");
    EXPECT_EQ(EntryCount(dir.Path()), 1);
}

TEST(AtomicFileTest, KeepsTheModeOfTheOldFile) {
    TempDir dir;
    const std::string path = dir.WriteFile("data.bin", "old");
    ::chmod(path.c_str(), 0604);
    // The mode 0604 is not one that a new file would get from a usual umask, so finding it
    // afterwards means it was carried over from the old file.
    WriteFileAtomically(path, "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

TEST(AtomicFileTest, ReplacesTheTargetOfASymbolicLink) {
    TempDir dir;
    const std::string target = dir.WriteFile("target.bin", "old");
    const std::string link = dir.File("link.bin");
    std::filesystem::create_symlink(target, link);
    // Without options the link is followed. Renaming the new file onto the link's own path would
    // have turned the link into a plain file and left the target old.
    WriteFileAtomically(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::ReadFile(target), "new");
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.WriteFile("data.bin", "the old contents");
    const std::string large(64 * 1024, 'x');
    {
        // 64 KiB against a limit of 1024 bytes makes the write fail after it has begun. The block
        // ends the limit before the checks that follow.
        FileSizeLimit limit(1024);
        EXPECT_THROW(WriteFileAtomically(path, large), std::system_error);
    }
    EXPECT_EQ(TempDir::ReadFile(path), "the old contents");
    EXPECT_EQ(EntryCount(dir.Path()), 1);
}

TEST(AtomicFileTest, FailuresNameTheFile) {
    TempDir dir;
    // The two paths fail for different reasons: one has an ordinary file where its folder should
    // be, the other is itself a folder.
    const std::string underFile = dir.WriteFile("plain", "x") + "/data.bin";
    const std::string folder = dir.File("folder");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {underFile, folder}) {
        try {
            WriteFileAtomically(path, "bytes");
            ADD_FAILURE() << "no exception for " << path;
        } catch (const std::system_error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The file "plain" and the folder are the two entries; a third would be a temporary file left
    // by one of the failures.
    EXPECT_EQ(EntryCount(dir.Path()), 2);
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(AtomicFileTest, ALinkIsFollowedOrReplacedAsAsked) {
    const struct {
        const char* name;
        bool followLink;
        bool linkSurvives;
    } cases[] = {
        {"followed (settings, the database)", true, true},
        {"replaced (exports)", false, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string target = dir.WriteFile("target.bin", "old");
        const std::string link = dir.File("link.bin");
        std::filesystem::create_symlink(target, link);

        WriteFileAtomically(link, "new", AtomicFileOptions{c.followLink});

        // When the link is replaced, it becomes a plain file holding "new" and its former target
        // keeps "old". Reading through the link's path gives "new" in both cases.
        EXPECT_EQ(std::filesystem::is_symlink(link), c.linkSurvives) << c.name;
        EXPECT_EQ(TempDir::ReadFile(target), c.linkSurvives ? "new" : "old") << c.name;
        EXPECT_EQ(TempDir::ReadFile(link), "new") << c.name;
    }
}

TEST(AtomicFileTest, TheModeLimitCapsNewAndOldFiles) {
    // Fixes the mask so that the results do not depend on the environment: a new file without a
    // limit gets 0666 less 022, which is 0644.
    const mode_t oldMask = ::umask(022);
    const struct {
        const char* name;
        int oldMode; // -1: no old file
        mode_t limit;
        // For an old file this is its mode limited by the cap: 0644 & 0600 = 0600, and 0600 & 0644
        // = 0600, so a wider cap adds nothing. The umask does not apply to it, or 0664 would
        // shrink to 0644.
        mode_t expected;
    } cases[] = {
        {"new, no limit", -1, 07777, 0644},
        {"new, private", -1, 0600, 0600},
        {"old readable by all, private", 0644, 0600, 0600},
        {"old private, limit wider", 0600, 0644, 0600},
        {"old group-writable, no limit", 0664, 07777, 0664},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("out.txt");
        if (c.oldMode >= 0) {
            dir.WriteFile("out.txt", "old");
            ::chmod(path.c_str(), static_cast<mode_t>(c.oldMode));
        }

        WriteFileAtomically(path, "new", ExportFileOptions(c.limit));

        EXPECT_EQ(ModeOf(path), c.expected) << c.name;
    }
    ::umask(oldMask);
}

TEST(AtomicFileTest, AFailingLastStepLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.WriteFile("data.bin", "old");
    {
        AtomicFile file(path);
        file.Write("new");
        // The callback runs before the new file takes the target's place, so its exception can
        // still stop the replacement. It reaches the caller, and the temporary file is gone once
        // the block has ended.
        EXPECT_THROW(file.Commit([](int) { throw std::runtime_error("refused"); }), std::runtime_error);
    }
    EXPECT_EQ(TempDir::ReadFile(path), "old");
    EXPECT_EQ(EntryCount(dir.Path()), 1);
}

TEST(AtomicFileTest, AnAbandonedWriteLeavesNothingBehind) {
    TempDir dir;
    const std::string path = dir.WriteFile("data.bin", "old");
    {
        AtomicFile file(path);
        file.Write("half of it");
        // The second entry is the temporary file, which shows that it lies in the target's own
        // folder.
        EXPECT_EQ(EntryCount(dir.Path()), 2);
    }
    EXPECT_EQ(TempDir::ReadFile(path), "old");
    EXPECT_EQ(EntryCount(dir.Path()), 1);
}

TEST(AtomicFileTest, OnlyOurOwnUnlockedTemporaryFilesAreRemovedAsStale) {
    TempDir dir;
    const std::string path = dir.WriteFile("tasks.dat", "database");
    const struct {
        const char* name;
        bool removed;
    } leftovers[] = {
        {".tasks.dat.Ab3dEf9h.tmp", true},   {".tasks.dat.zzzzzzzz.tmp", true},
        {".tasks.dat.Ab3dEf9.tmp", false},   // too short
        {".tasks.dat.Ab3dEf9hh.tmp", false}, // too long
        {".tasks.dat.Ab3d-f9h.tmp", false},  // not our letters
        {".tasks.dat.Ab3dEf9h.tmp~", false}, // another ending
        {"tasks.dat.Ab3dEf9h.tmp", false},   // not hidden
        {".other.dat.Ab3dEf9h.tmp", false},  // another file's
        {".tasks.data.Ab3dEf9h.tmp", false},
    };
    for (const auto& leftover : leftovers) {
        dir.WriteFile(leftover.name, "a save killed before its rename");
    }
    // A folder with our name is nobody's temporary file.
    std::filesystem::create_directory(dir.File(".tasks.dat.Folder12.tmp"));
    // A save in progress holds its temporary file locked.
    AtomicFile live(path);
    live.Write("being written");

    // Two of the listed names fit. The folder fits by name but is no ordinary file, and the
    // temporary file of the live save is locked, so neither is counted or removed.
    EXPECT_EQ(RemoveStaleTemporaryFiles(path), 2);

    for (const auto& leftover : leftovers) {
        EXPECT_EQ(std::filesystem::exists(dir.File(leftover.name)), !leftover.removed) << leftover.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.File(".tasks.dat.Folder12.tmp")));
    EXPECT_TRUE(std::filesystem::exists(live.TemporaryPath()));
    // The save still completes after the cleaning, so its temporary file was left usable.
    live.Commit();
    EXPECT_EQ(TempDir::ReadFile(path), "being written");
}

TEST(AtomicFileTest, StaleFilesOfALinkedFileAreLookedForBesideItsTarget) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    const std::string target = dir.WriteFile("real/tasks.dat", "database");
    const std::string stale = dir.WriteFile("real/.tasks.dat.Ab3dEf9h.tmp", "left behind");
    const std::string link = dir.File("link.dat");
    std::filesystem::create_symlink(target, link);

    // The search has to resolve the link first: both the folder and the name tasks.dat come from
    // the target, and nothing named after link.dat exists.
    EXPECT_EQ(RemoveStaleTemporaryFiles(link), 1);
    EXPECT_FALSE(std::filesystem::exists(stale));
}

} // namespace
