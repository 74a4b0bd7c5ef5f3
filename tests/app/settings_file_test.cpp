/*
 * Checks that the application's settings survive the trip between the settings file and the
 * property manager. One sample text sets every key, and one list pairs each getter with the value
 * expected from that text, so the same list serves after a plain load and after a save and reload.
 * Other tests start from setters instead of a file, or from a file with keys left out. Each test
 * works in its own temporary folder, and values are checked through a newly made manager, so that
 * they must have come from the file.
 */
#include "app/application_prop_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/secret_box.h"
#include "support/temp_dir.h"

namespace {

using listora::SecretBox;
using listora::test::TempDir;
using Manager = TTMApplicationPropManager;

// A settings file holding every key with a value other than its default; "<data>" stands for
// the test's data folder. The passwords are plain, as an older version kept them.
constexpr const char* kEveryKey = "[Options]\n"
                                  "MinimizeByEsc=Y\n"
                                  "MinimizeOnStartUp=Y\n"
                                  "AutoRun=N\n"
                                  "GridRowHeight=0\n"
                                  "AutoSaveMin=45\n"
                                  "ShowTipsAtStartup=N\n"
                                  "NativeStyle=N\n"
                                  "RoundEA=2\n"
                                  "LookAndFeel=3\n"
                                  "CrossOutDone=N\n"
                                  "NoteAsPlainText=N\n"
                                  "HomePage=https://tasks.example.net/start\n"
                                  "[Options_SMTP]\n"
                                  "Host=smtp.example.org\n"
                                  "User=mailer\n"
                                  "Password=smtp secret\n"
                                  "SenderName=\"  Me, Myself  \"\n"
                                  "SenderEMail=me@example.org\n"
                                  "Type=0\n"
                                  "Port=587\n"
                                  "[Options_FTP]\n"
                                  "Host=ftp.example.org:2121\n"
                                  "User=uploader\n"
                                  "Password=ftp secret\n"
                                  "Outdir=/www/todo\n"
                                  "HTTPAdress=http://example.org/todo\n"
                                  "SendNotify=N\n"
                                  "[Options_FTPProxy]\n"
                                  "Host=proxy.example.org\n"
                                  "User=proxy-user\n"
                                  "Password=proxy secret\n"
                                  "Port=8080\n"
                                  "Type=6\n"
                                  "Using=Y\n"
                                  "[DatabaseFile]\n"
                                  "LastOpened=<data>/b.tqdb\n"
                                  "FileHistory=<data>/b.tqdb,\"<data>/my tasks.tqdb\"\n"
                                  "[TaskColumnListVisible]\n"
                                  "TaskColumnListVisible=1011111111111111111110\n"
                                  "[EMail]\n"
                                  "EMailSubjectTask=\"%TaskName%\" due\n"
                                  "EMailSubjectTaskList=List of %TaskCount%\n"
                                  "AttachCSV=N\n"
                                  "[Options_Backup]\n"
                                  "ExtraFolder=/media/usb/listora backups\n"
                                  "ExtraCopies=5\n"
                                  "[Options_CalDAV]\n"
                                  "Using=Y\n"
                                  "Server=https://dav.example.org/\n"
                                  "User=calendar-user\n"
                                  "Password=caldav secret\n"
                                  "Calendar=https://dav.example.org/calendars/me/tasks/\n"
                                  "SyncMin=30\n";

// One getter call and the text it must give. Every value is turned into a string so that flags,
// numbers, paths and lists can share one list and one comparison.
struct Expected {
    const char* name;
    std::function<std::string(const Manager&)> value;
    std::string expected;
};

// Uses the same letters as the file, so an expected flag reads like its line in kEveryKey.
std::string YesNo(bool value) {
    return value ? "Y" : "N";
}

// Must be kept in step with kEveryKey: a key added there is checked only if it gets a row here.
// The data folder is a parameter because LastOpened and FileHistory hold paths inside it. Expected
// texts are the decoded values: the quotes around the sender name are gone and its outer spaces
// kept, while the quotes in the task subject belong to the value and stay.
std::vector<Expected> EveryKeyValues(const std::string& data) {
    using M = const Manager&;
    return {
        {"MinimizeByEsc", [](M m) { return YesNo(m.MinimizeByEsc()); }, "Y"},
        {"MinimizeOnStartUp", [](M m) { return YesNo(m.MinimizeOnStartUp()); }, "Y"},
        {"AutoRun", [](M m) { return YesNo(m.AutoRun()); }, "N"},
        {"GridRowHeight", [](M m) { return std::to_string(m.GridRowHeight()); }, "0"},
        {"AutoSaveMin", [](M m) { return std::to_string(m.AutoSaveMin()); }, "45"},
        {"ShowTipsAtStartup", [](M m) { return YesNo(m.ShowTipsAtStartup()); }, "N"},
        {"NativeStyle", [](M m) { return YesNo(m.NativeStyle()); }, "N"},
        {"RoundEA", [](M m) { return std::to_string(m.RoundEA()); }, "2"},
        {"LookAndFeel", [](M m) { return std::to_string(m.LookAndFeel()); }, "3"},
        {"CrossOutDone", [](M m) { return YesNo(m.CrossOutDone()); }, "N"},
        {"NoteAsPlainText", [](M m) { return YesNo(m.NoteAsPlainText()); }, "N"},
        {"HomePage", [](M m) { return m.HomePage(); }, "https://tasks.example.net/start"},
        {"SmtpHost", [](M m) { return m.SmtpHost(); }, "smtp.example.org"},
        {"SmtpUser", [](M m) { return m.SmtpUser(); }, "mailer"},
        {"SmtpPassword", [](M m) { return m.SmtpPassword(); }, "smtp secret"},
        {"SmtpSenderName", [](M m) { return m.SmtpSenderName(); }, "  Me, Myself  "},
        {"SmtpSenderEMail", [](M m) { return m.SmtpSenderEMail(); }, "me@example.org"},
        {"SmtpAuthType", [](M m) { return std::to_string(m.SmtpAuthType()); }, "0"},
        {"SmtpPort", [](M m) { return std::to_string(m.SmtpPort()); }, "587"},
        {"FtpHost", [](M m) { return m.FtpHost(); }, "ftp.example.org:2121"},
        {"FtpUser", [](M m) { return m.FtpUser(); }, "uploader"},
        {"FtpPassword", [](M m) { return m.FtpPassword(); }, "ftp secret"},
        {"FtpOutdir", [](M m) { return m.FtpOutdir(); }, "/www/todo"},
        {"FtpHttpAddress", [](M m) { return m.FtpHttpAddress(); }, "http://example.org/todo"},
        {"FtpSendNotify", [](M m) { return YesNo(m.FtpSendNotify()); }, "N"},
        {"FtpProxyHost", [](M m) { return m.FtpProxyHost(); }, "proxy.example.org"},
        {"FtpProxyUser", [](M m) { return m.FtpProxyUser(); }, "proxy-user"},
        {"FtpProxyPassword", [](M m) { return m.FtpProxyPassword(); }, "proxy secret"},
        {"FtpProxyPort", [](M m) { return std::to_string(m.FtpProxyPort()); }, "8080"},
        {"FtpProxyType", [](M m) { return std::to_string(m.FtpProxyType()); }, "6"},
        {"FtpProxyUsing", [](M m) { return YesNo(m.FtpProxyUsing()); }, "Y"},
        {"LastOpened", [](M m) { return m.LastOpened(); }, data + "/b.tqdb"},
        {"FileHistory",
         [](M m) {
             // Each path is followed by a bar, the last one too, so the number of entries shows as
             // well as their order. Two paths a and b give "a|b|", and an empty list gives an
             // empty string.
             std::string joined;
             for (const std::string& path : m.FileHistory())
                 joined += path + "|";
             return joined;
         },
         data + "/b.tqdb|" + data + "/my tasks.tqdb|"},
        {"TaskColumnListVisible", [](M m) { return m.MessageFieldList().VisibleFlagsText(); },
         "1011111111111111111110"},
        {"EMailSubjectTask", [](M m) { return m.EMailSubjectTask(); }, "\"%TaskName%\" due"},
        {"EMailSubjectTaskList", [](M m) { return m.EMailSubjectTaskList(); }, "List of %TaskCount%"},
        {"AttachCSV", [](M m) { return YesNo(m.AttachCSV()); }, "N"},
        {"BackupExtraFolder", [](M m) { return m.BackupExtraFolder(); }, "/media/usb/listora backups"},
        {"BackupExtraCopies", [](M m) { return std::to_string(m.BackupExtraCopies()); }, "5"},
        {"CalDavUsing", [](M m) { return YesNo(m.CalDavUsing()); }, "Y"},
        {"CalDavServer", [](M m) { return m.CalDavServer(); }, "https://dav.example.org/"},
        {"CalDavUser", [](M m) { return m.CalDavUser(); }, "calendar-user"},
        {"CalDavPassword", [](M m) { return m.CalDavPassword(); }, "caldav secret"},
        {"CalDavCalendar", [](M m) { return m.CalDavCalendar(); }, "https://dav.example.org/calendars/me/tasks/"},
        {"CalDavSyncMin", [](M m) { return std::to_string(m.CalDavSyncMin()); }, "30"},
    };
}

// Splits at line feeds. A final line feed adds no empty line, so "a\nb\n" gives two lines, and
// empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Works on its own copy of the text, so the shared constant keeps its marks for the next test.
std::string WithData(std::string text, const std::string& data) {
    const std::string mark = "<data>";
    // The search goes on behind the inserted path, so a folder name that itself contained the mark
    // could not cause an endless loop. With the folder "/tmp/d", a mark at position 0 is replaced
    // and the next search starts at 6.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + data.size()))
        text.replace(at, mark.size(), data);
    return text;
}

class SettingsFileTest : public ::testing::Test {
protected:
    // Must stay the first member: the paths below are initialised from it in order of declaration,
    // and it is destroyed after them.
    TempDir m_dir;
    std::string m_settingsPath = m_dir.File("Dsk/listora.dsk");
    std::string m_data = m_dir.File("Data");
    // Kept inside the temporary folder so that tests neither use nor change the key of the person
    // running them. Its parent folder is not created by the fixture, unlike Dsk and Data.
    std::string m_keyPath = m_dir.File("config/listora/secret.key");

