/*
 * Checks that SecretBox turns a secret into protected one-line text and back, and how it looks
 * after its key file. The fixture gives each test a temporary folder and a key path with no file
 * behind it. Protect makes the key when it is absent and Unprotect does not, so a test that needs
 * a key calls Protect first. Boxes are built anew on the same path to prove that they share the
 * file and not memory. Damaged values read as an empty string, whereas Protect throws when the key
 * cannot be used.
 */
#include "app/secret_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

#include "scoped_variable.h"
#include "support/temp_dir.h"

namespace {

using listora::SecretBox;
using listora::test::ScopedVariable;
using listora::test::TempDir;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission, set-ID and sticky bits, so a regular
    // file's 0100600 becomes 0600.
    return info.st_mode & 07777;
}

class SecretBoxTest : public ::testing::Test {
protected:
    TempDir m_dir;
    // Built from m_dir, so it has to stay declared after it.
    std::string m_keyPath = m_dir.File("config/listora/secret.key");
};

TEST_F(SecretBoxTest, ProtectedSecretsReadBackAndHideThePlainText) {
    SecretBox box(m_keyPath);
    const std::string secrets[] = {"hunter2",
                                   "pw1234",
                                   "with spaces and = , \" quotes",
                                   std::string("nul\0byte", 8),
                                   "caf\xE9\xFF",
                                   std::string(300, 'z')};
    for (const std::string& secret : secrets) {
        const std::string stored = box.Protect(secret);
        EXPECT_TRUE(SecretBox::IsProtected(stored));
        EXPECT_EQ(stored.find(secret), std::string::npos);
        EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(box.Unprotect(stored), secret);
        // Another object with the same key file reads it too.
        EXPECT_EQ(SecretBox(m_keyPath).Unprotect(stored), secret);
    }
}

TEST_F(SecretBoxTest, EachProtectionDiffersAndHidesTheLength) {
    SecretBox box(m_keyPath);
    EXPECT_NE(box.Protect("same"), box.Protect("same"));
    // One letter and twenty-six give stored texts of equal size, so the size does not tell short
    // secrets apart.
    EXPECT_EQ(box.Protect("a").size(), box.Protect("abcdefghijklmnopqrstuvwxyz").size());
}

TEST_F(SecretBoxTest, AnEmptySecretStaysEmptyAndNeedsNoKey) {
    SecretBox box(m_keyPath);
    EXPECT_EQ(box.Protect(""), "");
    EXPECT_EQ(box.Unprotect(""), "");
    EXPECT_FALSE(std::filesystem::exists(m_keyPath));
}

TEST_F(SecretBoxTest, PlainValuesFromOlderFilesAreAcceptedAsTheyAre) {
    SecretBox box(m_keyPath);
    EXPECT_EQ(box.Unprotect("legacy-password"), "legacy-password");
    EXPECT_EQ(box.Unprotect("{secret"), "{secret");
}

TEST_F(SecretBoxTest, ValuesThatDoNotDecryptReadAsEmpty) {
    SecretBox box(m_keyPath);
    const std::string stored = box.Protect("hunter2");
    const std::string prefix(SecretBox::kProtectedPrefix);
    std::string flipped = stored;
    // The replacement always differs from the old character: 'A' becomes 'B' and everything else
    // becomes 'A'.
    flipped[prefix.size() + 30] = flipped[prefix.size() + 30] == 'A' ? 'B' : 'A';

    // Dropping or adding four characters keeps a base64 length a multiple of four, so these two
    // cases get past a mere length check.
    const std::string damaged[] = {
        flipped,         stored.substr(0, stored.size() - 4), prefix, prefix + "!!!not base64!!!", prefix + "AAAA",
        stored + "AAAA",
    };
    for (const std::string& value : damaged)
        EXPECT_EQ(box.Unprotect(value), "") << value;

    SecretBox otherKey(m_dir.File("other.key"));
    // Called only to create other.key. Without it Unprotect would return an empty string for lack
    // of a key, and a wrong key would go untried.
    otherKey.Protect("forces a second key");
    EXPECT_EQ(otherKey.Unprotect(stored), "");
}

