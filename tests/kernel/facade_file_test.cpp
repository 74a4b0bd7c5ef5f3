/*
 * Exercises the life of a database file in the kernel: OpenFile takes and locks it, Load fills the
 * model, Save puts a new file in its place, and CloseFile gives up the lock. Around that path the
 * tests set competing kernels, writes that fail half-way, files replaced or cut from outside, and
 * passwords in plain and hashed form. Results are mostly judged from outside the kernel under
 * test, by the raw bytes on disk, the folder's entries, or a second kernel that reads the file or
 * a copy of it. Order matters throughout: a kernel that still holds a file keeps others from
 * opening it.
 */
#include "kernel/database_format.h"
#include "core/itm_category.h"
#include "core/itm_kernel_listener.h"
#include "core/itm_task.h"
#include "kernel/password_hash.h"
#include "model/category_manager.h"
#include "model/task_manager.h"
#include "storage/database_file.h"
#include "io/memory_stream.h"
#include "storage/xml_document.h"
#include "support/database_writer.h"
#include "support/facade_harness.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Keeps the notices as text in the order they come, so a test can compare the whole sequence. The
// onAfterLoad hook runs inside the notice, while the kernel is still busy, which lets a test call
// back into it at that moment.
class ListenerLog final : public ITMKernelListener {
public:
    std::vector<std::string> log;
    std::function<void()> onAfterLoad;

    void OnBeforeSave(Stream*) override { log.push_back("BeforeSave"); }
    void OnAfterSave(Stream*) override { log.push_back("AfterSave"); }
    void OnAfterLoad(Stream*, bool sameVersion) override {
        log.push_back(sameVersion ? "AfterLoad same" : "AfterLoad other");
        if (onAfterLoad) {
            onAfterLoad();
        }
    }
    void OnBeginUpdate() override { log.push_back("Begin"); }
    void OnEndUpdate() override { log.push_back("End"); }
};

// Returns -1 for a file shorter than four bytes, so a cut file is never taken for one with a
// version.
std::int32_t FileVersion(const std::string& path) {
    const std::string bytes = TempDir::ReadFile(path);
    std::int32_t version = -1;
    if (bytes.size() >= 4) {
        std::memcpy(&version, bytes.data(), 4);
    }
    return version;
}

// Includes hidden names, so temporary files left by a save show up. The order of a
// directory_iterator is unspecified: sort the result before comparing it with more than one name.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(FacadeFile, NewDatabaseHoldsTheDefaultCategory) {
    FacadeHarness h;
    ASSERT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true));
    ListenerLog listener;
    h.kernel.AddListener(&listener);
    EXPECT_TRUE(h.kernel.Load(true));
    // A new database is reported as another version, yet no BeforeSave appears although Load was
    // told to save old formats: conversion is not triggered here.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"Begin", "AfterLoad other", "End"}));
    h.kernel.Save();
    h.kernel.CloseFile();

    FacadeHarness again;
    again.folder.WriteFile("tm_date.dat", TempDir::ReadFile(h.DatabasePath()));
    ASSERT_TRUE(again.kernel.OpenFile(again.DatabasePath()));
    ASSERT_TRUE(again.kernel.Load(false));
    const ITMCategory* root = again.kernel.Categories().GetRoot();
    // One child, not two: the stored default category takes the place of the one an empty kernel
    // starts with and does not join it.
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(root->GetChild(0)->GetName(), "My Tasks");
    EXPECT_EQ(root->GetChild(0)->GetImageIndex(), 1);
    EXPECT_EQ(again.kernel.Tasks().GetCount(), 0);
}