    // Creates both database files that kEveryKey lists in its history, so the paths in the sample
    // point to existing files. The settings file itself is left to each test, since some begin
    // without one.
    SettingsFileTest() {
        std::filesystem::create_directories(m_dir.File("Dsk"));
        std::filesystem::create_directories(m_data);
        m_dir.WriteFile("Data/b.tqdb", "db");
        m_dir.WriteFile("Data/my tasks.tqdb", "db");
    }

    // Builds a new manager on each call, so nothing set in an earlier one can hide a value that
    // was not saved. The caller owns the result; used as a temporary, it lives to the end of the
    // full statement.
    std::unique_ptr<Manager> Loaded() const {
        auto manager = std::make_unique<Manager>(akSingleUser, m_settingsPath, m_data, m_keyPath);
        manager->LoadSettings();
        return manager;
    }
    // Uses EXPECT, so one run reports every wrong key and not just the first. The text in when
    // tells apart the two checks of a test that loads twice.
    void ExpectEveryKeyValue(const Manager& manager, const char* when) const {
        for (const Expected& e : EveryKeyValues(m_data))
            EXPECT_EQ(e.value(manager), e.expected) << e.name << " " << when;
    }
};

TEST_F(SettingsFileTest, EveryKeyOfAnExistingFileIsRead) {
    m_dir.WriteFile("Dsk/listora.dsk", WithData(kEveryKey, m_data));
    // The passwords in this text are plain, so this also shows that unprotected ones are accepted
    // on reading.
    ExpectEveryKeyValue(*Loaded(), "after loading");
}

TEST_F(SettingsFileTest, AnExistingFileIsWrittenBackWithTheSameKeysAndValueForms) {
    const std::string original = WithData(kEveryKey, m_data);
    m_dir.WriteFile("Dsk/listora.dsk", original);
    // The temporary manager is gone when this statement ends, before the file is read back below.
    Loaded()->SaveSettings();

    const std::vector<std::string> before = Lines(original);
    const std::vector<std::string> after = Lines(TempDir::ReadFile(m_settingsPath));
    // Has to stop the test on a mismatch, because the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(after.size(), before.size());
    // Password lines are the one permitted difference: they were plain in the sample and must come
    // back protected. Only the start of such a line is compared here; the reload at the end of the
    // test proves that the protected text still gives the original password.
    const std::string protectedPassword = "Password=" + std::string(SecretBox::kProtectedPrefix);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].starts_with("Password="))
            EXPECT_TRUE(after[i].starts_with(protectedPassword)) << after[i];
        else
            EXPECT_EQ(after[i], before[i]);
    }
    ExpectEveryKeyValue(*Loaded(), "after saving and loading again");
}

