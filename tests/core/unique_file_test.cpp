/*
 * Creates files under random names in a temporary folder and checks their contents, names,
 * permissions and ownership of the descriptor. Where a test needs a name clash, it passes its own
 * source of random parts, so that the order in which names are tried is known. Links and files
 * placed under those names beforehand must stay untouched, and bad names or a missing folder must
 * end in an exception.
 */
#include "core/unique_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using listora::UniqueFile;
using listora::WriteUniqueFile;
using listora::test::TempDir;

class UniqueFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string Folder() const { return dir.Path().string(); }
};

TEST_F(UniqueFileTest, WritesTheBytesToANewFileWithTheGivenNameParts) {
    // The explicit length of 10 keeps the final zero byte, which a plain C string would lose.
    const std::string bytes = std::string("<html>\r\n\xe9\0", 10);
    const std::string path = WriteUniqueFile(Folder(), "todo_", ".html", bytes);
    const fs::path file(path);
    EXPECT_EQ(file.parent_path(), dir.Path());
    const std::string name = file.filename().string();
    EXPECT_EQ(name.rfind("todo_", 0), 0u);
    EXPECT_EQ(file.extension(), ".html");
    // The random part between prefix and extension must be at least 12 characters long.
    EXPECT_GE(name.size(), std::string("todo_.html").size() + 12);
    EXPECT_EQ(TempDir::ReadFile(path), bytes);
}

TEST_F(UniqueFileTest, EveryFileGetsItsOwnName) {
    std::set<std::string> paths;
    for (int i = 0; i < 200; ++i)
        paths.insert(WriteUniqueFile(Folder(), "", ".csv", std::to_string(i)));
    EXPECT_EQ(paths.size(), 200u);
    // Counting the folder's entries as well shows that no extra file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 200);
}

TEST_F(UniqueFileTest, OnlyTheOwnerMayReadOrWrite) {
    // With the umask cleared, the mode found below comes from the file's creation alone and not
    // from the settings of the test run.
    const mode_t old = ::umask(0);
    const std::string path = WriteUniqueFile(Folder(), "m", ".txt", "x");
    ::umask(old);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

// Hands out the given random parts in turn, then repeats the last.
std::function<std::string()> Names(std::vector<std::string> parts) {
    // The list must hold at least one name, since size() - 1 wraps around on an empty one. With
    // {"a", "b"} the calls give a, b, b and so on.
    return [parts = std::move(parts), next = std::size_t{0}]() mutable {
        return parts[std::min(next++, parts.size() - 1)];
    };
}

TEST_F(UniqueFileTest, APlantedLinkIsSkippedNotFollowed) {
    const std::string victim = dir.WriteFile("victim", "precious");
    fs::create_symlink(victim, dir.File("page_taken.html"));
    // This link's target does not exist, so an exists() test on the name would report it as free,
    // and an ordinary open for writing would create the target.
    fs::create_symlink(dir.File("would_be_created"), dir.File("page_dangling.html"));

    UniqueFile file(Folder(), "page_", ".html", Names({"taken", "dangling", "free"}));
    file.Write("attack");
    file.Close();

    EXPECT_EQ(file.Path(), dir.File("page_free.html"));
    EXPECT_EQ(TempDir::ReadFile(victim), "precious");
    EXPECT_FALSE(fs::exists(dir.File("would_be_created")));
    EXPECT_EQ(TempDir::ReadFile(file.Path()), "attack");
}

TEST_F(UniqueFileTest, GivesUpWhenEveryNameIsTaken) {
    const std::string victim = dir.WriteFile("victim", "precious");
    fs::create_symlink(victim, dir.File("a.txt"));
    const std::string existing = dir.WriteFile("b.txt", "kept");
    // Names keeps returning "b" once the list is used up, so the constructor has to stop after a
    // limited number of tries.
    EXPECT_THROW(UniqueFile(Folder(), "", ".txt", Names({"a", "b"})), std::system_error);
    EXPECT_EQ(TempDir::ReadFile(victim), "precious");
    EXPECT_EQ(TempDir::ReadFile(existing), "kept");
}

TEST_F(UniqueFileTest, ALinkedFolderIsUsedAsTheFolderItPointsTo) {
    fs::create_directory(dir.File("real"));
    fs::create_directory_symlink(dir.File("real"), dir.File("linked"));
    const std::string path = WriteUniqueFile(dir.File("linked"), "t", ".txt", "x");
    // Reading through the real folder proves that the file landed there and that the link was
    // followed.
    EXPECT_EQ(TempDir::ReadFile(dir.File("real") + "/" + fs::path(path).filename().string()), "x");
}

TEST_F(UniqueFileTest, WriteAfterCloseAndBadNamesAreErrors) {
    UniqueFile file(Folder(), "w", ".txt");
    file.Write("a");
    file.Close();
    EXPECT_THROW(file.Write("b"), std::system_error);
    EXPECT_EQ(TempDir::ReadFile(file.Path()), "a");
    EXPECT_THROW(UniqueFile(Folder(), "../x", ".txt"), std::invalid_argument);
    EXPECT_THROW(UniqueFile(Folder(), "x", "/.txt"), std::invalid_argument);
    // The random part is checked for separators just like the prefix and the extension.
    EXPECT_THROW(UniqueFile(Folder(), "x", ".txt", Names({"../y"})), std::invalid_argument);
}

TEST_F(UniqueFileTest, AMissingFolderIsAnErrorAndLeavesNothing) {
    EXPECT_THROW(WriteUniqueFile(dir.File("missing"), "a", ".b", "x"), std::system_error);
    EXPECT_FALSE(fs::exists(dir.File("missing")));
}

TEST_F(UniqueFileTest, MovingHandsTheDescriptorOver) {
    UniqueFile first(Folder(), "m", ".txt");
    const int fd = first.Descriptor();
    UniqueFile second(std::move(first));
    // After the move the source holds -1, so only the second object has the descriptor to close.
    EXPECT_EQ(first.Descriptor(), -1);
    EXPECT_EQ(second.Descriptor(), fd);
    second.Write("moved");
    second.Close();
    EXPECT_EQ(TempDir::ReadFile(second.Path()), "moved");
}

} // namespace