// Another program cutting or overwriting the open database in place (the lock is advisory) must not take
// the loaded model with it: the notes still read, and the next save writes what is in memory.
TEST(FacadeFile, TheLoadedModelOutlivesTheFileBeingCutOrOverwrittenInPlace) {
    const struct {
        const char* what;
        std::string replacement;
    } cases[] = {{"cut to nothing", ""}, {"overwritten by a shorter file", std::string(100, 'x')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FacadeHarness written;
        ASSERT_TRUE(written.kernel.OpenFile(written.DatabasePath(), true));
        ASSERT_TRUE(written.kernel.Load(false));
        for (int i = 0; i < 200; ++i) {
            ITMTask* task = written.kernel.Tasks().CreateTask();
            task->SetName("Task " + std::to_string(i));
            // 200 notes of 5000 characters make about a megabyte, so the file spans many memory
            // pages. Notes that still pointed into the file would lose their bytes once it is cut.
            task->SetNote({std::string(5000, static_cast<char>('a' + i % 26)), "last line " + std::to_string(i)});
        }
        written.kernel.Save();
        written.kernel.CloseFile();

        FacadeHarness h;
        h.folder.WriteFile("tm_date.dat", TempDir::ReadFile(written.DatabasePath()));
        ASSERT_TRUE(h.kernel.OpenFile(h.DatabasePath()));
        ASSERT_TRUE(h.kernel.Load(false));
        const std::string loaded = SummarizeModel(h.kernel);
        {
            // Truncating keeps the same file and changes its contents, unlike a save by the
            // kernel, which puts a new file under the name. The block closes the stream, so the
            // change has reached the file before the model is looked at.
            std::ofstream other(h.DatabasePath(), std::ios::binary | std::ios::trunc);
            other << c.replacement;
        }
        EXPECT_EQ(SummarizeModel(h.kernel), loaded);
        h.kernel.Save();
        h.kernel.CloseFile();

        FacadeHarness again;
        again.folder.WriteFile("tm_date.dat", TempDir::ReadFile(h.DatabasePath()));
        ASSERT_TRUE(again.kernel.OpenFile(again.DatabasePath()));
        ASSERT_TRUE(again.kernel.Load(false));
        EXPECT_EQ(SummarizeModel(again.kernel), loaded);
    }
}

TEST(FacadeFile, OldFormatIsRewrittenOnlyWhenAsked) {
    for (const bool saveIfOld : {false, true}) {
        FacadeHarness h;
        ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(20))));
        ListenerLog listener;
        h.kernel.AddListener(&listener);
        ASSERT_TRUE(h.kernel.Load(saveIfOld));
        EXPECT_EQ(FileVersion(h.DatabasePath()), saveIfOld ? 21 : 20);
        // Begin, AfterLoad and End make three entries; a conversion adds BeforeSave and AfterSave.
        // AfterLoad stays at index 1 either way, so the save comes after the load has been
        // announced.
        EXPECT_EQ(listener.log.size(), saveIfOld ? 5u : 3u);
        EXPECT_EQ(listener.log[1], "AfterLoad other");
    }
}

TEST(FacadeFile, SaveDuringLoadWritesNothing) {
    FacadeHarness h;
    const std::string bytes = WriteSampleDatabase(21);
    ASSERT_TRUE(h.kernel.OpenFile(h.Database(bytes)));
    ListenerLog listener;
    // While the kernel is busy, Save returns quietly, without telling listeners, and a nested Load
    // returns false. The sample is already in the newest format, so Load(true) has no save of its
    // own that could be mistaken for this one.
    listener.onAfterLoad = [&] {
        EXPECT_TRUE(h.kernel.IsBusy());
        h.kernel.Save();
        EXPECT_FALSE(h.kernel.Load(true));
    };
    h.kernel.AddListener(&listener);
    ASSERT_TRUE(h.kernel.Load(true));
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "BeforeSave"), 0);
    EXPECT_EQ(TempDir::ReadFile(h.DatabasePath()), bytes);
}

TEST(FacadeFile, NestedUpdatesReachListenersOnce) {
    FacadeHarness h;
    ListenerLog listener;
    h.kernel.AddListener(&listener);
    h.kernel.BeginUpdate();
    h.kernel.BeginUpdate();
    EXPECT_FALSE(h.kernel.IsIdle());
    h.kernel.EndUpdate();
    // Only the inner update has ended here, so End must not have been sent yet.
    EXPECT_EQ(listener.log, std::vector<std::string>{"Begin"});
    h.kernel.EndUpdate();
    EXPECT_TRUE(h.kernel.IsIdle());
    EXPECT_EQ(listener.log, (std::vector<std::string>{"Begin", "End"}));
}

