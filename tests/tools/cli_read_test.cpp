/*
 * Runs the tool's reading commands (info, check, backups and export) on databases written into the
 * test's folder, and compares exit codes, messages and files with what is expected. The tests
 * share a pattern: write a file, run the tool as a separate process, then look at the output and
 * often at the input's bytes, which reading must leave alone. The later tests turn to the exported
 * file itself: its permissions, a link at its path, and what is left when writing fails.
 * Environment, umask and file size limit belong to the whole process and are inherited by the
 * tool, so the tests that change them also put them back.
 */
#include "cli_fixture.h"

#include "core/clock.h"
#include "kernel/database_format.h"
#include "storage/database_backups.h"
#include "support/database_writer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace listora::test {
namespace {

using CliRead = CliTest;

TEST_F(CliRead, InfoTellsTheHeaderAndWhatTheDatabaseHolds) {
    SampleOptions options;
    options.applicationKind = 2;
    const std::string path = Write("team.tqdb", WriteSampleDatabase(21, options));

    const CliResult result = Run({"info", path});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Format version: 21\n"
                          "Application kind: 2 (Teamora)\n"
                          "Protected: no\n"
                          "Categories: 3\n"
                          "Tasks: 2\n"
                          "Presets: 1\n"
                          "Resources: 1\n"
                          "Assignments: 1\n"
                          "Layouts: 1\n");
}

TEST_F(CliRead, ReadingCommandsNeverConvertAnOldFile) {
    for (const std::int32_t version : {3, 6, 12, 18, 20}) {
        const std::string bytes = WriteSampleDatabase(version);
        // The name is the same in each round, so the file of the previous version is overwritten
        // and the byte comparison at the end concerns this version alone.
        const std::string path = Write("old.tqdb", bytes);
        const std::string what = "format " + std::to_string(version);

        const CliResult info = Run({"info", path});
        EXPECT_EQ(info.exitCode, 0) << what << info.err;
        EXPECT_NE(info.out.find("Format version: " + std::to_string(version) + "\n"), std::string::npos) << what;
        EXPECT_NE(info.out.find("Tasks: 2\n"), std::string::npos) << what;
        EXPECT_EQ(Run({"check", path}).exitCode, 0) << what;
        EXPECT_EQ(Run({"export", "--format", "csv", path, PathOf("old.csv")}).exitCode, 0) << what;

        EXPECT_EQ(TempDir::ReadFile(path), bytes) << what;
    }
}

TEST_F(CliRead, BackupsListsTheCopiesOfEveryEditionNewestFirstAndEachChecks) {
    // The value is copied into a string because a later setenv may invalidate the pointer that
    // getenv returned. The checks below are EXPECT and not ASSERT: a failing ASSERT would leave
    // the function before the variable is restored, and later tests would look for backups in this
    // test's folder.
    const std::string saved = std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
    const std::string data = PathOf("data");
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::string database = Write("work.tqdb", WriteSampleDatabase(21));
    // Both copies are made at nine o'clock, yet the listing shows T00:00:00: only the day of a
    // copy is reported. The clock is moved a day ahead between the copies to give them an order
    // that does not depend on how fast the test runs.
    ManualClock clock(EncodeDate(2027, 1, 2) + EncodeTime(9, 0));
    const std::filesystem::path older =
        DatabaseBackups(std::filesystem::path(data) / "planora" / "backups", clock).MakeCopy(database);
    clock.Set(EncodeDate(2027, 1, 3) + EncodeTime(9, 0));
    const std::filesystem::path newer =
        DatabaseBackups(std::filesystem::path(data) / "teamora" / "backups", clock).MakeCopy(database);

    // The listing has one line for each copy with tab-separated fields, the size and path being
    // those of the copy and not of the database. The newer copy lies in teamora and the older in
    // planora, so going through the folders alphabetically would give the wrong order.
    const CliResult listed = Run({"backups", database});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out, "2027-01-03T00:00:00\t" + std::to_string(std::filesystem::file_size(newer)) + "\t2\t" +
                              newer.string() + "\n2027-01-02T00:00:00\t" +
                              std::to_string(std::filesystem::file_size(older)) + "\t2\t" + older.string() + "\n");
    EXPECT_EQ(Run({"check", newer.string()}).exitCode, 0);
    EXPECT_EQ(Run({"backups", PathOf("never-saved.tqdb")}).out, "") << "no copies: nothing listed";
    if (saved.empty()) {
        ::unsetenv("XDG_DATA_HOME");
    } else {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    }
}

