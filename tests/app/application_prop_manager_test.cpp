/*
 * Tests how the application's settings are held, loaded, saved and announced. Most tests write a
 * settings file into a temporary folder, or let one manager save it, then load it with a fresh
 * manager and compare the values. Loading, setting and saving are separate steps: a setter changes
 * memory and may raise an event, and the file changes on saving. The tests also fix the difference
 * between the values before loading and the defaults that loading applies, the protection of
 * passwords by a key file, and the upkeep of the database history.
 */
#include "app/application_prop_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/secret_box.h"
#include "support/temp_dir.h"

namespace {

using listora::SecretBox;
using listora::test::TempDir;
using Manager = TTMApplicationPropManager;

// GoogleTest makes a new fixture object for each test, so no settings file, key or database
// carries over from one test to the next.
class PropManagerTest : public ::testing::Test {
protected:
    // Must stay the first member: the paths below are initialised from it, and members are
    // initialised in the order of their declaration.
    TempDir m_dir;
    std::string m_settingsPath = m_dir.File("Dsk/listora.dsk");
    std::string m_dataFolder = m_dir.File("Data");
    std::string m_keyPath = m_dir.File("config/listora/secret.key");

    // Creates the folders for the settings and the data, but neither the settings file nor the
    // key's folder. A test therefore starts as on a first run, unless it writes something itself.
    PropManagerTest() {
        std::filesystem::create_directories(m_dir.File("Dsk"));
        std::filesystem::create_directories(m_dataFolder);
    }

    // Managers from here share the same three paths, so a second one sees what the first one
    // saved, as after a restart of the program.
    Manager MakeManager(TApplicationKind kind = akSingleUser) const {
        return Manager(kind, m_settingsPath, m_dataFolder, m_keyPath);
    }
    void WriteSettings(const std::string& text) const { m_dir.WriteFile("Dsk/listora.dsk", text); }
    std::string SettingsText() const { return TempDir::ReadFile(m_settingsPath); }
    // The content does not matter, only that the file is there: loading drops history entries
    // whose file does not exist.
    std::string ExistingFile(const std::string& name) const { return m_dir.WriteFile(name, "db"); }
};

// ---- Kind ------------------------------------------------------------------------------------

TEST_F(PropManagerTest, TheKindDecidesTheProductName) {
    struct Case {
        TApplicationKind kind;
        int number;
        const char* productName;
        bool singleUser, organizer, team;
    };
    // The numbers are checked along with the names, so reordering the enumerators makes this test
    // fail. Exactly one of the three flags is true for each kind.
    const Case cases[] = {
        {akSingleUser, 0, "Listora", true, false, false},
        {akOrganizer, 1, "Planora", false, true, false},
        {akTeam, 2, "Teamora", false, false, true},
    };
    for (const Case& c : cases) {
        const Manager manager = MakeManager(c.kind);
        EXPECT_EQ(manager.ApplicationKind(), c.kind);
        EXPECT_EQ(static_cast<int>(manager.ApplicationKind()), c.number);
        EXPECT_EQ(manager.ProductName(), c.productName);
        EXPECT_EQ(manager.IsSingleUserKind(), c.singleUser);
        EXPECT_EQ(manager.IsOrganizerKind(), c.organizer);
        EXPECT_EQ(manager.IsTeamKind(), c.team);
    }
}

// ---- Initial values and defaults -------------------------------------------------------------

struct Snapshot {
    // The settings that have a value worth comparing as a group. The host, user and password texts
    // are left out and are checked one by one or through ExpectNoText.
    bool minimizeOnStartUp, autoRun;
    int autoSaveMin;
    bool showTips, minimizeByEsc, nativeStyle;
    int lookAndFeel, gridRowHeight;
    bool crossOutDone, noteAsPlainText;
    int roundEA, smtpAuthType, smtpPort;
    bool ftpSendNotify, ftpProxyUsing;
    int ftpProxyPort, ftpProxyType;
    std::string subjectTask, subjectTaskList;
    bool attachCSV;
    std::string flags;

