/*
 * Checks a save split into steps: PrepareSave builds the database's bytes in memory,
 * WritePreparedDatabase writes them to the target and returns the open file, and AdoptSavedFile
 * makes that file the kernel's own. The plain Save serves as the measure, since both ways must
 * give identical bytes. Between the steps the kernel can go on to another file, close or save
 * again, so adoption can be refused, and the tests cover that as well as writes that fail
 * half-way.
 */
#include "core/itm_kernel_listener.h"
#include "core/itm_task.h"
#include "io/memory_stream.h"
#include "kernel/password_hash.h"
#include "kernel/prepared_database.h"
#include "model/task_manager.h"
#include "storage/database_file.h"
#include "support/database_writer.h"
#include "support/facade_harness.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Logs only the notices of a save. The onBeforeSave hook runs inside the notice, while the kernel
// is busy, so a test can try a nested call there.
class SaveListener final : public ITMKernelListener {
public:
    std::vector<std::string> log;
    std::function<void()> onBeforeSave;

    void OnBeforeSave(Stream*) override {
        log.push_back("BeforeSave");
        if (onBeforeSave) {
            onBeforeSave();
        }
    }
    void OnAfterSave(Stream*) override { log.push_back("AfterSave"); }
    void OnAfterLoad(Stream*, bool) override {}
    void OnBeginUpdate() override {}
    void OnEndUpdate() override {}
};

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The sample database loaded and changed, so that what is saved differs from what is on disk.
class PreparedSave : public ::testing::Test {
protected:
    void SetUp() override {
        path = h.Database(WriteSampleDatabase(21));
        ASSERT_TRUE(h.kernel.OpenFile(path));
        ASSERT_TRUE(h.kernel.Load(false));
        AddTasks(3);
    }

    void AddTasks(int count) {
        for (int i = 0; i < count; ++i) {
            // The task is created before its name is built, so the count already includes it: with
            // the sample's two tasks, the first three are "Added 3", "Added 4" and "Added 5".
            h.kernel.Tasks().CreateTask()->SetName("Added " + std::to_string(h.kernel.Tasks().GetCount()));
        }
    }

    // What a second program reads from the file on disk.
    std::string ModelOnDisk() const {
        FacadeHarness reader;
        // Reads a copy because the fixture's kernel usually still holds the original, and a second
        // kernel would be refused.
        reader.folder.WriteFile("tm_date.dat", TempDir::ReadFile(path));
        EXPECT_TRUE(reader.kernel.OpenFile(reader.DatabasePath()));
        EXPECT_TRUE(reader.kernel.Load(false));
        return SummarizeModel(reader.kernel);
    }

    FacadeHarness h;
    std::string path;
};

TEST_F(PreparedSave, BytesAreWhatSaveWritesAndListenersAreToldOnce) {
    h.kernel.SetProtected(true);
    h.kernel.SetPassword("secret");
    SaveListener listener;
    h.kernel.AddListener(&listener);

    const PreparedDatabase prepared = h.kernel.PrepareSave();
    EXPECT_EQ(listener.log, (std::vector<std::string>{"BeforeSave", "AfterSave"}));
    EXPECT_EQ(prepared.target, std::filesystem::path(path));
    EXPECT_FALSE(h.kernel.IsBusy());

    h.kernel.Save();
    // Holds only if the password is hashed once and then kept. A fresh salt at each save would
    // make the two differ.
    EXPECT_EQ(prepared.Bytes(), TempDir::ReadFile(path));
}

TEST_F(PreparedSave, AProtectedDatabaseIsWrittenWithoutAccessForOthers) {
    for (const bool isProtected : {false, true}) {
        SCOPED_TRACE(isProtected);
        // The mode is set anew in each round, because the file adopted in one round is the file
        // the next one starts with.
        std::filesystem::permissions(path, std::filesystem::perms(0644));
        h.kernel.SetProtected(isProtected);
        const PreparedDatabase prepared = h.kernel.PrepareSave();
        ASSERT_TRUE(h.kernel.AdoptSavedFile(WritePreparedDatabase(prepared)));
        const auto mode = std::filesystem::status(path).permissions();
        // Protection takes away the access of others and leaves that of the group: 0644 becomes
        // 0640.
        EXPECT_EQ(mode, std::filesystem::perms(isProtected ? 0640 : 0644));
    }
}

