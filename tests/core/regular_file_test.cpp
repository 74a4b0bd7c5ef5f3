/*
 * Reads paths of different kinds with a limit of 64 bytes and checks which ones yield their
 * content and which are reported as missing.
 */
#include "core/regular_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace listora::test {
namespace {

TEST(RegularFile, OnlyAWholeRegularFileIsRead) {
    TempDir dir;
    dir.WriteFile("settings.dsk", "[General]\nAutoSaveMin=5\n");
    // 100 bytes exceed the limit of 64: the file is refused as a whole, not cut short.
    dir.WriteFile("large.dsk", std::string(100, 'x'));
    // A plain blocking open of a pipe for reading waits for a writer, and there is none here, so a
    // careless reader would hang.
    ASSERT_EQ(::mkfifo(dir.File("pipe.dsk").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.Path() / "folder.dsk");
    std::filesystem::create_symlink(dir.Path() / "settings.dsk", dir.Path() / "link.dsk");

    const struct {
        const char* name;
        bool read;
        bool missing;
    } cases[] = {
        {"settings.dsk", true, false},  {"link.dsk", true, false},    {"missing.dsk", false, true},
        {"pipe.dsk", false, false},     {"folder.dsk", false, false}, {"large.dsk", false, false},
        {"missing/x.dsk", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so a flag left unwritten fails.
        bool missing = !c.missing;
        const auto bytes = ReadRegularFile(dir.Path() / c.name, 64, &missing);
        EXPECT_EQ(bytes.has_value(), c.read);
        EXPECT_EQ(missing, c.missing);
        if (c.read) {
            EXPECT_EQ(*bytes, "[General]\nAutoSaveMin=5\n");
        }
    }
}

} // namespace
} // namespace listora::test