TEST(FacadeFile, SecondOpenerIsRefusedWhileTheDatabaseIsHeld) {
    FacadeHarness first;
    const std::string bytes = WriteSampleDatabase(21);
    const std::string path = first.Database(bytes);
    ASSERT_TRUE(first.kernel.OpenFile(path));
    ASSERT_TRUE(first.kernel.Load(false));

    ManualClock clock;
    ScriptedPrompter prompter;
    // Both kernels live in one process, so the lock has to belong to the open file. A lock owned
    // by the process as a whole, like a classic POSIX record lock, would let the second one in.
    TTMFacade second(clock, prompter);
    EXPECT_FALSE(second.OpenFile(path));
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{std::string(kReadErrorMessage) + "\rThe database \"" + path +
                                                         "\" is in use by another program"});
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(TempDir::ReadFile(path), bytes);

    // The file that replaces the database at a save is held just the same.
    first.kernel.Save();
    // After a save the path names a different file. A lock left on the old one would no longer
    // keep anybody from opening the database.
    EXPECT_TRUE(IsDatabaseFileLocked(path));
    EXPECT_FALSE(second.OpenFile(path));

    first.kernel.CloseFile();
    EXPECT_FALSE(IsDatabaseFileLocked(path));
    // The kernel refused twice before is used again: a failed opening must leave it able to open
    // the same path later.
    EXPECT_TRUE(second.OpenFile(path));
    EXPECT_TRUE(second.Load(false));
    EXPECT_EQ(second.Tasks().GetCount(), 2);
}

TEST(FacadeFile, FailedSaveLeavesTheOldFileWholeAndHeld) {
    FacadeHarness h;
    const std::string bytes = WriteSampleDatabase(21);
    const std::string path = h.Database(bytes);
    // Sets a mode with owner access only, so the check at the end can tell that the replacement
    // file took over the old file's permissions.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(h.kernel.OpenFile(path));
    ASSERT_TRUE(h.kernel.Load(false));
    // Enough new notes that the database outgrows the limit part-way.
    for (int i = 0; i < 300; ++i) {
        ITMTask* task = h.kernel.Tasks().CreateTask();
        task->SetName("Task " + std::to_string(i));
        task->SetNote(TextLines{std::string(200, 'n')});
    }
    const std::string model = SummarizeModel(h.kernel);
    {
        // Allows 4096 bytes more than the old file, while the 300 notes add at least 60000, so the
        // write starts and then fails. The block ends the limit before the second Save, which
        // needs the room.
        FileSizeLimit limit(bytes.size() + 4096);
        try {
            h.kernel.Save();
            ADD_FAILURE() << "the save reported success";
        } catch (const DatabaseFileError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
            EXPECT_EQ(error.code(), std::errc::file_too_large);
        }
    }
    EXPECT_EQ(TempDir::ReadFile(path), bytes);
    EXPECT_EQ(FolderEntries(h.folder.Path()), std::vector<std::string>{"tm_date.dat"});
    EXPECT_EQ(SummarizeModel(h.kernel), model);
    // A save that throws must still clear the busy state. Otherwise the next Save would return
    // quietly and write nothing, as it does during a load.
    EXPECT_FALSE(h.kernel.IsBusy());
    EXPECT_TRUE(h.kernel.IsOpen());
    EXPECT_TRUE(IsDatabaseFileLocked(path));

    h.kernel.Save();
    EXPECT_EQ(FolderEntries(h.folder.Path()), std::vector<std::string>{"tm_date.dat"});
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    h.kernel.CloseFile();
    FacadeHarness again;
    again.folder.WriteFile("tm_date.dat", TempDir::ReadFile(path));
    ASSERT_TRUE(again.kernel.OpenFile(again.DatabasePath()));
    ASSERT_TRUE(again.kernel.Load(false));
    EXPECT_EQ(SummarizeModel(again.kernel), model);
}

