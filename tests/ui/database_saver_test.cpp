/*
 * Runs a DatabaseSaver over a real database file and checks what reaches the disk, the kernel, the
 * prompter and the status sink. The fixture loads a sample database and changes it, so a save has
 * something new to write; the tests then ask for saves or backups and compare the file, read by a
 * second kernel, with the model in memory. Completion is awaited either by running an event loop
 * until saved arrives or by blocking in WaitForPendingWrite or SaveAndWait. Where thread order
 * matters, hooks and promises hold the worker at a known point.
 */
#include "ui/control/database_saver.h"

#include "core/itm_task.h"
#include "core/ports/status_sink.h"
#include "io/memory_stream.h"
#include "core/itm_task_manager.h"
#include "storage/database_backups.h"
#include "storage/database_file.h"
#include "support/database_writer.h"
#include "support/facade_harness.h"
#include "support/file_size_limit.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Keeps empty texts too, so a cleared status can be told from one that was never set.
class RecordingStatus final : public StatusSink {
public:
    std::vector<std::string> texts;
    void Status(const std::string& text) override { texts.push_back(text); }
};

// Runs the event loop until the saver emits saved or the time is up; true when it did.
bool WaitForSaved(DatabaseSaver& saver, int timeoutMs) {
    // The saver must not have emitted saved before this call: an earlier signal is missed and the
    // wait runs to its timeout. The loop is also the context of the connection, which therefore
    // ends with it, and a later save cannot reach the dead locals.
    QEventLoop loop;
    bool saved = false;
    QObject::connect(&saver, &DatabaseSaver::saved, &loop, [&] {
        saved = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return saved;
}

// The sample database loaded and changed, and a saver over it.
class DatabaseSaverTest : public ::testing::Test {
protected:
    // The added tasks make the model differ from the file, so comparing ModelOnDisk with the
    // kernel fails unless a save really took place.
    void SetUp() override {
        path = h.Database(WriteSampleDatabase(21));
        ASSERT_TRUE(h.kernel.OpenFile(path));
        ASSERT_TRUE(h.kernel.Load(false));
        AddTasks(3);
    }

    void AddTasks(int count) {
        for (int i = 0; i < count; ++i) {
            h.kernel.GetTaskManager()->CreateTask()->SetName("Added " +
                                                             std::to_string(h.kernel.GetTaskManager()->GetCount()));
        }
    }

    // What a second program reads from the file on disk.
    std::string ModelOnDisk() const {
        // The kernel under test holds its file locked, so the reader opens a copy in a folder of
        // its own. The checks are EXPECT because an ASSERT can only be used in a function that
        // returns void.
        FacadeHarness reader;
        reader.folder.WriteFile("tm_date.dat", TempDir::ReadFile(path));
        EXPECT_TRUE(reader.kernel.OpenFile(reader.DatabasePath()));
        EXPECT_TRUE(reader.kernel.Load(false));
        return SummarizeModel(reader.kernel);
    }

    // Each test makes its saver as a local, so the saver goes before the kernel, the prompter and
    // the status sink it was given.
    FacadeHarness h;
    RecordingStatus status;
    std::string path;
};

TEST_F(DatabaseSaverTest, ABackgroundSaveIsAdoptedThroughTheEventQueue) {
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    // Kept for its address only; the stream may be gone once the save is adopted.
    const Stream* before = h.kernel.GetStream();

    saver.SaveInBackground();
    // Connecting after the request is soon enough, because the result arrives through the event
    // queue, which runs inside this wait.
    ASSERT_TRUE(WaitForSaved(saver, 10000));
    EXPECT_FALSE(saver.IsWriting());
    EXPECT_NE(h.kernel.GetStream(), before) << "the kernel holds the new file";
    EXPECT_TRUE(IsDatabaseFileLocked(path));
    EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
    EXPECT_TRUE(h.prompter.Messages().empty());
    EXPECT_TRUE(status.texts.empty());
}

TEST_F(DatabaseSaverTest, TheFirstSaveOfTheDayKeepsTheFileItReplacesAndAFailedBackupStopsNoSave) {
    // Read before the save, since the copy has to match the file that the save replaces and not
    // the new one.
    const std::string before = TempDir::ReadFile(path);
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    auto backups = std::make_shared<DatabaseBackups>(h.folder.Path() / "backups", h.clock);
    saver.SetBackups(backups);

    saver.SaveInBackground();
    ASSERT_TRUE(WaitForSaved(saver, 10000));
    const std::vector<DatabaseBackup> copies = backups->List(path);
    ASSERT_EQ(copies.size(), 1U);
    EXPECT_EQ(TempDir::ReadFile(copies.front().file.string()), before) << "the file as it was before the save";
    AddTasks(1);
    saver.SaveAndWait();
    EXPECT_EQ(backups->List(path).size(), 1U) << "one copy a day";
    EXPECT_TRUE(status.texts.empty());

    // The next day, the backups folder cannot be written: the saves go on, the trouble is told once.
    h.clock.Advance(1.0);
    // The folder has to go first, so that a plain file can take its name and stand in the way of
    // making it again.
    std::filesystem::remove_all(h.folder.Path() / "backups");
    h.folder.WriteFile("backups", "a file in the way");
    // Two saves on the same bad day show that the second failure adds no text: two attempts, one
    // entry in status.
    for (int save = 0; save < 2; ++save) {
        AddTasks(1);
        saver.SaveInBackground();
        ASSERT_TRUE(WaitForSaved(saver, 10000));
        EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
    }
    ASSERT_EQ(status.texts.size(), 1U);
    EXPECT_TRUE(status.texts.front().starts_with("No backup of the database could be made: ")) << status.texts.front();
    EXPECT_TRUE(h.prompter.Messages().empty()) << "no message box for a backup";
}

TEST_F(DatabaseSaverTest, ABackupNowIsMadeWhateverTheDayHas) {
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    auto backups = std::make_shared<DatabaseBackups>(h.folder.Path() / "backups", h.clock);
    saver.SetBackups(backups);
    saver.BackUpNow();
    // The clock counts in days, so 1.0 / 24 is one hour. The second copy is made although the
    // first is only an hour old.
    h.clock.Advance(1.0 / 24);
    saver.BackUpNow();
    // The copies are made on the worker, so the list is complete only after this wait.
    saver.WaitForPendingWrite();
    EXPECT_EQ(backups->List(path).size(), 2U);
    EXPECT_TRUE(status.texts.empty());
}

// The worker is held at the start of each job until released; BackUpNow returns meanwhile.
TEST_F(DatabaseSaverTest, ABackupNowIsCopiedOnTheWorkerBeforeTheSavesAskedForAfterIt) {
    std::promise<void> release;
    // The hook holds its own copy of the shared future. One set_value lets through the job that
    // waits and each later one.
    std::shared_future<void> released = release.get_future().share();
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    auto backups = std::make_shared<DatabaseBackups>(h.folder.Path() / "backups", h.clock);
    saver.SetBackups(backups);
    // The first hook runs on the worker as a job starts, the second when the waiting for a pending
    // write begins.
    saver.SetHooks({[released] { released.wait(); }, {}});
    const std::string before = TempDir::ReadFile(path);
    int saves = 0;
    int failures = 0;
    QObject::connect(&saver, &DatabaseSaver::saved, [&saves] { ++saves; });
    QObject::connect(&saver, &DatabaseSaver::saveFailed, [&failures] { ++failures; });

    saver.BackUpNow();
    EXPECT_TRUE(saver.IsWriting()) << "the copy waits for the worker";
    EXPECT_TRUE(backups->List(path).empty());
    saver.SaveInBackground();
    // The release has to come before the wait below, or the worker and this thread would wait for
    // each other for ever.
    release.set_value();
    saver.WaitForPendingWrite();

    const std::vector<DatabaseBackup> copies = backups->List(path);
    // An empty list would let the loop below pass without checking anything. The number of copies
    // is left open; what counts is that none holds the saved state.
    ASSERT_FALSE(copies.empty());
    for (const DatabaseBackup& copy : copies) {
        EXPECT_EQ(TempDir::ReadFile(copy.file.string()), before) << "the state from before the save";
    }
    EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
    EXPECT_EQ(saves, 1) << "the copy is no save";
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(status.texts.empty());
}

TEST_F(DatabaseSaverTest, AFailedBackupNowIsToldOnceAndStopsNoSave) {
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    saver.SetBackups(std::make_shared<DatabaseBackups>(h.folder.Path() / "backups", h.clock));
    // The file is in place before the first copy is tried, so neither BackUpNow can succeed.
    h.folder.WriteFile("backups", "a file in the way");
    int failures = 0;
    QObject::connect(&saver, &DatabaseSaver::saveFailed, [&failures] { ++failures; });

    saver.BackUpNow();
    saver.BackUpNow();
    saver.SaveInBackground();
    ASSERT_TRUE(WaitForSaved(saver, 10000));
    saver.WaitForPendingWrite();

    EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
    ASSERT_EQ(status.texts.size(), 1U);
    EXPECT_TRUE(status.texts.front().starts_with("No backup of the database could be made: ")) << status.texts.front();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(h.prompter.Messages().empty());
}

TEST_F(DatabaseSaverTest, WaitForPendingWriteWaitsForABackupNow) {
    // Declared before the saver and so destroyed after it, which keeps the hook's reference valid.
    std::promise<void> waiting;
    std::shared_future<void> started = waiting.get_future().share();
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    auto backups = std::make_shared<DatabaseBackups>(h.folder.Path() / "backups", h.clock);
    saver.SetBackups(backups);
    // A promise can be set only once and a second set_value throws, so the test waits just once
    // while a job is pending.
    saver.SetHooks({[started] { started.wait(); }, [&waiting] { waiting.set_value(); }});

    saver.BackUpNow();
    saver.WaitForPendingWrite();
    EXPECT_FALSE(saver.IsWriting());
    EXPECT_EQ(backups->List(path).size(), 1U);
}

TEST_F(DatabaseSaverTest, WaitForPendingWriteReturnsWithTheFileWritten) {
    // The worker may not write before the user-interface thread has started waiting for it.
    std::promise<void> waiting;
    std::shared_future<void> started = waiting.get_future().share();
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    saver.SetHooks({[started] { started.wait(); }, [&waiting] { waiting.set_value(); }});

    saver.SaveInBackground();
    // Certain to be true: the worker cannot get past its hook until WaitForPendingWrite is called.
    EXPECT_TRUE(saver.IsWriting());
    saver.WaitForPendingWrite();
    EXPECT_FALSE(saver.IsWriting());
    EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
    EXPECT_TRUE(IsDatabaseFileLocked(path));
    // Adopted already: the kernel's next save replaces the new file, which it holds.
    AddTasks(1);
    h.kernel.Save();
    EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
}

// Saves one after another, the last of a database much shorter than the one before: each file holds
// exactly its own database, nothing of an earlier one.
TEST_F(DatabaseSaverTest, SavesOneAfterAnotherWriteExactlyTheDatabase) {
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    AddTasks(2000);
    // The first two rounds add ten tasks each and the third clears the model, so a long file is
    // followed by a very short one.
    for (const bool emptied : {false, false, true}) {
        if (emptied) {
            h.kernel.Clear();
        } else {
            AddTasks(10);
        }
        saver.SaveInBackground();
        saver.WaitForPendingWrite();
        // The bytes are compared as well as the model, since a reader could overlook a tail left
        // by a longer save. This relies on PrepareSave giving the same bytes for an unchanged
        // model.
        EXPECT_EQ(TempDir::ReadFile(path), h.kernel.PrepareSave().Bytes());
        EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
    }
    EXPECT_TRUE(h.prompter.Messages().empty());
}

TEST_F(DatabaseSaverTest, SavesAskedForDuringAWriteWriteTheNewestStateAfterIt) {
    // The first write is held at its start until the later saves have been asked for.
    std::atomic<int> writes = 0;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    // Counts the writes and holds only the first. The second passes straight through, which also
    // keeps entered from being set twice.
    saver.SetHooks({[&writes, &entered, released] {
                        if (++writes == 1) {
                            entered.set_value();
                            released.wait();
                        }
                    },
                    {}});

    saver.SaveInBackground();
    // Makes sure that the first write has begun before the model changes; otherwise the later
    // requests could overtake it and the count would differ.
    entered.get_future().wait();
    AddTasks(1);
    // The saves are asked for with 3, 4 and 5 added tasks. The one with 4 is overtaken while it
    // waits, so only 3 and 5 are written.
    saver.SaveInBackground();
    AddTasks(1);
    const std::string newest = SummarizeModel(h.kernel);
    saver.SaveInBackground();
    release.set_value();
    saver.WaitForPendingWrite();

    EXPECT_EQ(writes.load(), 2) << "the first state, then only the newest of those that waited";
    EXPECT_EQ(ModelOnDisk(), newest);
    EXPECT_TRUE(IsDatabaseFileLocked(path));
    // The kernel lets go of its own file here, so a lock that remains would belong to an earlier
    // write.
    h.kernel.CloseFile();
    EXPECT_FALSE(IsDatabaseFileLocked(path)) << "no file of an older write is left held";
}

TEST_F(DatabaseSaverTest, AFailedWriteIsShownOnceUntilASaveSucceeds) {
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    int failed = 0;
    QObject::connect(&saver, &DatabaseSaver::saveFailed, &saver, [&failed] { ++failed; });
    const std::string before = TempDir::ReadFile(path);
    // Enough new tasks that the database outgrows the limit part-way.
    AddTasks(2000);
    {
        // Leaves 4096 bytes above the old size, which the new tasks exceed. The limit lasts as
        // long as this block, so the save after it can succeed.
        FileSizeLimit limit(before.size() + 4096);
        for (int attempt = 0; attempt < 2; ++attempt) {
            saver.SaveInBackground();
            saver.WaitForPendingWrite();
        }
    }
    // Each failed attempt emits saveFailed, but only the first shows a message and sets the
    // status.
    EXPECT_EQ(failed, 2);
    ASSERT_EQ(h.prompter.Messages().size(), 1u);
    EXPECT_EQ(h.prompter.Messages()[0].kind, PromptKind::Error);
    const std::string& error = h.prompter.Messages()[0].text;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(status.texts, std::vector<std::string>{error});
    EXPECT_EQ(TempDir::ReadFile(path), before);
    EXPECT_TRUE(IsDatabaseFileLocked(path)) << "the kernel still holds the old file";

    saver.SaveInBackground();
    saver.WaitForPendingWrite();
    EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
    EXPECT_EQ(status.texts, (std::vector<std::string>{error, ""})) << "the failure is cleared from the status bar";

    // After a success the next failure is news again.
    AddTasks(2000);
    {
        // The successful save made the file larger, so the limit is taken from its present size
        // and not from the earlier one.
        FileSizeLimit limit(TempDir::ReadFile(path).size() + 4096);
        saver.SaveInBackground();
        saver.WaitForPendingWrite();
    }
    EXPECT_EQ(h.prompter.Messages().size(), 2u);
}

TEST_F(DatabaseSaverTest, TheLastWriteIsFinishedWhenTheSaverGoes) {
    {
        // The saver leaves its scope with a write possibly still running, so its destructor has to
        // finish that write and let the kernel adopt it. It also works without a status sink.
        DatabaseSaver saver(h.kernel, h.prompter, nullptr);
        saver.SaveInBackground();
    }
    EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
    h.kernel.CloseFile();
    EXPECT_FALSE(IsDatabaseFileLocked(path));
}

TEST_F(DatabaseSaverTest, SaveAndWaitWritesAtOnceAndThrowsWhatTheKernelThrows) {
    DatabaseSaver saver(h.kernel, h.prompter, &status);
    // This write may still be running when SaveAndWait is called; the file must end up with the
    // task added in between.
    saver.SaveInBackground();
    AddTasks(1);
    saver.SaveAndWait();
    EXPECT_FALSE(saver.IsWriting());
    EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));

    AddTasks(2000);
    // Declared after the saver, so the limit is lifted before the saver is destroyed.
    FileSizeLimit limit(TempDir::ReadFile(path).size() + 4096);
    EXPECT_THROW(saver.SaveAndWait(), DatabaseFileError);
    EXPECT_TRUE(h.prompter.Messages().empty()) << "the caller reports it";
}

TEST(DatabaseSaverWithoutAFile, NothingIsWrittenAndAStreamInMemoryIsWrittenInPlace) {
    FacadeHarness h;
    std::atomic<int> writes = 0;
    DatabaseSaver saver(h.kernel, h.prompter, nullptr);
    saver.SetHooks({[&writes] { ++writes; }, {}});
    saver.SaveInBackground();
    EXPECT_FALSE(saver.IsWriting());

    auto memory = std::make_unique<MemoryStream>();
    // The kernel takes over the stream, so this plain pointer is good only while the kernel keeps
    // it.
    const MemoryStream* stream = memory.get();
    h.kernel.SetStream(std::move(memory));
    saver.SaveInBackground();
    EXPECT_FALSE(saver.IsWriting());
    // The size is read straight after the call, without a wait, and the hook count below stays 0:
    // a stream in memory is written on the calling thread and not by the worker.
    EXPECT_GT(stream->Size(), 0u);
    saver.WaitForPendingWrite();
    EXPECT_EQ(writes.load(), 0);
    EXPECT_TRUE(h.prompter.Messages().empty());
}

} // namespace
} // namespace listora::test
