/*
 * Switches a desktop autostart entry on and off in a folder under a temporary directory and checks
 * the return value together with what is left on disk. The entry's text is checked through the
 * written file and also straight from the function that builds it. The last test writes no files:
 * it changes environment variables and compares the computed folder path.
 */
#include "app/autostart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scoped_variable.h"
#include "support/temp_dir.h"

namespace {

using listora::ApplyAutoRun;
using listora::test::ScopedVariable;
using listora::test::TempDir;

class AutostartTest : public ::testing::Test {
protected:
    // Must stay the first member, because the two paths below are initialised from it in
    // declaration order.
    TempDir m_dir;
    std::string m_folder = m_dir.File("config/autostart");
    std::string m_entry = m_folder + "/Listora.desktop";
};

TEST_F(AutostartTest, AutoRunWritesADesktopEntryNamedAfterTheProduct) {
    EXPECT_TRUE(ApplyAutoRun(true, "Listora", "/opt/listora/listora", m_folder));
    EXPECT_EQ(TempDir::ReadFile(m_entry), "[Desktop Entry]\n"
                                          "Type=Application\n"
                                          "Name=Listora\n"
                                          "Exec=\"/opt/listora/listora\"\n"
                                          "Terminal=false\n"
                                          "X-GNOME-Autostart-enabled=true\n");
    EXPECT_TRUE(ApplyAutoRun(true, "Teamora", "/opt/teamora", m_folder));
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/Teamora.desktop"));
}

TEST_F(AutostartTest, TheExecutablePathIsQuotedForTheExecLine) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // Two layers of escaping add up here. Inside the quotes a double quote, dollar sign, backtick
    // or backslash gets a backslash, then every backslash is doubled for the file format. So one
    // backslash in the path ends up as four, and a quote is preceded by two. A percent sign is
    // doubled because a single one starts a field code.
    const Case cases[] = {
        {"/opt/My Apps/listora", "\"/opt/My Apps/listora\""}, {"/opt/100%/listora", "\"/opt/100%%/listora\""},
        {"/opt/a\"b/listora", "\"/opt/a\\\\\"b/listora\""},   {"/opt/$HOME/`x`", "\"/opt/\\\\$HOME/\\\\`x\\\\`\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
    };
    for (const Case& c : cases) {
        const std::string text = listora::AutostartEntryText("Listora", c.path);
        // The newlines on both sides make the match cover the whole line, so extra text after the
        // closing quote would fail.
        EXPECT_NE(text.find(std::string("\nExec=") + c.exec + "\n"), std::string::npos) << c.path << "\n" << text;
    }
}

TEST_F(AutostartTest, AutoRunOffRemovesTheEntry) {
    ASSERT_TRUE(ApplyAutoRun(true, "Listora", "/opt/listora", m_folder));
    EXPECT_TRUE(ApplyAutoRun(false, "Listora", "/opt/listora", m_folder));
    EXPECT_FALSE(std::filesystem::exists(m_entry));
    EXPECT_TRUE(std::filesystem::exists(m_folder));
}

TEST_F(AutostartTest, AutoRunOffWithoutAnEntryDoesNothing) {
    EXPECT_TRUE(ApplyAutoRun(false, "Listora", "/opt/listora", m_folder));
    // Looks at the parent folder, so switching off must not create any part of the path.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("config")));
}

TEST_F(AutostartTest, AFolderThatCannotBeWrittenFailsQuietly) {
    // A regular file stands where a parent folder is needed, so the folder cannot be created.
    const std::string underFile = m_dir.WriteFile("plain", "x") + "/autostart";
    EXPECT_FALSE(ApplyAutoRun(true, "Listora", "/opt/listora", underFile));
    std::filesystem::create_directories(m_entry);
    // The child keeps the directory at the entry's path from being empty, so a plain remove fails
    // as well as the write.
    std::filesystem::create_directories(m_entry + "/inside");
    EXPECT_FALSE(ApplyAutoRun(true, "Listora", "/opt/listora", m_folder));
    EXPECT_FALSE(ApplyAutoRun(false, "Listora", "/opt/listora", m_folder));
}

TEST_F(AutostartTest, TheDefaultFolderIsTheUsersAutostartFolder) {
    // Both values are saved before the first change and restored even if a check fails.
    const ScopedVariable xdg("XDG_CONFIG_HOME");
    const ScopedVariable home("HOME");
    ::setenv("XDG_CONFIG_HOME", "/custom/config", 1);
    EXPECT_EQ(listora::DefaultAutostartFolder(), "/custom/config/autostart");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(listora::DefaultAutostartFolder(), "/home/someone/.config/autostart");
}

} // namespace