TEST(FacadeFile, StreamThatIsNotAFileIsWrittenInPlaceAndCutToLength) {
    FacadeHarness h;
    // The old contents are far longer than the new database, so a size below 1000 afterwards
    // proves that the stream was cut and not merely overwritten at its start.
    auto stream = std::make_unique<MemoryStream>(std::string(100000, 'x'));
    // The kernel owns the stream after SetStream; this pointer is good only as long as the kernel
    // keeps it.
    MemoryStream* memory = stream.get();
    h.kernel.SetStream(std::move(stream));
    h.kernel.Save();
    EXPECT_LT(memory->Size(), 1000u);
    // Version 21 is 0x15, stored with its lowest byte first. The length is given explicitly
    // because the text would otherwise end at its first zero byte.
    EXPECT_EQ(memory->Bytes().substr(0, 5), std::string_view("\x15\0\0\0\0", 5));
}

struct PasswordCase {
    const char* name;
    const char* typed;
    bool accepted;
};

TEST(FacadeFile, PasswordIsCheckedInBothFormsAndWrittenHashed) {
    FacadeHarness h;
    SampleOptions plain;
    plain.isProtected = 1;
    plain.password = "secret";
    const std::string path = h.Database(WriteSampleDatabase(21, plain));

    // The wrong password differs only in the case of one letter, so a comparison that ignores case
    // would fail here.
    for (const PasswordCase& c :
         {PasswordCase{"plain, right", "secret", true}, PasswordCase{"plain, wrong", "Secret", false}}) {
        FacadeHarness k;
        k.kernel.SetPasswordCheck(
            [&](const std::string& stored, bool& rejected) { rejected = !DatabasePasswordMatches(stored, c.typed); });
        ASSERT_TRUE(k.kernel.OpenFile(k.Database(TempDir::ReadFile(path))));
        // Load returns true even for a rejected password. A caller has to ask GetPasswordRejected
        // to tell the two apart; after a rejection the file is closed, the model is empty and no
        // message has been shown.
        EXPECT_TRUE(k.kernel.Load(false)) << c.name;
        EXPECT_EQ(k.kernel.GetPasswordRejected(), !c.accepted) << c.name;
        EXPECT_EQ(k.kernel.IsOpen(), c.accepted) << c.name;
        EXPECT_EQ(k.kernel.Tasks().GetCount(), c.accepted ? 2 : 0) << c.name;
        EXPECT_TRUE(k.prompter.Texts().empty()) << c.name;
    }

    h.kernel.SetPasswordCheck(
        [](const std::string& stored, bool& rejected) { rejected = !DatabasePasswordMatches(stored, "secret"); });
    ASSERT_TRUE(h.kernel.OpenFile(path));
    ASSERT_TRUE(h.kernel.Load(false));
    // The file held the password in plain form; saving turns it into a hash, both on disk and in
    // the kernel.
    h.kernel.Save();
    const std::string saved = TempDir::ReadFile(path);
    EXPECT_EQ(saved.find("secret"), std::string::npos);
    EXPECT_NE(saved.find("$argon2id$"), std::string::npos);
    EXPECT_TRUE(IsHashedPassword(h.kernel.GetPassword()));
    h.kernel.CloseFile();

    for (const PasswordCase& c :
         {PasswordCase{"hashed, right", "secret", true}, PasswordCase{"hashed, wrong", "secreT", false}}) {
        FacadeHarness k;
        std::string seen;
        k.kernel.SetPasswordCheck([&](const std::string& stored, bool& rejected) {
            // Keeps what the kernel hands to the check, to show that it is the stored hash and not
            // the password in plain form.
            seen = stored;
            rejected = !DatabasePasswordMatches(stored, c.typed);
        });
        ASSERT_TRUE(k.kernel.OpenFile(k.Database(saved)));
        EXPECT_TRUE(k.kernel.Load(false)) << c.name;
        EXPECT_TRUE(IsHashedPassword(seen)) << c.name;
        EXPECT_EQ(k.kernel.GetPasswordRejected(), !c.accepted) << c.name;
        EXPECT_EQ(k.kernel.Tasks().GetCount(), c.accepted ? 2 : 0) << c.name;
    }
}