    // The values are assigned by position, so their order must match the fields. Neighbours of the
    // same type, such as two bools, could be swapped without a compiler error.
    static Snapshot Of(const Manager& m) {
        return {m.MinimizeOnStartUp(),
                m.AutoRun(),
                m.AutoSaveMin(),
                m.ShowTipsAtStartup(),
                m.MinimizeByEsc(),
                m.NativeStyle(),
                m.LookAndFeel(),
                m.GridRowHeight(),
                m.CrossOutDone(),
                m.NoteAsPlainText(),
                m.RoundEA(),
                m.SmtpAuthType(),
                m.SmtpPort(),
                m.FtpSendNotify(),
                m.FtpProxyUsing(),
                m.FtpProxyPort(),
                m.FtpProxyType(),
                m.EMailSubjectTask(),
                m.EMailSubjectTaskList(),
                m.AttachCSV(),
                m.MessageFieldList().VisibleFlagsText()};
    }
    // Compares field by field in C++20 fashion. A failing EXPECT_TRUE on it says that two
    // snapshots differ, but not in which field.
    bool operator==(const Snapshot&) const = default;
};

// What a manager holds before LoadSettings. It differs from kDefaults in four values: AutoRun is
// false, AutoSaveMin is 3, and RoundEA and SmtpAuthType are 0.
const Snapshot kInitial = {false,
                           false,
                           3,
                           true,
                           false,
                           true,
                           2,
                           22,
                           true,
                           true,
                           0,
                           0,
                           25,
                           true,
                           false,
                           3128,
                           0,
                           "%TaskName%, %TaskDueDate%",
                           "Tasks info(%TaskCount%)",
                           true,
                           std::string(22, '1')};
// What LoadSettings gives for keys that the file does not have: AutoRun true, AutoSaveMin 2,
// RoundEA 1 and SmtpAuthType 1, the rest as in kInitial. The 22 ones are one visible flag for each
// message field.
const Snapshot kDefaults = {false,
                            true,
                            2,
                            true,
                            false,
                            true,
                            2,
                            22,
                            true,
                            true,
                            1,
                            1,
                            25,
                            true,
                            false,
                            3128,
                            0,
                            "%TaskName%, %TaskDueDate%",
                            "Tasks info(%TaskCount%)",
                            true,
                            std::string(22, '1')};

void ExpectNoText(const Manager& m) {
    // Taking the addresses works because the getters return references to strings and not
    // temporaries. Those strings belong to the manager, which lives through the loop.
    for (const std::string* text :
         {&m.SmtpHost(), &m.SmtpUser(), &m.SmtpPassword(), &m.SmtpSenderEMail(), &m.SmtpSenderName(), &m.FtpHost(),
          &m.FtpUser(), &m.FtpPassword(), &m.FtpOutdir(), &m.FtpHttpAddress(), &m.FtpProxyHost(), &m.FtpProxyUser(),
          &m.FtpProxyPassword(), &m.LastOpened()})
        EXPECT_EQ(*text, "");
    EXPECT_TRUE(m.FileHistory().empty());
}

TEST_F(PropManagerTest, BeforeLoadingTheInitialValuesHold) {
    const Manager manager = MakeManager();
    EXPECT_TRUE(Snapshot::Of(manager) == kInitial);
    ExpectNoText(manager);
}

TEST_F(PropManagerTest, UnusableSettingsFilesGiveTheDefaults) {
    // Each function puts one kind of unusable file in place. In the garbage case AutoSaveMin=9
    // stands in the section [Unknown], so the expected 2 also shows that a key counts only in its
    // own section.
    const std::vector<std::function<void()>> makers = {
        [] {},                      // missing
        [&] { WriteSettings(""); }, // empty
        [&] { WriteSettings("\x01\xFF garbage\n[[[\n=\n[Unknown]\nAutoSaveMin=9\n"); },
        [&] { std::filesystem::create_directory(m_settingsPath); }, // a folder in its place
    };
    for (const auto& make : makers) {
        // Clears what the case before left behind. remove_all handles a missing path, a file and a
        // folder alike.
        std::filesystem::remove_all(m_settingsPath);
        make();
        Manager manager = MakeManager();
        manager.LoadSettings();
        EXPECT_TRUE(Snapshot::Of(manager) == kDefaults);
        ExpectNoText(manager);
    }
}

TEST_F(PropManagerTest, AMissingAutoSaveMinGivesTwoMinutes) {
    // The section exists and its other keys are read, so the 2 comes from the missing key alone.
    // It is the default of loading, not the 3 from before loading. A GridRowHeight of 0 is a real
    // value and is not replaced by 22.
    WriteSettings("[Options]\nAutoRun=N\nGridRowHeight=0\n");
    Manager manager = MakeManager();
    manager.LoadSettings();
    EXPECT_EQ(manager.AutoSaveMin(), 2);
    EXPECT_FALSE(manager.AutoRun());
    EXPECT_EQ(manager.GridRowHeight(), 0);
}

TEST_F(PropManagerTest, UnparsableValuesReadAsZeroOrFalse) {
    // A key that is present but unreadable does not fall back to its default. AutoRun and
    // CrossOutDone would be true if they were missing, yet "yes" and an empty value read as false.
    // "25a" gives 0, not the leading 25.
    WriteSettings("[Options]\nAutoSaveMin=ten\nAutoRun=yes\nCrossOutDone=\n[Options_SMTP]\nPort=25a\n");
    Manager manager = MakeManager();
    manager.LoadSettings();
    EXPECT_EQ(manager.AutoSaveMin(), 0);
    EXPECT_FALSE(manager.AutoRun());
    EXPECT_FALSE(manager.CrossOutDone());
    EXPECT_EQ(manager.SmtpPort(), 0);
}

TEST_F(PropManagerTest, WithoutASettingsPathNothingIsReadOrWritten) {
    // With an empty path loading does not even apply the defaults, so AutoSaveMin stays 3 and does
    // not become 2.
    Manager manager(akSingleUser, "", m_dataFolder, m_keyPath);
    manager.LoadSettings();
    EXPECT_TRUE(Snapshot::Of(manager) == kInitial);
    manager.SetSmtpPassword("secret");
    EXPECT_NO_THROW(manager.SaveSettings());
    // Saving has nowhere to write, so it must not create a key for the password either.
    EXPECT_FALSE(std::filesystem::exists(m_keyPath));
}

// ---- Saving ----------------------------------------------------------------------------------

TEST_F(PropManagerTest, SavingWritesEveryKeyInTheDocumentedOrder) {
    Manager manager = MakeManager();
    // Loading without a file applies the defaults, and these are what is written: AutoSaveMin=2,
    // where an unloaded manager would hold 3.
    manager.LoadSettings();
    manager.SaveSettings();
    // The whole text is compared, so the order of sections and keys, their spelling and the Y/N
    // form of the flags are all fixed here. A new setting has to be added at its place in this
    // text.
    EXPECT_EQ(SettingsText(), "[Options]\n"
                              "MinimizeByEsc=N\n"
                              "MinimizeOnStartUp=N\n"
                              "AutoRun=Y\n"
                              "GridRowHeight=22\n"
                              "AutoSaveMin=2\n"
                              "ShowTipsAtStartup=Y\n"
                              "NativeStyle=Y\n"
                              "RoundEA=1\n"
                              "LookAndFeel=2\n"
                              "CrossOutDone=Y\n"
                              "NoteAsPlainText=Y\n"
                              "HomePage=\n"
                              "[Options_SMTP]\n"
                              "Host=\n"
                              "User=\n"
                              "Password=\n"
                              "SenderName=\n"
                              "SenderEMail=\n"
                              "Type=1\n"
                              "Port=25\n"
                              "[Options_FTP]\n"
                              "Host=\n"
                              "User=\n"
                              "Password=\n"
                              "Outdir=\n"
                              "HTTPAdress=\n"
                              "SendNotify=Y\n"
                              "[Options_FTPProxy]\n"
                              "Host=\n"
                              "User=\n"
                              "Password=\n"
                              "Port=3128\n"
                              "Type=0\n"
                              "Using=N\n"
                              "[DatabaseFile]\n"
                              "LastOpened=\n"
                              "FileHistory=\n"
                              "[TaskColumnListVisible]\n"
                              "TaskColumnListVisible=1111111111111111111111\n"
                              "[EMail]\n"
                              "EMailSubjectTask=%TaskName%, %TaskDueDate%\n"
                              "EMailSubjectTaskList=Tasks info(%TaskCount%)\n"
                              "AttachCSV=Y\n"
                              "[Options_Backup]\n"
                              "ExtraFolder=\n"
                              "ExtraCopies=14\n"
                              "[Options_CalDAV]\n"
                              "Using=N\n"
                              "Server=\n"
                              "User=\n"
                              "Password=\n"
                              "Calendar=\n"
                              "SyncMin=15\n");
}

TEST_F(PropManagerTest, SavedValuesLoadBack) {
    // The names contain a space, a comma and quotation marks, which a comma-separated history has
    // to quote to read back whole. Both files must exist, or loading would drop them.
    const std::string history1 = ExistingFile("Data/my tasks.tqdb");
    const std::string history2 = ExistingFile("Data/b,\"c\".tqdb");
    Manager saved = MakeManager();
    saved.SetMinimizeOnStartUp(true);
    saved.SetAutoRun(true);
    saved.SetAutoSaveMin(45);
    saved.SetShowTipsAtStartup(false);
    saved.SetMinimizeByEsc(true);
    saved.SetNativeStyle(false);
    saved.SetLookAndFeel(3);
    saved.SetGridRowHeight(0);
    saved.SetCrossOutDone(false);
    saved.SetNoteAsPlainText(false);
    saved.SetRoundEA(2);
    saved.SetSmtpHost("smtp.example.org");
    saved.SetSmtpUser("me");
    saved.SetSmtpPassword("smtp-secret");
    saved.SetSmtpSenderEMail("me@example.org");
    // The outer spaces must survive the round trip, so reading may not trim values.
    saved.SetSmtpSenderName("  Me, Myself  ");
    saved.SetSmtpAuthType(1);
    saved.SetSmtpPort(587);
    saved.SetFtpHost("ftp.example.org");
    saved.SetFtpUser("uploader");
    saved.SetFtpPassword("ftp-secret");
    saved.SetFtpOutdir("/www/todo");
    saved.SetFtpHttpAddress("http://example.org/todo");
    saved.SetFtpSendNotify(false);
    saved.SetFtpProxyUsing(true);
    saved.SetFtpProxyHost("proxy");
    saved.SetFtpProxyUser("proxy-user");
    saved.SetFtpProxyPassword("proxy-secret");
    saved.SetFtpProxyPort(8080);
    saved.SetFtpProxyType(6);
    // The last file set comes first in the history, so setting history2 and then history1 gives
    // the order history1, history2.
    saved.SetLastOpened(history2);
    saved.SetLastOpened(history1);
    // Gives four flags for 22 fields. The snapshots below compare the complete flag text, so the
    // fields not named here have to agree as well.
    saved.MessageFieldList().SetVisibleFlags("0110");
    saved.SetEMailSubjectTask("\"%TaskName%\"");
    saved.SetEMailSubjectTaskList("List");
    saved.SetAttachCSV(false);
    saved.SaveSettings();

    // A second manager starts from its initial values, so whatever matches below must have come
    // through the file.
    Manager loaded = MakeManager();
    loaded.LoadSettings();
    EXPECT_TRUE(Snapshot::Of(loaded) == Snapshot::Of(saved));
    const std::vector<std::string> expectedHistory = {history1, history2};
    EXPECT_EQ(loaded.FileHistory(), expectedHistory);
    EXPECT_EQ(loaded.LastOpened(), history1);
    // These texts are not part of Snapshot and need their own checks. The passwords also pass
    // through protection on saving and its reversal on loading, using the same key file.
    EXPECT_EQ(loaded.SmtpHost(), "smtp.example.org");
    EXPECT_EQ(loaded.SmtpUser(), "me");
    EXPECT_EQ(loaded.SmtpPassword(), "smtp-secret");
    EXPECT_EQ(loaded.SmtpSenderEMail(), "me@example.org");
    EXPECT_EQ(loaded.SmtpSenderName(), "  Me, Myself  ");
    EXPECT_EQ(loaded.FtpHost(), "ftp.example.org");
    EXPECT_EQ(loaded.FtpUser(), "uploader");
    EXPECT_EQ(loaded.FtpPassword(), "ftp-secret");
    EXPECT_EQ(loaded.FtpOutdir(), "/www/todo");
    EXPECT_EQ(loaded.FtpHttpAddress(), "http://example.org/todo");
    EXPECT_EQ(loaded.FtpProxyHost(), "proxy");
    EXPECT_EQ(loaded.FtpProxyUser(), "proxy-user");
    EXPECT_EQ(loaded.FtpProxyPassword(), "proxy-secret");
}

TEST_F(PropManagerTest, TheHomePageHasADefaultAndLoadsBack) {
    struct Case {
        const char* fileText;
        const char* expected;
    };
    const Case cases[] = {
        // No web page of the product's own yet: the Home page command shows the user guide instead.
        {"", ""},
        {"[Options]\nHomePage=\n", ""},
        // The stand-in address that older settings files kept is no web page either.
        {"[Options]\nHomePage=https://listora.example.org/\n", ""},
        {"[Options]\nHomePage=https://tasks.example.net/start\n", "https://tasks.example.net/start"},
    };
    for (const Case& c : cases) {
        WriteSettings(c.fileText);
        Manager manager = MakeManager();
        // Before loading the home page is empty in every case, so the value after loading can only
        // come from LoadSettings.
        EXPECT_EQ(manager.HomePage(), "");
        manager.LoadSettings();
        EXPECT_EQ(manager.HomePage(), c.expected) << c.fileText;
    }

    Manager saved = MakeManager();
    saved.SetHomePage("https://mirror.example.com/listora");
    saved.SaveSettings();
    Manager loaded = MakeManager();
    loaded.LoadSettings();
    EXPECT_EQ(loaded.HomePage(), "https://mirror.example.com/listora");
}

TEST_F(PropManagerTest, SavingKeepsForeignSectionsAndKeys) {
    // The file has a section and a key that the manager does not know, and they stand before the
    // one it does know.
    WriteSettings("[Version]\nValue=29\n[Options]\nUnknownOption=7\nAutoSaveMin=9\n");
    Manager manager = MakeManager();
    manager.LoadSettings();
    manager.SetAutoSaveMin(10);
    manager.SaveSettings();
    const std::string text = SettingsText();
    // rfind from position 0 equals 0 exactly when the text starts with this prefix. AutoSaveMin is
    // changed where it stood, the unknown lines stay, and keys the file lacked follow after it,
    // MinimizeByEsc first.
    EXPECT_EQ(text.rfind("[Version]\nValue=29\n[Options]\nUnknownOption=7\nAutoSaveMin=10\nMinimizeByEsc=N\n", 0), 0u)
        << text;
}

TEST_F(PropManagerTest, SettingAPropertyNeverWritesTheFile) {
    Manager manager = MakeManager();
    // Covers a number, a password and a database file, since the last two involve more than
    // storing a value. None of them may create the settings file before SaveSettings.
    manager.SetAutoSaveMin(30);
    manager.SetSmtpPassword("secret");
    manager.SetLastOpened(ExistingFile("Data/a.tqdb"));
    EXPECT_FALSE(std::filesystem::exists(m_settingsPath));
}

TEST_F(PropManagerTest, AFailedSaveLeavesTheOldFile) {
    WriteSettings("[Options]\nAutoSaveMin=9\n");
    // "plain" is a regular file, so no key file can be created below it. This makes the failure
    // independent of the user's access rights.
    Manager manager(akSingleUser, m_settingsPath, m_dataFolder, m_dir.WriteFile("plain", "x") + "/secret.key");
    manager.LoadSettings();
    // A password makes saving depend on the key; without one this save would have nothing to
    // protect.
    manager.SetSmtpPassword("needs a key that cannot be made");
    EXPECT_THROW(manager.SaveSettings(), std::runtime_error);
    // The text is the same to the last character, so the failure must come before the old file is
    // touched.
    EXPECT_EQ(SettingsText(), "[Options]\nAutoSaveMin=9\n");

    // The same trick for the settings path itself: its parent is a file. No password is set here,
    // so the write is what fails. The test accepts any standard exception, as its exact type is
    // not fixed.
    Manager unwritable(akSingleUser, m_dir.File("plain") + "/listora.dsk", m_dataFolder, m_keyPath);
    EXPECT_THROW(unwritable.SaveSettings(), std::exception);
}

TEST_F(PropManagerTest, LineBreaksCannotBreakTheFile) {
    Manager manager = MakeManager();
    // Settings are stored one per line, so a line break inside a value would start a new line in
    // the file. In plain texts the break is removed and the rest is joined.
    manager.SetSmtpHost("smtp\r\n.example.org");
    manager.SetEMailSubjectTask("Injected\nBcc: x");
    manager.SetLastOpened(ExistingFile("Data/a.tqdb"));
    // This file exists, so its absence after loading is due to the line break in its name and not
    // to the check for deleted files.
    manager.SetLastOpened(ExistingFile("Data/new\nline.tqdb"));
    manager.SaveSettings();
    Manager loaded = MakeManager();
    loaded.LoadSettings();
    EXPECT_EQ(loaded.SmtpHost(), "smtp.example.org");
    EXPECT_EQ(loaded.EMailSubjectTask(), "InjectedBcc: x");
    // A path is dropped instead of being joined, since without its line break it would name a
    // different file. The other history entry is not affected.
    EXPECT_EQ(loaded.LastOpened(), "");
    EXPECT_EQ(loaded.FileHistory(), std::vector<std::string>{m_dir.File("Data/a.tqdb")});
}

// ---- Passwords -------------------------------------------------------------------------------

TEST_F(PropManagerTest, PasswordsAreStoredProtected) {
    Manager manager = MakeManager();
    manager.SetSmtpPassword("smtp-pass-123");
    manager.SetFtpPassword("ftp-pass-456");
    manager.SetFtpProxyPassword("proxy-pass-789");
    manager.SaveSettings();
    const std::string text = SettingsText();
    // The last word, "pass", also catches a password that was stored only in part. The search is
    // case-sensitive, so the key name Password does not match it.
    for (const char* secret : {"smtp-pass-123", "ftp-pass-456", "proxy-pass-789", "pass"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    const std::string prefix(SecretBox::kProtectedPrefix);
    // All three sections use the key name Password, so the search starts at each section's header.
    // The ASSERT ends the test if the header is missing, before npos could be used as a start
    // position.
    for (const char* section : {"[Options_SMTP]", "[Options_FTP]", "[Options_FTPProxy]"}) {
        const auto start = text.find(std::string(section) + "\n");
        ASSERT_NE(start, std::string::npos);
        EXPECT_NE(text.find("Password=" + prefix, start), std::string::npos) << section;
    }
}

TEST_F(PropManagerTest, PlainPasswordsFromOlderFilesAreReadAndSavedProtected) {
    // These values lack the protected prefix, so they are taken as they are. One of them contains
    // a space.
    WriteSettings("[Options_SMTP]\nPassword=old-plain\n[Options_FTP]\nPassword=ftp plain\n"
                  "[Options_FTPProxy]\nPassword=proxy\n");
    Manager manager = MakeManager();
    manager.LoadSettings();
    EXPECT_EQ(manager.SmtpPassword(), "old-plain");
    EXPECT_EQ(manager.FtpPassword(), "ftp plain");
    EXPECT_EQ(manager.FtpProxyPassword(), "proxy");
    // Saving alone converts the file: the passwords were not set again, only loaded.
    manager.SaveSettings();
    const std::string text = SettingsText();
    EXPECT_EQ(text.find("old-plain"), std::string::npos);
    EXPECT_EQ(text.find("ftp plain"), std::string::npos);
    // The key is part of the search text, so it looks for the stored value and not for the word
    // elsewhere in the file.
    EXPECT_EQ(text.find("Password=proxy"), std::string::npos);

    // Reading the converted file shows that protection kept the passwords and did not merely
    // remove them.
    Manager reloaded = MakeManager();
    reloaded.LoadSettings();
    EXPECT_EQ(reloaded.SmtpPassword(), "old-plain");
    EXPECT_EQ(reloaded.FtpPassword(), "ftp plain");
    EXPECT_EQ(reloaded.FtpProxyPassword(), "proxy");
}

TEST_F(PropManagerTest, PasswordsUnderAnotherKeyReadAsEmpty) {
    Manager manager = MakeManager();
    manager.SetSmtpPassword("smtp-secret");
    manager.SetSmtpUser("me");
    manager.SaveSettings();
    // Reads the same settings file but has its own key path, like another user who was given a
    // copy of the file.
    Manager otherUser(akSingleUser, m_settingsPath, m_dataFolder, m_dir.File("other/secret.key"));
    // Protecting any text creates the key file at this path. The manager then has a working key
    // that differs from the one used for saving, which is another case than having no key at all.
    SecretBox(m_dir.File("other/secret.key")).Protect("makes the other key");
    otherUser.LoadSettings();
    // The password becomes empty instead of showing the protected text, and loading goes on, so
    // the user name is still read.
    EXPECT_EQ(otherUser.SmtpPassword(), "");
    EXPECT_EQ(otherUser.SmtpUser(), "me");
}

// ---- Change events ---------------------------------------------------------------------------

enum class Event { General, View, Smtp, Ftp, DatabaseFile, None };

// One setter call and the event it has to raise. Event::None stands for a setting that changes
// without telling anyone.
struct EventCase {
    const char* property;
    std::function<void(Manager&)> change;
    Event event;
};

// Each value must differ from what loading without a file gives, or the setter would see no change
// and raise nothing. That is why AutoRun is set to false and SmtpAuthType to 0, where their
// defaults are true and 1.
std::vector<EventCase> EventCases() {
    return {
        {"MinimizeOnStartUp", [](Manager& m) { m.SetMinimizeOnStartUp(true); }, Event::General},
        {"AutoRun", [](Manager& m) { m.SetAutoRun(false); }, Event::General},
        {"AutoSaveMin", [](Manager& m) { m.SetAutoSaveMin(10); }, Event::General},
        {"MinimizeByEsc", [](Manager& m) { m.SetMinimizeByEsc(true); }, Event::General},
        {"NativeStyle", [](Manager& m) { m.SetNativeStyle(false); }, Event::General},
        {"LookAndFeel", [](Manager& m) { m.SetLookAndFeel(0); }, Event::General},
        {"ShowTipsAtStartup", [](Manager& m) { m.SetShowTipsAtStartup(false); }, Event::None},
        {"GridRowHeight", [](Manager& m) { m.SetGridRowHeight(30); }, Event::View},
        {"CrossOutDone", [](Manager& m) { m.SetCrossOutDone(false); }, Event::View},
        {"NoteAsPlainText", [](Manager& m) { m.SetNoteAsPlainText(false); }, Event::View},
        {"RoundEA", [](Manager& m) { m.SetRoundEA(2); }, Event::View},
        {"SmtpHost", [](Manager& m) { m.SetSmtpHost("h"); }, Event::Smtp},
        {"SmtpUser", [](Manager& m) { m.SetSmtpUser("u"); }, Event::Smtp},
        {"SmtpPassword", [](Manager& m) { m.SetSmtpPassword("p"); }, Event::Smtp},
        {"SmtpSenderEMail", [](Manager& m) { m.SetSmtpSenderEMail("e"); }, Event::Smtp},
        {"SmtpSenderName", [](Manager& m) { m.SetSmtpSenderName("n"); }, Event::Smtp},
        {"SmtpAuthType", [](Manager& m) { m.SetSmtpAuthType(0); }, Event::Smtp},
        {"SmtpPort", [](Manager& m) { m.SetSmtpPort(587); }, Event::Smtp},
        {"FtpHost", [](Manager& m) { m.SetFtpHost("h"); }, Event::Ftp},
        {"FtpUser", [](Manager& m) { m.SetFtpUser("u"); }, Event::Ftp},
        {"FtpPassword", [](Manager& m) { m.SetFtpPassword("p"); }, Event::Ftp},
        {"FtpOutdir", [](Manager& m) { m.SetFtpOutdir("/o"); }, Event::Ftp},
        {"FtpHttpAddress", [](Manager& m) { m.SetFtpHttpAddress("http://x"); }, Event::Ftp},
        {"FtpSendNotify", [](Manager& m) { m.SetFtpSendNotify(false); }, Event::Ftp},
        {"FtpProxyUsing", [](Manager& m) { m.SetFtpProxyUsing(true); }, Event::Ftp},
        {"FtpProxyHost", [](Manager& m) { m.SetFtpProxyHost("h"); }, Event::Ftp},
        {"FtpProxyUser", [](Manager& m) { m.SetFtpProxyUser("u"); }, Event::Ftp},
        {"FtpProxyPassword", [](Manager& m) { m.SetFtpProxyPassword("p"); }, Event::Ftp},
        {"FtpProxyPort", [](Manager& m) { m.SetFtpProxyPort(1080); }, Event::Ftp},
        {"FtpProxyType", [](Manager& m) { m.SetFtpProxyType(4); }, Event::Ftp},
        {"LastOpened", [](Manager& m) { m.SetLastOpened("/data/x.tqdb"); }, Event::DatabaseFile},
        {"EMailSubjectTask", [](Manager& m) { m.SetEMailSubjectTask("s"); }, Event::None},
        {"EMailSubjectTaskList", [](Manager& m) { m.SetEMailSubjectTaskList("s"); }, Event::None},
        {"AttachCSV", [](Manager& m) { m.SetAttachCSV(false); }, Event::None},
        {"BackupExtraFolder", [](Manager& m) { m.SetBackupExtraFolder("/b"); }, Event::None},
        {"BackupExtraCopies", [](Manager& m) { m.SetBackupExtraCopies(3); }, Event::None},
        {"CalDavUsing", [](Manager& m) { m.SetCalDavUsing(true); }, Event::None},
        {"CalDavServer", [](Manager& m) { m.SetCalDavServer("https://s"); }, Event::None},
        {"CalDavUser", [](Manager& m) { m.SetCalDavUser("u"); }, Event::None},
        {"CalDavPassword", [](Manager& m) { m.SetCalDavPassword("p"); }, Event::None},
        {"CalDavCalendar", [](Manager& m) { m.SetCalDavCalendar("https://s/c"); }, Event::None},
        {"CalDavSyncMin", [](Manager& m) { m.SetCalDavSyncMin(5); }, Event::None},
    };
}

// Counts how often each event was raised and checks that it passes the manager.
struct EventCounter {
    // Indexed by Event from General (0) to DatabaseFile (4). None would be 5, one past the end, so
    // it must not be used as an index.
    int counts[5] = {};

    // The handlers keep pointers to this counter and to the manager, so both must stay alive and
    // in place while settings are changed. Handlers set earlier for these five events are
    // replaced.
    void Attach(Manager& manager) {
        // A lambda that makes lambdas: the outer one fixes the event, and the inner one is the
        // handler that compares the sender's address and counts.
        auto counter = [this, &manager](Event event) {
            return [this, &manager, event](Manager& sender) {
                EXPECT_EQ(&sender, &manager);
                ++counts[static_cast<int>(event)];
            };
        };
        manager.SetOnGeneralChanged(counter(Event::General));
        manager.SetOnViewChanged(counter(Event::View));
        manager.SetOnSmtpChanged(counter(Event::Smtp));
        manager.SetOnFtpChanged(counter(Event::Ftp));
        manager.SetOnDatabaseFileChanged(counter(Event::DatabaseFile));
    }
    int Total() const { return counts[0] + counts[1] + counts[2] + counts[3] + counts[4]; }
};

TEST_F(PropManagerTest, AChangeRaisesItsEventOnceAndTheSameValueNone) {
    // Every case gets its own manager, and nothing is saved, so each starts from the same defaults
    // whatever the case before it changed.
    for (const EventCase& c : EventCases()) {
        Manager manager = MakeManager();
        manager.LoadSettings();
        EventCounter counter;
        // Attached after loading, because loading can raise the database event itself and would
        // spoil the count.
        counter.Attach(manager);
        c.change(manager);
        if (c.event == Event::None) {
            EXPECT_EQ(counter.Total(), 0) << c.property;
        } else {
            EXPECT_EQ(counter.counts[static_cast<int>(c.event)], 1) << c.property;
            // The total shows that no other event was raised along with the expected one.
            EXPECT_EQ(counter.Total(), 1) << c.property;
        }
        // Repeats the same call, so the value is now equal to the one held. The total stays at 1,
        // or at 0 for settings without an event.
        c.change(manager);
        EXPECT_EQ(counter.Total(), c.event == Event::None ? 0 : 1) << c.property << " set again";
    }
}

TEST_F(PropManagerTest, SettingTheLoadedValueRaisesNothing) {
    Manager manager = MakeManager();
    manager.LoadSettings();
    EventCounter counter;
    counter.Attach(manager);
    // These are the values that loading without a file gives, among them the four that differ from
    // the initial ones. The comparison must therefore be with the loaded value and not with the
    // one from before loading.
    manager.SetSmtpPort(25);
    manager.SetAutoSaveMin(2);
    manager.SetAutoRun(true);
    manager.SetRoundEA(1);
    manager.SetSmtpAuthType(1);
    manager.SetFtpProxyPort(3128);
    manager.SetLookAndFeel(2);
    manager.SetSmtpHost("");
    // An empty path equals the current one here, since there is no demo database that loading
    // could have made current.
    manager.SetLastOpened("");
    EXPECT_EQ(counter.Total(), 0);
}

TEST_F(PropManagerTest, AHandlerMayReplaceItselfWhileRunning) {
    Manager manager = MakeManager();
    int calls = 0;
    // Replacing the handler from inside its own call would destroy the function that is still
    // running, unless the manager keeps it alive for the length of the call.
    manager.SetOnSmtpChanged([&](Manager& m) {
        ++calls;
        m.SetOnSmtpChanged(nullptr);
    });
    // Both ports differ from the initial 25 and from each other, so each is a real change. One
    // call in total means that the second change found no handler.
    manager.SetSmtpPort(1);
    manager.SetSmtpPort(2);
    EXPECT_EQ(calls, 1);
}

// ---- Database file history -------------------------------------------------------------------

TEST_F(PropManagerTest, ReopeningAFileMovesItToTheFront) {
    Manager manager = MakeManager();
    // The files are opened from e to a, so the history reads a, b, c, d, e and d stands at index
    // 3. The files do not exist, which matters only when a history is loaded.
    for (const char* path : {"/d/e.tqdb", "/d/d.tqdb", "/d/c.tqdb", "/d/b.tqdb", "/d/a.tqdb"})
        manager.SetLastOpened(path);
    ASSERT_EQ(manager.FileHistory()[3], "/d/d.tqdb");
    EventCounter counter;
    counter.Attach(manager);
    manager.SetLastOpened("/d/d.tqdb");
    // d moves to the front and the others keep their order. It is not listed twice, so there are
    // still five entries.
    const std::vector<std::string> expected = {"/d/d.tqdb", "/d/a.tqdb", "/d/b.tqdb", "/d/c.tqdb", "/d/e.tqdb"};
    EXPECT_EQ(manager.FileHistory(), expected);
    EXPECT_EQ(manager.LastOpened(), "/d/d.tqdb");
    EXPECT_EQ(counter.counts[static_cast<int>(Event::DatabaseFile)], 1);
    manager.SetLastOpened("/D/D.TQDB"); // the comparison is exact
    EXPECT_EQ(manager.FileHistory().size(), 6u);
}

TEST_F(PropManagerTest, TheHistoryKeepsTheTenMostRecentFiles) {
    Manager manager = MakeManager();
    // Eleven files for ten places: the first one opened, 1.tqdb, falls out and 2.tqdb becomes the
    // oldest.
    for (int i = 1; i <= 11; ++i)
        manager.SetLastOpened("/d/" + std::to_string(i) + ".tqdb");
    ASSERT_EQ(manager.FileHistory().size(), 10u);
    EXPECT_EQ(manager.FileHistory().front(), "/d/11.tqdb");
    EXPECT_EQ(manager.FileHistory().back(), "/d/2.tqdb");
}

TEST_F(PropManagerTest, AnEmptyPathDoesNotEnterTheHistory) {
    Manager manager = MakeManager();
    manager.SetLastOpened("/d/a.tqdb");
    // Clears the current file, as when a database is closed, but leaves the history as it was.
    manager.SetLastOpened("");
    EXPECT_EQ(manager.LastOpened(), "");
    EXPECT_EQ(manager.FileHistory(), std::vector<std::string>{"/d/a.tqdb"});
}

TEST_F(PropManagerTest, LoadingDropsHistoryEntriesOfDeletedFiles) {
    const std::string kept1 = ExistingFile("Data/kept 1.tqdb");
    const std::string kept2 = ExistingFile("Data/kept2.tqdb");
    // Four entries: one in quotation marks because of its space, one that does not exist, one
    // plain, and the data folder. The folder exists but is not a file, so it is dropped as well.
    WriteSettings("[DatabaseFile]\nLastOpened=" + kept2 + "\nFileHistory=\"" + kept1 + "\"," + m_dir.File("gone.tqdb") +
                  "," + kept2 + "," + m_dataFolder + "\n");
    Manager manager = MakeManager();
    manager.LoadSettings();
    // The entries left keep the order of the file. LastOpened names kept2, yet it is not moved to
    // the front, because it is already in the list.
    const std::vector<std::string> expected = {kept1, kept2};
    EXPECT_EQ(manager.FileHistory(), expected);
    EXPECT_EQ(manager.LastOpened(), kept2);
}

TEST_F(PropManagerTest, AHistoryOfDeletedFilesLoadsAsLastOpened) {
    // None of the three files exists. LastOpened is kept all the same, and when no history entry
    // is left it becomes the only one.
    WriteSettings("[DatabaseFile]\nLastOpened=/gone/current.tqdb\nFileHistory=/gone/a.tqdb,/gone/b.tqdb\n");
    Manager manager = MakeManager();
    manager.LoadSettings();
    EXPECT_EQ(manager.LastOpened(), "/gone/current.tqdb");
    EXPECT_EQ(manager.FileHistory(), std::vector<std::string>{"/gone/current.tqdb"});

    // Without LastOpened there is nothing to fall back on, and no demo database exists in the data
    // folder, so the history stays empty.
    WriteSettings("[DatabaseFile]\nFileHistory=/gone/a.tqdb\n");
    Manager withoutLast = MakeManager();
    withoutLast.LoadSettings();
    EXPECT_TRUE(withoutLast.FileHistory().empty());
}

TEST_F(PropManagerTest, ALongHistoryInTheFileIsCutToTen) {
    std::vector<std::string> paths;
    std::string history;
    // All twelve files exist, so the cut is due to the limit and not to missing files. The comma
    // goes before every path but the first.
    for (int i = 0; i < 12; ++i) {
        paths.push_back(ExistingFile("Data/" + std::to_string(i) + ".tqdb"));
        history += (i ? "," : "") + paths.back();
    }
    WriteSettings("[DatabaseFile]\nFileHistory=" + history + "\n");
    Manager manager = MakeManager();
    manager.LoadSettings();
    // The front of the list holds the most recent files, so paths 0 to 9 stay and 10 and 11 go.
    EXPECT_EQ(manager.FileHistory(), std::vector<std::string>(paths.begin(), paths.begin() + 10));
}

// In the third case the demo file exists but a database is already set, and the demo must not take
// its place.
TEST_F(PropManagerTest, TheDemoDatabaseBecomesCurrentWhenNoneIsSet) {
    const std::string demo = (std::filesystem::path(m_dataFolder) / "demo.tqdb").string();
    struct Case {
        const char* name;
        bool demoExists;
        std::string lastOpened;
        std::string expected;
    };
    const std::string other = ExistingFile("Data/other.tqdb");
    const Case cases[] = {
        {"demo present", true, "", demo},
        {"demo absent", false, "", ""},
        {"database set", true, other, other},
    };
    for (const Case& c : cases) {
        // The first case leaves the demo file behind, which would turn the second into the same
        // case. Removing a file that is not there is no error.
        std::filesystem::remove(demo);
        if (c.demoExists)
            ExistingFile("Data/demo.tqdb");
        WriteSettings("[DatabaseFile]\nLastOpened=" + c.lastOpened + "\n");
        Manager manager = MakeManager();
        int changes = 0;
        // The handler is set before loading, since loading itself has to raise the event: once
        // when a database becomes current, not at all when there is none.
        manager.SetOnDatabaseFileChanged([&](Manager&) { ++changes; });
        manager.LoadSettings();
        EXPECT_EQ(manager.LastOpened(), c.expected) << c.name;
        if (!c.expected.empty()) {
            // An ASSERT, because front() on an empty vector is undefined behaviour; the test must
            // stop before reaching it.
            ASSERT_FALSE(manager.FileHistory().empty()) << c.name;
            EXPECT_EQ(manager.FileHistory().front(), c.expected) << c.name;
        }
        EXPECT_EQ(changes, c.expected.empty() ? 0 : 1) << c.name;
    }
}

// ---- Message fields --------------------------------------------------------------------------

TEST_F(PropManagerTest, TheVisibleFieldFlagsAreLoaded) {
    // Three flags for 22 fields: they apply from the first field on, and the other 19 stay
    // visible. Item counts from 0, so Item(1) is the second field, the one with the 0.
    WriteSettings("[TaskColumnListVisible]\nTaskColumnListVisible=101\n");
    Manager manager = MakeManager();
    manager.LoadSettings();
    EXPECT_FALSE(manager.MessageFieldList().Item(1)->Visible());
    EXPECT_EQ(manager.MessageFieldList().VisibleFlagsText(), "1011111111111111111111");

    // Thirty flags are eight too many. The surplus is ignored and does not add fields, so the
    // count stays at 22.
    WriteSettings("[TaskColumnListVisible]\nTaskColumnListVisible=" + std::string(30, '0') + "\n");
    Manager tooLong = MakeManager();
    tooLong.LoadSettings();
    EXPECT_EQ(tooLong.MessageFieldList().VisibleFlagsText(), std::string(22, '0'));
    EXPECT_EQ(tooLong.MessageFieldList().Count(), 22);
}

} // namespace