TEST_F(CliRead, AKindNoEditionWritesIsStillRead) {
    SampleOptions options;
    // 0x85 is 133 in decimal, and info prints the bare number, without the edition name in
    // brackets that kind 2 gets.
    options.applicationKind = 0x85;
    const std::string path = Write("odd.tqdb", WriteSampleDatabase(21, options));

    const CliResult result = Run({"info", path});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Application kind: 133\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Tasks: 2\n"), std::string::npos) << result.out;
}

TEST_F(CliRead, CheckPassesAWholeFileAndFailsADamagedOne) {
    const std::string whole = WriteSampleDatabase(21);
    // Each row gives the bytes to check and the expected outcome; a null reason marks the one that
    // must pass. The version in the last row is written as a 32-bit number, so the three bytes of
    // "cut in the header" end before a version is complete, while half of the whole file gets past
    // the header and breaks off later.
    const struct {
        const char* name;
        std::string bytes;
        int exitCode;
        const char* reason;
    } cases[] = {
        {"whole", whole, 0, nullptr},
        // The program starts a new database in an empty file; a check must not pass one cut to nothing.
        {"empty", "", 1, "empty file: no database"},
        {"cut in the tasks", whole.substr(0, whole.size() / 2), 1, kReadErrorMessage},
        {"cut in the header", whole.substr(0, 3), 1, kReadErrorMessage},
        {"unknown version", FieldWriter().Int32(22).Byte(0).Take(), 1, kReadErrorMessage},
    };
    for (const auto& c : cases) {
        const std::string path = Write("check.tqdb", c.bytes);

        const CliResult result = Run({"check", path});

        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.err;
        if (c.reason != nullptr) {
            EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.name << "\n" << result.err;
            // A script may look at standard output alone, so a failed check must not print OK
            // there, whatever it says on the error stream.
            EXPECT_EQ(result.out.find("OK"), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(result.err, "") << c.name;
        }
        // Holds for the damaged files too: check neither repairs them nor turns the empty one into
        // a new database.
        EXPECT_EQ(TempDir::ReadFile(path), c.bytes) << c.name;
    }
}

TEST_F(CliRead, InfoCountsACategoryTreeOfAnyDepth) {
    // One task under a chain of 600,000 nested categories. Code that went down the tree with one
    // call per level would risk exhausting the stack here, so this guards the walks that load and
    // count categories.
    const std::string path = WriteGeneratedDatabase(folder, "deep.tqdb", 1, 600'000);

    const CliResult result = Run({"info", path});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The chain and the default category every new database starts with.
    EXPECT_NE(result.out.find("Categories: 600001\n"), std::string::npos) << result.out;
}

TEST_F(CliRead, CheckOfAMissingFileFails) {
    const CliResult result = Run({"check", PathOf("absent.tqdb")});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(kReadErrorMessage), std::string::npos) << result.err;
    // The file's name must be in the message as well as the general reason, since a caller
    // checking several files could not tell otherwise which one failed.
    EXPECT_NE(result.err.find("absent.tqdb"), std::string::npos) << result.err;
}

TEST_F(CliRead, TqxmlExportIsAWholeDocumentOfTheFilesKind) {
    SampleOptions options;
    options.applicationKind = 2;
    const std::string path = Write("team.tqdb", WriteSampleDatabase(21, options));
    const std::string out = PathOf("team.xml");

    const CliResult result = Run({"export", "--format", "tqxml", path, out});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    pugi::xml_document document;
    // Parsing must succeed before the queries mean anything, hence ASSERT. A path that matches
    // nothing gives an empty node with empty text, so a missing element fails the comparisons
    // below and does not crash them.
    ASSERT_TRUE(document.load_file(out.c_str()));
    EXPECT_STREQ(document.select_node("/TQXML/Header/Type").node().text().get(), "2");
    EXPECT_STREQ(document.select_node("/TQXML/Header/Version").node().text().get(), "21");
    EXPECT_EQ(document.select_nodes("/TQXML/Body/TaskManager/Tasks/Task").size(), 2U);
    EXPECT_STREQ(document.select_node("/TQXML/Body/TaskManager/Tasks/Task[1]/Name").node().text().get(),
                 "Write report");
    EXPECT_EQ(document.select_nodes("//Resource").size(), 1U);
    EXPECT_EQ(document.select_nodes("//Assignment").size(), 1U);
}

TEST_F(CliRead, ExportIntoAnUnwritablePlaceFails) {
    const std::string path = Write("db.tqdb", WriteSampleDatabase(21));
    for (const char* format : {"tqxml", "csv"}) {
        // The parent folders do not exist, which stops the export even when the tests run as root;
        // a folder that is merely write-protected would not.
        const CliResult result = Run({"export", "--format", format, path, PathOf("no/such/folder/out")});

        EXPECT_EQ(result.exitCode, 1) << format;
        EXPECT_FALSE(result.err.empty()) << format;
    }
}

mode_t ModeOf(const std::string& path) {
    // lstat describes a link itself and not its target, so a link left at the path would not pass
    // with the target's mode. The mask drops the file type and keeps the permission bits with
    // setuid, setgid and sticky. The structure starts zeroed, so a failed call yields mode 0
    // beside the reported failure.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Restores the process's umask, which the tool inherits.
class Umask {
public:
    // umask sets the new mask and returns the previous one in a single call, so the old value is
    // saved here with no separate query.
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_old;
};

TEST_F(CliRead, AnExportIsNoMoreReadableThanItsDatabase) {
    // A fixed mask makes the expected modes independent of the shell the tests are started from.
    const Umask mask(022);
    // The exported mode is the database's mode less the bits in the umask: 0666 without 022 gives
    // 0644, while 0600 and 0640 have none of those bits and pass unchanged. A database private to
    // its owner must therefore not become readable to others through its export.
    const struct {
        mode_t database;
        mode_t exported;
    } cases[] = {
        {0600, 0600}, {0640, 0640}, {0644, 0644}, {0666, 0644}, // the umask still applies
    };
    for (const auto& c : cases) {
        for (const char* format : {"csv", "tqxml"}) {
            const std::string path = Write("db.tqdb", WriteSampleDatabase(21));
            ::chmod(path.c_str(), c.database);
            const std::string out = PathOf(std::string("out.") + format);
            // Without this the output of the previous round would still be there, and its mode
            // could be carried over and hide what the export does for a newly created file.
            std::filesystem::remove(out);

            const CliResult result = Run({"export", "--format", format, path, out});

            ASSERT_EQ(result.exitCode, 0) << format << "\n" << result.err;
            EXPECT_EQ(ModeOf(out), c.exported) << format << " from " << std::oct << c.database;
        }
    }
}

TEST_F(CliRead, AnExportReplacesALinkPlantedAtItsPath) {
    const std::string path = Write("db.tqdb", WriteSampleDatabase(21));
    for (const char* format : {"csv", "tqxml"}) {
        // The target is written afresh for each format, so damage done by the first round cannot
        // be mistaken for damage done by the second.
        const std::string elsewhere = Write("elsewhere", "precious");
        const std::string out = PathOf(std::string("out.") + format);
        std::filesystem::remove(out);
        std::filesystem::create_symlink(elsewhere, out);

        const CliResult result = Run({"export", "--format", format, path, out});

        ASSERT_EQ(result.exitCode, 0) << format << "\n" << result.err;
        // The three checks belong together: the link's target keeps its content, the path is no
        // longer a link, and the export's text is really at that path. Writing through the link
        // would fail the first two, and writing nothing the last.
        EXPECT_EQ(TempDir::ReadFile(elsewhere), "precious") << format;
        EXPECT_FALSE(std::filesystem::is_symlink(out)) << format;
        EXPECT_NE(TempDir::ReadFile(out).find("Write report"), std::string::npos) << format;
    }
}

TEST_F(CliRead, AFailedExportLeavesTheOldFileAndNothingHalfWritten) {
    // 300 notes of 200 bytes come to 60,000 bytes, well over the limit of 16,384 set below, so
    // either format breaks off midway. The database is generated before the limit exists, or it
    // could not be written itself.
    const std::string path = WriteGeneratedDatabase(folder, "big.tqdb", 300);
    for (const char* format : {"csv", "tqxml"}) {
        const std::string out = Write(std::string("out.") + format, "the previous export");
        CliResult result;
        {
            // The inner block ends the limit as soon as the tool has finished, so it does not
            // hamper what the test process writes afterwards; result is declared outside to
            // outlive it.
            const FileSizeLimit limit(16 * 1024);
            result = Run({"export", "--format", format, path, out});
        }

        EXPECT_EQ(result.exitCode, 1) << format;
        EXPECT_NE(result.err.find("File too large"), std::string::npos) << format << "\n" << result.err;
        EXPECT_EQ(TempDir::ReadFile(out), "the previous export") << format;
        // An unfinished temporary file would lie beside the target, in this same folder, so the
        // folder is searched for any name ending in .tmp.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
        }
    }
}

} // namespace
} // namespace listora::test