TEST(FacadeFile, RejectedPasswordOfALegacyFileKeepsNothing) {
    FacadeHarness h;
    SampleOptions options;
    options.isProtected = 1;
    options.password = "old";
    // Format 5 is one that a load converts at once, so unchanged bytes show that the rejection
    // stops the load before anything is rewritten.
    const std::string bytes = WriteSampleDatabase(5, options);
    ASSERT_TRUE(h.kernel.OpenFile(h.Database(bytes)));
    h.kernel.SetPasswordCheck([](const std::string&, bool& rejected) { rejected = true; });
    EXPECT_TRUE(h.kernel.Load(true));
    EXPECT_TRUE(h.kernel.GetPasswordRejected());
    EXPECT_FALSE(h.kernel.IsOpen());
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 0);
    EXPECT_EQ(TempDir::ReadFile(h.DatabasePath()), bytes);
}

TEST(FacadeFile, SetPasswordStoresOnlyTheHash) {
    FacadeHarness h;
    h.kernel.SetPassword("letmein");
    EXPECT_TRUE(IsHashedPassword(h.kernel.GetPassword()));
    EXPECT_TRUE(DatabasePasswordMatches(h.kernel.GetPassword(), "letmein"));
    EXPECT_FALSE(DatabasePasswordMatches(h.kernel.GetPassword(), "letmeout"));
    // An empty password stays empty and is not hashed, so that it can be told from a password that
    // is set.
    h.kernel.SetPassword("");
    EXPECT_EQ(h.kernel.GetPassword(), "");
}

TEST(FacadeFile, AStoredHashWithForeignCostsNeverMatches) {
    // A file may carry any argon2id parameters; a gigabyte-sized one must not be worked through.
    const std::string heavy = "$argon2id$v=19$m=1048576,t=4,p=1$c2FsdHNhbHRzYWx0c2FsdA$"
                              "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g";
    // The m field counts KiB, so 1048576 asks for 1 GiB of memory.
    EXPECT_FALSE(DatabasePasswordMatches(heavy, "anything"));

    // Even a true hash of the right password is refused when its costs are not ours.
    char costlier[crypto_pwhash_STRBYTES];
    // Only the operations limit differs, by one, from the interactive setting; 7 is the length of
    // "letmein". The hash is otherwise a correct one for the password, so a refusal can come only
    // from its costs.
    ASSERT_EQ(crypto_pwhash_str_alg(costlier, "letmein", 7, crypto_pwhash_OPSLIMIT_INTERACTIVE + 1,
                                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13),
              0);
    EXPECT_FALSE(DatabasePasswordMatches(costlier, "letmein"));
    // The counterpart to the refusals above: a hash made by HashDatabasePassword carries the
    // accepted costs and matches.
    EXPECT_TRUE(DatabasePasswordMatches(HashDatabasePassword("letmein"), "letmein"));
}

TEST(FacadeFile, ExportXmlCarriesTheLoadedTasks) {
    FacadeHarness h;
    ASSERT_TRUE(h.kernel.OpenFile(h.Database(WriteSampleDatabase(21))));
    ASSERT_TRUE(h.kernel.Load(false));
    XmlDocument document;
    h.kernel.ExportXML(&document);
    const std::string text = document.ToText();
    EXPECT_NE(text.find("Write report"), std::string::npos);
    EXPECT_NE(text.find("Buy milk"), std::string::npos);
    // A null document has to be accepted without a crash; there is no result to check.
    h.kernel.ExportXML(nullptr);
}