TEST_F(SettingsFileTest, ValuesSetInTheProgramSurviveASaveAndLoad) {
    // Never loaded, so this covers a first save with no settings file on disk; the fixture has
    // made the Dsk folder for it.
    Manager saved(akSingleUser, m_settingsPath, m_data, m_keyPath);
    saved.SetBackupExtraFolder("/mnt/copies");
    // Zero is a real value here and not the same as a missing key, which would read back as the
    // default of 14.
    saved.SetBackupExtraCopies(0);
    saved.SetCalDavUsing(true);
    saved.SetCalDavServer("https://dav.example.com:8443/dav/");
    saved.SetCalDavUser("me@example.com");
    // Holds an equals sign and a line break, two characters that have a meaning of their own in a
    // file of key=value lines.
    saved.SetCalDavPassword("p=ss word\n");
    saved.SetCalDavCalendar("https://dav.example.com:8443/dav/me/work/");
    saved.SetCalDavSyncMin(1);
    saved.SaveSettings();

    const std::string text = TempDir::ReadFile(m_settingsPath);
    // Looks for a piece of the password without its line break, so it would be found even if the
    // break had been dropped or the value split over two lines.
    EXPECT_EQ(text.find("p=ss"), std::string::npos);
    // One search over adjoining lines also fixes the order of the keys and that nothing stands
    // between them. It ends at the prefix, as the protected text behind it is not predicted.
    EXPECT_NE(text.find("[Options_CalDAV]\nUsing=Y\nServer=https://dav.example.com:8443/dav/\nUser=me@example.com\n"
                        "Password=" +
                        std::string(SecretBox::kProtectedPrefix)),
              std::string::npos)
        << text;

    const std::unique_ptr<Manager> loaded = Loaded();
    EXPECT_EQ(loaded->BackupExtraFolder(), "/mnt/copies");
    EXPECT_EQ(loaded->BackupExtraCopies(), 0);
    EXPECT_TRUE(loaded->CalDavUsing());
    EXPECT_EQ(loaded->CalDavServer(), "https://dav.example.com:8443/dav/");
    EXPECT_EQ(loaded->CalDavUser(), "me@example.com");
    // A secret is kept whole, line break included: it is protected, not written as a line.
    EXPECT_EQ(loaded->CalDavPassword(), "p=ss word\n");
    EXPECT_EQ(loaded->CalDavCalendar(), "https://dav.example.com:8443/dav/me/work/");
    EXPECT_EQ(loaded->CalDavSyncMin(), 1);
}

