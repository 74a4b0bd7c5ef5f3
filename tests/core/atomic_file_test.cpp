#include "core/atomic_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/resource.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace {

using listora::WriteFileAtomically;
using listora::test::TempDir;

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
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit reduced = m_old;
        reduced.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &reduced);
    }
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
    const std::string bytes("binary\0\xFF\r\n", 10);
    WriteFileAtomically(path, bytes);
    EXPECT_EQ(TempDir::ReadFile(path), bytes);
    WriteFileAtomically(path, "shorter");
    EXPECT_EQ(TempDir::ReadFile(path), "shorter");
    WriteFileAtomically(path, "");
    EXPECT_EQ(TempDir::ReadFile(path), "");
    EXPECT_EQ(EntryCount(dir.Path()), 1);
}

TEST(AtomicFileTest, KeepsTheModeOfTheOldFile) {
    TempDir dir;
    const std::string path = dir.WriteFile("data.bin", "old");
    ::chmod(path.c_str(), 0604);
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
    WriteFileAtomically(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::ReadFile(target), "new");
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.WriteFile("data.bin", "the old contents");
    const std::string large(64 * 1024, 'x');
    {
        FileSizeLimit limit(1024);
        EXPECT_THROW(WriteFileAtomically(path, large), std::system_error);
    }
    EXPECT_EQ(TempDir::ReadFile(path), "the old contents");
    EXPECT_EQ(EntryCount(dir.Path()), 1);
}

TEST(AtomicFileTest, FailuresNameTheFile) {
    TempDir dir;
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
    EXPECT_EQ(EntryCount(dir.Path()), 2);
}

} // namespace