// Another instance saves between this one's opening and its locking: the replaced file is let go.
TEST(FacadeFile, AFileReplacedBeforeTheLockIsTakenIsNotTheOneHeld) {
    FacadeHarness h;
    const std::string path = h.Database(WriteSampleDatabase(21));
    int saves = 0;
    // Runs between opening and locking, at each attempt. Only the first call saves (saves is 0,
    // then 1), so the second attempt finds the file unchanged and can keep it. The other kernel is
    // destroyed on return, which frees the lock.
    const auto otherInstanceSaves = [&] {
        if (saves++ > 0) {
            return;
        }
        ManualClock clock;
        ScriptedPrompter prompter;
        TTMFacade other(clock, prompter);
        ASSERT_TRUE(other.OpenFile(path));
        ASSERT_TRUE(other.Load(false));
        other.Tasks().CreateTask()->SetName("Saved by the other");
        other.Save();
    };

    h.kernel.SetStream(OpenDatabaseFile(path, false, otherInstanceSaves));
    ASSERT_TRUE(h.kernel.Load(false));
    // The sample's two tasks and the one added by the other kernel. A count of 2 would mean that
    // the replaced file was read.
    EXPECT_EQ(h.kernel.Tasks().GetCount(), 3);
    h.kernel.Tasks().CreateTask()->SetName("Saved by this one");
    h.kernel.Save();
    h.kernel.CloseFile();

    // The lambda's reader is gone, and its hold on the file with it, before the names are
    // compared. A failed open or load gives an empty list, which the comparison then reports.
    const std::vector<std::string> names = [&] {
        FacadeHarness reader;
        std::vector<std::string> found;
        if (reader.kernel.OpenFile(path) && reader.kernel.Load(false)) {
            for (std::int32_t i = 0; i < reader.kernel.Tasks().GetCount(); ++i) {
                found.push_back(reader.kernel.Tasks().GetTask(i)->GetName());
            }
        }
        return found;
    }();
    EXPECT_EQ(names, (std::vector<std::string>{"Write report", "Buy milk", "Saved by the other", "Saved by this one"}));
}

TEST(FacadeFile, AFileReplacedAtEveryAttemptIsGivenUpOn) {
    FacadeHarness h;
    const std::string path = h.Database("old");
    const std::string next = h.folder.File("next.dat");
    // Puts a copy under the same name each time, so the file just opened is never the one the path
    // names when the lock is taken. The retries must therefore be limited, or the call would not
    // return.
    const auto replace = [&] {
        std::filesystem::copy_file(path, next, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(next, path);
    };

    EXPECT_THROW(OpenDatabaseFile(path, false, replace), DatabaseFileError);
    EXPECT_FALSE(IsDatabaseFileLocked(path));
}

// A save killed before its rename leaves a whole database's worth of bytes under a hidden name.
TEST(FacadeFile, OpeningAndSavingRemoveWhatKilledSavesLeftBehind) {
    for (const bool atSave : {false, true}) {
        FacadeHarness h;
        const std::string path = h.Database(WriteSampleDatabase(21));
        // Opening also clears leftovers, so in the save case the database is opened before they
        // are put there; otherwise the save would find nothing to remove.
        if (atSave) {
            ASSERT_TRUE(h.kernel.OpenFile(path));
            ASSERT_TRUE(h.kernel.Load(false));
        }
        // The first name belongs to this database, the second to another one in the same folder.
        // Only names built from the database's own file name may be removed.
        h.folder.WriteFile(".tm_date.dat.K1lled00.tmp", std::string(4096, 'x'));
        h.folder.WriteFile(".other.dat.K1lled00.tmp", "not ours");

        if (atSave) {
            h.kernel.Save();
        } else {
            ASSERT_TRUE(h.kernel.OpenFile(path));
        }

        std::vector<std::string> entries = FolderEntries(h.folder.Path());
        // The folder is read in no particular order, so the names are sorted before the
        // comparison.
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{".other.dat.K1lled00.tmp", "tm_date.dat"}))
            << (atSave ? "save" : "open");
    }
}

} // namespace
} // namespace listora::test