TEST_F(SettingsFileTest, AFileWithoutTheNewSectionsGivesTheirDefaults) {
    // Covers a section that is there but empty and one with a single key. User is set to show that
    // the section is read, while its missing neighbours still get their defaults.
    m_dir.WriteFile("Dsk/listora.dsk", "[Options]\nAutoSaveMin=9\n[Options_Backup]\n[Options_CalDAV]\nUser=x\n");
    const std::unique_ptr<Manager> loaded = Loaded();
    EXPECT_EQ(loaded->BackupExtraFolder(), "");
    EXPECT_EQ(loaded->BackupExtraCopies(), 14);
    EXPECT_FALSE(loaded->CalDavUsing());
    EXPECT_EQ(loaded->CalDavServer(), "");
    EXPECT_EQ(loaded->CalDavUser(), "x");
    EXPECT_EQ(loaded->CalDavPassword(), "");
    EXPECT_EQ(loaded->CalDavCalendar(), "");
    EXPECT_EQ(loaded->CalDavSyncMin(), 15);

    // LoadSettings is not called on this one, so the numbers must already hold when the manager is
    // constructed. If they differed from the defaults above, behaviour would depend on whether
    // settings had been loaded.
    const Manager unread(akSingleUser, m_settingsPath, m_data, m_keyPath);
    EXPECT_EQ(unread.BackupExtraCopies(), 14);
    EXPECT_EQ(unread.CalDavSyncMin(), 15);
}

} // namespace