// Room from an earlier save still holds that save's bytes: whatever it holds, the bytes built in it are
// exactly what Save writes. Room too small, or far larger than the database needs, is let go.
TEST_F(PreparedSave, BytesBuiltInGivenRoomAreWhatSaveWrites) {
    // Large enough that room sizes are far apart in pages; saved once, so that its size stays.
    AddTasks(2000);
    h.kernel.Save();
    const std::size_t wanted = h.kernel.SaveRoomSize();
    ASSERT_GT(wanted, std::size_t{100000});
    struct Case {
        const char* what;
        std::size_t size;
        bool used;
    };
    // Room is used from the size needed up to nearly twice that. Half the size is too small, and
    // twice the size plus 16 MiB counts as wasteful; in both cases the bytes are built elsewhere.
    const Case cases[] = {
        {"just enough", wanted, true},
        {"almost twice as much", 2 * wanted - 8192, true},
        {"too small", wanted / 2, false},
        {"far too large", 2 * wanted + (std::size_t{16} << 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulkMemory room(c.size);
        std::memset(room.Data(), 0x5A, room.Size());
        room.Discard();
        // Taken before the room is moved away. Comparing it with the address of the finished bytes
        // shows whether the room was used or let go.
        const void* roomData = room.Data();

        const PreparedDatabase prepared = h.kernel.PrepareSave(std::move(room));
        EXPECT_EQ(prepared.Bytes().data() == roomData, c.used);
        h.kernel.Save();
        EXPECT_EQ(prepared.Bytes(), TempDir::ReadFile(path));
    }
}

TEST_F(PreparedSave, APlainPasswordOfAnOlderFileIsPreparedHashed) {
    FacadeHarness legacy;
    SampleOptions options;
    options.isProtected = 1;
    options.password = "plain words";
    ASSERT_TRUE(legacy.kernel.OpenFile(legacy.Database(WriteSampleDatabase(20, options))));
    // Accepts any password, so that the load goes through and leaves the plain text in the kernel
    // for PrepareSave to deal with.
    legacy.kernel.SetPasswordCheck([](const std::string&, bool& rejected) { rejected = false; });
    ASSERT_TRUE(legacy.kernel.Load(false));
    ASSERT_EQ(legacy.kernel.GetPassword(), "plain words");

    const PreparedDatabase prepared = legacy.kernel.PrepareSave();
    EXPECT_EQ(prepared.Bytes().find("plain words"), std::string::npos);
    EXPECT_NE(legacy.kernel.GetPassword(), "plain words");
    EXPECT_TRUE(DatabasePasswordMatches(legacy.kernel.GetPassword(), "plain words"));
    // The kernel keeps the same hash that went into the bytes, so preparing changes its state and
    // not only the output.
    EXPECT_NE(prepared.Bytes().find(legacy.kernel.GetPassword()), std::string::npos);
}

TEST(PreparedSaveNothing, WhenThereIsNoFileOrTheKernelIsBusy) {
    FacadeHarness h;
    EXPECT_TRUE(h.kernel.PrepareSave().IsEmpty()) << "no stream";

    auto memory = std::make_unique<MemoryStream>();
    MemoryStream* stream = memory.get();
    h.kernel.SetStream(std::move(memory));
    SaveListener listener;
    h.kernel.AddListener(&listener);
    // A stream that is not a file is turned down before anything happens: no listener is told and
    // the stream stays empty.
    EXPECT_TRUE(h.kernel.PrepareSave().IsEmpty()) << "a stream that is not a file";
    EXPECT_TRUE(listener.log.empty());
    EXPECT_EQ(stream->Size(), 0u);

    ASSERT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true));
    PreparedDatabase nested;
    // The nested call comes while the outer one is busy and gets an empty result. It tells no
    // listener either; otherwise this hook would call itself again and the log would hold more
    // than one pair.
    listener.onBeforeSave = [&] { nested = h.kernel.PrepareSave(); };
    EXPECT_FALSE(h.kernel.PrepareSave().IsEmpty());
    EXPECT_TRUE(nested.IsEmpty()) << "while busy";
    EXPECT_EQ(listener.log, (std::vector<std::string>{"BeforeSave", "AfterSave"}));
}

