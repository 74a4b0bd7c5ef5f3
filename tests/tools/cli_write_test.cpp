/*
 * Runs the tool's import and reminders commands on databases in a test folder and checks what is
 * saved, what is printed and what a failure leaves behind. A typical test writes a database and a
 * CSV file, runs the import, then reads the database back as raw bytes for its header and through
 * TaskNamesIn for its tasks. Where an import must fail, the bytes kept from before the run are
 * compared with the file afterwards, so a partial save cannot pass unnoticed.
 */
#include "cli_fixture.h"

#include "kernel/database_format.h"
#include "support/database_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using CliWrite = CliTest;

// Reads the first four bytes as a little-endian number, starting with the highest byte. Bytes 15
// 00 00 00 in hex leave value at 0 for three steps and then give 21. Input shorter than four bytes
// makes at throw, which fails the test.
std::int32_t VersionOf(const std::string& bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // The cast to an unsigned byte comes first because char may be signed: a byte of 0x80 or
        // more would otherwise widen to a negative number and set all the higher bits.
        value = (value << 8) | static_cast<std::uint8_t>(bytes.at(static_cast<std::size_t>(i)));
    }
    return static_cast<std::int32_t>(value);
}

TEST_F(CliWrite, CsvRoundTripSavesTheImportedTasks) {
    const std::string source = Write("source.tqdb", WriteSampleDatabase(21));
    const std::string csv = PathOf("tasks.csv");
    ASSERT_EQ(Run({"export", "--format", "csv", source, csv}).exitCode, 0);
    // Checked before the import, so that an export that wrote nothing is not mistaken for a fault
    // of the import.
    ASSERT_FALSE(TempDir::ReadFile(csv).empty());
    // An empty file is a new database, as the program creates it.
    const std::string target = Write("target.tqdb", "");

    const CliResult result = Run({"import", "--format", "csv", target, csv});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Operation is successfully accomplished\n");
    EXPECT_EQ(VersionOf(TempDir::ReadFile(target)), kDatabaseFormatVersion);
    // The names are compared as an ordered list, so the import must also keep the order of the
    // rows.
    EXPECT_EQ(TaskNamesIn(target, 0), (std::vector<std::string>{"Write report", "Buy milk"}));
}

TEST_F(CliWrite, RemindersListsTheArmedRemindersOfImportedTasks) {
    // The three rows cover a full time, an empty one and one without seconds.
    const std::string path = Write("reminders.tqdb", "");
    const std::string csv = Write("reminders.csv", "\"name\",\"reminder_datetime\"\r\n"
                                                   "\"Call Anna\",\"2031-05-06 07:08:09\"\r\n"
                                                   "\"No alarm\",\"\"\r\n"
                                                   "\"Pay rent\",\"2030-01-02 03:04\"\r\n");
    ASSERT_EQ(Run({"import", "--format", "csv", path, csv}).exitCode, 0);

    const CliResult result = Run({"reminders", path});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Rows come in the order of the file, not of time: 2031 stands before 2030. The task with an
    // empty time is left out, and 03:04 is printed with its seconds as 00.
    EXPECT_EQ(result.out, "2031-05-06T07:08:09\tCall Anna\n2030-01-02T03:04:00\tPay rent\n");
    // A file that cannot be read gives status 1, while a command without its argument gives 2.
    EXPECT_EQ(Run({"reminders", PathOf("absent.tqdb")}).exitCode, 1);
    EXPECT_EQ(Run({"reminders"}).exitCode, 2);
}

TEST_F(CliWrite, ImportWritesBackTheKindTheFileHad) {
    for (const std::uint8_t kind : {0, 1, 2}) {
        SampleOptions options;
        options.applicationKind = kind;
        // Written in version 20, so the import has to raise the version and still carry the kind
        // over.
        const std::string path = Write("kind.tqdb", WriteSampleDatabase(20, options));
        const std::string csv = Write("one.csv", "\"name\"\r\n\"Imported\"\r\n");

        const CliResult result = Run({"import", "--format", "csv", path, csv});

        ASSERT_EQ(result.exitCode, 0) << int{kind} << "\n" << result.err;
        const std::string saved = TempDir::ReadFile(path);
        EXPECT_EQ(VersionOf(saved), kDatabaseFormatVersion) << int{kind};
        // The kind is the single byte right after the four bytes of the version.
        EXPECT_EQ(static_cast<std::uint8_t>(saved.at(4)), kind);
        // The sample's two tasks and the imported one make three, so the import adds to what is
        // there and does not replace it.
        EXPECT_EQ(TaskNamesIn(path, kind).size(), 3U) << int{kind};
    }
}