TEST_F(SecretBoxTest, WithoutAKeyFileProtectedValuesReadAsEmptyAndNoKeyIsMade) {
    const std::string stored = SecretBox(m_dir.File("lost.key")).Protect("hunter2");
    std::filesystem::remove(m_dir.File("lost.key"));
    SecretBox box(m_dir.File("lost.key"));
    EXPECT_EQ(box.Unprotect(stored), "");
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("lost.key")));
}

TEST_F(SecretBoxTest, TheKeyFileIsOnlyForItsOwner) {
    // With no umask the modes checked below come from what SecretBox itself asks for. The mask
    // belongs to the whole process, so it is put back afterwards.
    const mode_t oldMask = ::umask(0);
    SecretBox(m_keyPath).Protect("hunter2");
    ::umask(oldMask);
    EXPECT_EQ(ModeOf(m_keyPath), 0600u);
    EXPECT_EQ(std::filesystem::file_size(m_keyPath), 32u);
    EXPECT_EQ(ModeOf(std::filesystem::path(m_keyPath).parent_path().string()), 0700u);
}

TEST_F(SecretBoxTest, AKeyFileOthersCanReadIsRestrictedOnUse) {
    const std::string stored = SecretBox(m_keyPath).Protect("hunter2");
    ::chmod(m_keyPath.c_str(), 0644);
    // Reading alone is enough to tighten 0644 to 0600, and the key stays usable.
    EXPECT_EQ(SecretBox(m_keyPath).Unprotect(stored), "hunter2");
    EXPECT_EQ(ModeOf(m_keyPath), 0600u);
}

TEST_F(SecretBoxTest, AnExistingKeyIsNeverReplaced) {
    const std::string stored = SecretBox(m_keyPath).Protect("hunter2");
    const std::string key = TempDir::ReadFile(m_keyPath);
    SecretBox(m_keyPath).Protect("again");
    EXPECT_EQ(TempDir::ReadFile(m_keyPath), key);
    EXPECT_EQ(SecretBox(m_keyPath).Unprotect(stored), "hunter2");
}

TEST_F(SecretBoxTest, AnUnusableKeyFileStopsProtection) {
    struct Case {
        const char* name;
        std::string keyPath;
    };
    // Nine bytes where a key has 32. Mode 0600 leaves the length as the reason for refusal.
    const std::string shortKey = m_dir.WriteFile("short.key", "too short");
    ::chmod(shortKey.c_str(), 0600);
    const std::string folderKey = m_dir.File("folder.key");
    std::filesystem::create_directory(folderKey);
    const std::string underFile = m_dir.WriteFile("plain", "x") + "/secret.key";
    std::filesystem::create_symlink(shortKey, m_dir.File("link.key"));

    const Case cases[] = {
        {"damaged", shortKey},
        {"folder", folderKey},
        {"parent is a file", underFile},
        {"symbolic link", m_dir.File("link.key")},
    };
    // Made with a good key, so the empty results below come from the unusable key path and not
    // from a malformed value.
    const std::string stored = SecretBox(m_keyPath).Protect("hunter2");
    for (const Case& c : cases) {
        SecretBox box(c.keyPath);
        EXPECT_THROW(box.Protect("hunter2"), std::runtime_error) << c.name;
        EXPECT_EQ(box.Unprotect(stored), "") << c.name;
    }
    EXPECT_EQ(TempDir::ReadFile(shortKey), "too short");
}

TEST_F(SecretBoxTest, TheDefaultKeyLivesInTheUsersConfigurationFolder) {
    const ScopedVariable xdg("XDG_CONFIG_HOME");
    const ScopedVariable home("HOME");
    ::setenv("XDG_CONFIG_HOME", "/custom/config", 1);
    EXPECT_EQ(SecretBox::DefaultKeyPath(), "/custom/config/listora/secret.key");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(SecretBox::DefaultKeyPath(), "/home/someone/.config/listora/secret.key");
}

} // namespace