TEST_F(PreparedSave, TheWrittenFileIsAdoptedAndStaysLocked) {
    const std::string model = SummarizeModel(h.kernel);
    std::unique_ptr<FileStream> written = WritePreparedDatabase(h.kernel.PrepareSave());
    // Remembered before ownership passes to the kernel, to check that it keeps this very stream,
    // and with it the lock, and does not open the path again.
    FileStream* file = written.get();
    ASSERT_TRUE(h.kernel.AdoptSavedFile(std::move(written)));
    EXPECT_EQ(h.kernel.GetStream(), file);
    EXPECT_EQ(h.kernel.GetFilePath(), std::filesystem::path(path));
    EXPECT_EQ(FolderEntries(h.folder.Path()), std::vector<std::string>{"tm_date.dat"});

    EXPECT_TRUE(IsDatabaseFileLocked(path));
    FacadeHarness other;
    EXPECT_FALSE(other.kernel.OpenFile(path));
    EXPECT_EQ(ModelOnDisk(), model);

    // The adopted file is the database from now on: saving replaces it, closing releases it.
    AddTasks(1);
    h.kernel.Save();
    EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
    h.kernel.CloseFile();
    EXPECT_FALSE(IsDatabaseFileLocked(path));
}

TEST_F(PreparedSave, AFileThatIsNoLongerTheDatabaseIsNotAdopted) {
    // In the last case the path is still the same but names a newer file, so comparing paths alone
    // would not be enough to refuse the older one.
    const std::vector<std::pair<const char*, std::function<void()>>> meanwhile = {
        {"another file opened", [&] { ASSERT_TRUE(h.kernel.OpenFile(h.folder.File("other.tqdb"), true)); }},
        {"the file closed", [&] { h.kernel.CloseFile(); }},
        {"saved again since", [&] { h.kernel.Save(); }},
    };
    for (const auto& [what, change] : meanwhile) {
        // Each round starts from the database opened afresh, since the change before it may have
        // left the kernel on another file or on none.
        h.kernel.CloseFile();
        ASSERT_TRUE(h.kernel.OpenFile(path));
        std::unique_ptr<FileStream> written = WritePreparedDatabase(h.kernel.PrepareSave());
        change();
        // Taken after the change: a refused adoption must leave the kernel with whatever it holds
        // by then.
        Stream* held = h.kernel.GetStream();
        EXPECT_FALSE(h.kernel.AdoptSavedFile(std::move(written))) << what;
        EXPECT_EQ(h.kernel.GetStream(), held) << what;
    }
    // The one left over was closed: the database is free once the kernel lets go of its file.
    h.kernel.CloseFile();
    EXPECT_FALSE(IsDatabaseFileLocked(path));
}

TEST_F(PreparedSave, AFailedWriteLeavesTheOldFileAndTheKernelsStream) {
    const std::string before = TempDir::ReadFile(path);
    Stream* held = h.kernel.GetStream();
    // Enough new tasks that the database outgrows the limit part-way.
    AddTasks(2000);
    const PreparedDatabase prepared = h.kernel.PrepareSave();
    // Makes sure that the limit set next is really exceeded; without this the write could succeed
    // and the test would prove nothing.
    ASSERT_GT(prepared.Bytes().size(), before.size() + 4096);
    {
        FileSizeLimit limit(before.size() + 4096);
        try {
            WritePreparedDatabase(prepared);
            ADD_FAILURE() << "the write reported success";
        } catch (const DatabaseFileError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
            EXPECT_EQ(error.code(), std::errc::file_too_large);
        }
    }
    EXPECT_EQ(TempDir::ReadFile(path), before);
    EXPECT_EQ(FolderEntries(h.folder.Path()), std::vector<std::string>{"tm_date.dat"});
    EXPECT_EQ(h.kernel.GetStream(), held);
    EXPECT_TRUE(IsDatabaseFileLocked(path));

    // The same prepared bytes are written again once the limit is gone: a failed write uses
    // nothing up, so a retry needs no new PrepareSave.
    EXPECT_TRUE(h.kernel.AdoptSavedFile(WritePreparedDatabase(prepared)));
    EXPECT_EQ(ModelOnDisk(), SummarizeModel(h.kernel));
}

} // namespace
} // namespace listora::test