TEST_F(CliWrite, ALegacyFileIsSavedAsTheSingleUserEditions) {
    const std::string path = Write("legacy.dat", WriteSampleDatabase(5));
    const std::string csv = Write("one.csv", "\"name\"\r\n\"Imported\"\r\n");

    ASSERT_EQ(Run({"import", "--format", "csv", path, csv}).exitCode, 0);

    const std::string saved = TempDir::ReadFile(path);
    EXPECT_EQ(VersionOf(saved), kDatabaseFormatVersion);
    // The byte after the version must be 0 once the file is saved in the current format.
    EXPECT_EQ(saved.at(4), 0);
}

TEST_F(CliWrite, AFileOfAKindNoEditionWritesIsNotWritten) {
    SampleOptions options;
    options.applicationKind = 5;
    // The bytes are kept because the refusal must come before anything is written. A file of such
    // a kind can be read but not saved.
    const std::string bytes = WriteSampleDatabase(21, options);
    const std::string path = Write("odd.tqdb", bytes);
    const std::string csv = Write("one.csv", "\"name\"\r\n\"Imported\"\r\n");

    const CliResult result = Run({"import", "--format", "csv", path, csv});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(kForeignKindMessage), std::string::npos) << result.err;
    EXPECT_EQ(TempDir::ReadFile(path), bytes);
}

TEST_F(CliWrite, AFailedImportLeavesTheDatabaseAsItWas) {
    const std::string bytes = WriteSampleDatabase(21);
    const std::string path = Write("db.tqdb", bytes);

    const CliResult result = Run({"import", "--format", "csv", path, PathOf("absent.csv")});

    EXPECT_EQ(result.exitCode, 1);
    // The message must name the CSV file, as the command takes two paths and either could be the
    // one at fault.
    EXPECT_NE(result.err.find("absent.csv"), std::string::npos) << result.err;
    EXPECT_EQ(TempDir::ReadFile(path), bytes);
}

TEST_F(CliWrite, ImportIntoADamagedDatabaseFailsWithoutWriting) {
    // The first 100 bytes hold a full header but not the whole database, so loading starts and
    // then fails.
    const std::string bytes = WriteSampleDatabase(21).substr(0, 100);
    const std::string path = Write("db.tqdb", bytes);
    const std::string csv = Write("one.csv", "\"name\"\r\n\"Imported\"\r\n");

    const CliResult result = Run({"import", "--format", "csv", path, csv});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(kReadErrorMessage), std::string::npos) << result.err;
    EXPECT_EQ(TempDir::ReadFile(path), bytes);
}

// A full disk (here a file size limit) fails the save: the user hears why once, and never of success.
TEST_F(CliWrite, AFailedSaveSaysWhyAndNothingOfSuccess) {
    const std::string bytes = WriteSampleDatabase(21);
    const std::string path = Write("db.tqdb", bytes);
    std::string csv = "\"name\"\r\n";
    // Each of the 300 names has over 200 characters, so the tasks need more than 60,000 bytes.
    for (int i = 0; i < 300; ++i) {
        csv += "\"Imported task " + std::to_string(i) + " " + std::string(200, 'x') + "\"\r\n";
    }
    // The CSV file is written before the limit is in force, so that the limit bears on the tool's
    // save and not on the test's own preparation.
    const std::string csvPath = Write("many.csv", csv);
    CliResult result;
    {
        // Leaves 4096 bytes above the present size. The database as it stands would fit, but with
        // the imported names it cannot.
        const FileSizeLimit limit(bytes.size() + 4096);
        result = Run({"import", "--format", "csv", path, csvPath});
    }

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.find("successfully"), std::string::npos) << result.err;
    // The database was read without trouble, so the failed save must not be reported as a read
    // error.
    EXPECT_EQ(result.err.find(kReadErrorMessage), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Cannot save the database"), std::string::npos) << result.err;
    const std::size_t reason = result.err.find("File too large");
    ASSERT_NE(reason, std::string::npos) << result.err;
    // Searching on from just behind the first find shows that the reason is printed once and not
    // repeated by a second layer.
    EXPECT_EQ(result.err.find("File too large", reason + 1), std::string::npos) << result.err;
    EXPECT_EQ(TempDir::ReadFile(path), bytes);
    // A save that failed halfway must also remove its temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
    }
}

} // namespace
} // namespace listora::test
