/*
 * Tests how the command line tool lets a user at a database: by password file or typed password,
 * while another program holds the file, and with wrong arguments. The tests write their databases,
 * run the tool and check its exit code together with what it printed; 0 stands for success, 1 for
 * a refused database and 2 for wrong usage. Most checks in the loops name their case, because a
 * failed EXPECT lets the loop go on.
 */
#include "cli_fixture.h"

#include "kernel/database_format.h"
#include "kernel/password_hash.h"
#include "storage/database_file.h"
#include "support/database_writer.h"
#include "support/scripted_prompter.h"

#include "core/clock.h"
#include "core/itm_task.h"
#include "kernel/facade.h"
#include "model/task_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace listora::test {
namespace {

using CliAccess = CliTest;

TEST_F(CliAccess, APasswordFileOpensAProtectedDatabase) {
    const std::string hashed = HashDatabasePassword("secret");
    // The password is the first line of the file without its line end, so "secret\r\nmore\n" opens
    // the database. It may differ in case from the stored one, but the whole word counts:
    // "secrets" does not open a database whose password is "secret".
    const struct {
        const char* name;
        std::string stored;
        std::string fileText;
        int exitCode;
    } cases[] = {
        {"right, hashed", hashed, "secret\n", 0},
        {"right, no line end", hashed, "secret", 0},
        {"right, CR LF", hashed, "secret\r\nmore\n", 0},
        {"typed in capitals, as the password window lowers them", hashed, "SeCrEt\n", 0},
        {"right, plain text of an older file", "secret", "secret\n", 0},
        {"wrong, hashed", hashed, "guess\n", 1},
        {"wrong, plain", "secret", "secrets\n", 1},
        {"empty", hashed, "", 1},
    };
    for (const auto& c : cases) {
        SampleOptions options;
        options.isProtected = 1;
        options.password = c.stored;
        const std::string path = Write("locked.tqdb", WriteSampleDatabase(21, options));
        const std::string passwordFile = Write("password.txt", c.fileText);

        const CliResult result = Run({"--password-file", passwordFile, "info", path});

        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.err;
        if (c.exitCode == 0) {
            // One search over three lines also fixes their order and that nothing stands between
            // them.
            EXPECT_NE(result.out.find("Protected: yes\nCategories: 3\nTasks: 2\n"), std::string::npos) << c.name;
        } else {
            EXPECT_NE(result.err.find("Invalid Password"), std::string::npos) << c.name << "\n" << result.err;
            // A refused password must not let even the number of tasks through.
            EXPECT_EQ(result.out.find("Tasks:"), std::string::npos) << c.name;
        }
        // Neither stream may show the password, whether it was right or wrong. The files are named
        // so that a printed path cannot set this off.
        EXPECT_EQ(result.out.find("secret"), std::string::npos) << c.name;
        EXPECT_EQ(result.err.find("secret"), std::string::npos) << c.name;
    }
}

TEST_F(CliAccess, OnATerminalThePasswordIsAskedForWithoutEcho) {
    SampleOptions options;
    options.isProtected = 1;
    options.password = HashDatabasePassword("secret");
    const std::string path = Write("locked.tqdb", WriteSampleDatabase(21, options));
    // Each typed entry answers one question, and three wrong ones end the run. Every wrong answer
    // is told, the last included, so the third case expects 3 messages. "secret!" is a wrong
    // answer that would still be found by the search for an echoed "secret".
    const struct {
        const char* name;
        std::vector<std::string> typed;
        int exitCode;
        int invalidShown;
    } cases[] = {
        {"right at once", {"secret"}, 0, 0},
        {"right at the third try", {"guess", "secret!", "secret"}, 0, 2},
        {"wrong three times", {"guess", "guess", "guess"}, 1, 3},
    };
    for (const auto& c : cases) {
        // The database is written once before the loop, as info only reads it.
        const CliResult result = RunCliOnTerminal({"info", path}, c.typed);

        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.out;
        EXPECT_EQ(result.out.find("secret"), std::string::npos) << c.name << "\n" << result.out;
        EXPECT_EQ(result.out.find("guess"), std::string::npos) << c.name << "\n" << result.out;
        int invalidShown = 0;
        // The condition moves the position to the next hit and the step moves it one character
        // past the start of that hit; without the step the same message would be found forever.
        for (std::size_t at = 0; (at = result.out.find("Invalid Password", at)) != std::string::npos; ++at) {
            ++invalidShown;
        }
        EXPECT_EQ(invalidShown, c.invalidShown) << c.name << "\n" << result.out;
        // Compares two truths, so the task count must appear when the run succeeds and must be
        // absent when it fails.
        EXPECT_EQ(result.out.find("Tasks: 2") != std::string::npos, c.exitCode == 0) << c.name << "\n" << result.out;
    }
}

TEST_F(CliAccess, AProtectedDatabaseWithoutTerminalOrPasswordFileIsRefused) {
    SampleOptions options;
    options.isProtected = 1;
    options.password = HashDatabasePassword("secret");
    const std::string path = Write("locked.tqdb", WriteSampleDatabase(21, options));

    const CliResult result = Run({"check", path});

    EXPECT_EQ(result.exitCode, 1);
    // The message has to name the option, so that the user learns how to give the password without
    // a terminal.
    EXPECT_NE(result.err.find("--password-file"), std::string::npos) << result.err;
}

TEST_F(CliAccess, AnUnprotectedDatabaseNeverReadsThePasswordFile) {
    const std::string path = Write("open.tqdb", WriteSampleDatabase(21));

    // This test never creates absent.txt, so success shows that a missing password file does not
    // matter when no password is needed. It also shows that the option may follow the command.
    const CliResult result = Run({"check", "--password-file", PathOf("absent.txt"), path});

    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// A program holds its database locked for writing, and saves by renaming a whole new file over it: the
// reading commands read the file as it is on disk meanwhile, and only an import, which would write it,
// is refused, with the reason told once.
TEST_F(CliAccess, ReadingCommandsWorkWhileTheProgramHoldsTheDatabase) {
    // Kept to prove at the end that the refused import left the file as it was.
    const std::string bytes = WriteSampleDatabase(21);
    const std::string path = Write("held.tqdb", bytes);
    const std::string csv = Write("one.csv", "\"name\"\r\n\"Imported\"\r\n");
    // Held until the test ends, so that the file stays open and locked during each of the runs
    // below.
    const std::unique_ptr<FileStream> held = OpenDatabaseFile(path);
    const struct {
        std::vector<std::string> command;
        const char* output;
    } cases[] = {
        {{"info", path}, "Tasks: 2\n"},
        {{"check", path}, ": OK\n"},
        {{"reminders", path}, ""},
        {{"export", "--format", "tqxml", path, PathOf("out.xml")}, ""},
        {{"export", "--format", "csv", path, PathOf("out.csv")}, ""},
    };
    for (const auto& c : cases) {
        const CliResult result = Run(c.command);

        EXPECT_EQ(result.exitCode, 0) << c.command.front() << "\n" << result.err;
        EXPECT_EQ(result.err, "") << c.command.front();
        EXPECT_NE(result.out.find(c.output), std::string::npos) << c.command.front() << "\n" << result.out;
    }
    // The exports are judged by the files they wrote, since the table above looks only at the
    // printed output.
    EXPECT_NE(TempDir::ReadFile(PathOf("out.csv")).find("\"id\",\"name\""), std::string::npos);
    EXPECT_NE(TempDir::ReadFile(PathOf("out.xml")).find("<Task"), std::string::npos);

    const CliResult import = Run({"import", "--format", "csv", path, csv});

    EXPECT_EQ(import.exitCode, 1);
    // The whole error text is compared, not searched, so a reason told twice or an added line
    // would fail here.
    EXPECT_EQ(import.err, "listora-cli: The database \"" + path + "\" is in use by another program\n");
    EXPECT_EQ(TempDir::ReadFile(path), bytes);
    EXPECT_TRUE(IsDatabaseFileLocked(path)) << "the program keeps its lock";
}

// What a program's save puts in place is what the next reading command reads, while the program goes on
// holding the new file.
TEST_F(CliAccess, AReadingCommandSeesTheProgramsLastSave) {
    const std::string path = WriteGeneratedDatabase(folder, "held.tqdb", 3);
    ManualClock clock{46100.0};
    ScriptedPrompter prompter;
    TTMFacade program(clock, prompter);
    // These two are ASSERTs because the steps below work on the opened and loaded model.
    ASSERT_TRUE(program.OpenFile(path));
    ASSERT_TRUE(program.Load(false));
    // The count before the change gives the later one its meaning: 3 tasks, one added and saved,
    // then 4. The line end in the search keeps 3 from matching 30.
    EXPECT_NE(Run({"info", path}).out.find("Tasks: 3\n"), std::string::npos);

    program.Tasks().CreateTask()->SetName("Added while held");
    program.Save();

    const CliResult result = Run({"info", path});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Tasks: 4\n"), std::string::npos) << result.out;
    EXPECT_TRUE(IsDatabaseFileLocked(path));
}

TEST_F(CliAccess, WrongUsageExitsWithTwo) {
    // The files named here are not created by the test, so the arguments alone have to decide the
    // result. The cases cover a missing or unknown command, missing or surplus paths, an unknown
    // option, an option without its value or with the wrong command, and a missing or unsupported
    // format; tqxml can be exported but not imported.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate", "db"},
        {"info"},
        {"info", "a", "b"},
        {"--verbose", "info", "db"},
        {"info", "db", "--password-file"},
        {"check", "--format", "csv", "db"},
        {"export", "db", "out"},
        {"export", "--format", "pdf", "db", "out"},
        {"export", "--format", "csv", "db"},
        {"import", "--format", "tqxml", "db", "in"},
    };
    for (const auto& arguments : cases) {
        const CliResult result = Run(arguments);
        // The empty case is told apart first, because front() on an empty vector is undefined.
        const std::string what = arguments.empty() ? "(none)" : arguments.front() + " ...";

        EXPECT_EQ(result.exitCode, 2) << what;
        // Usage after a mistake goes to the error stream and leaves the output empty, so a script
        // reading the output does not take it for a result. Help that was asked for goes to the
        // output instead, as the next test checks.
        EXPECT_NE(result.err.find("Usage: listora-cli"), std::string::npos) << what;
        EXPECT_TRUE(result.out.empty()) << what;
    }
}

TEST_F(CliAccess, HelpIsPrintedAndSucceeds) {
    const CliResult result = Run({"--help"});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("Usage: listora-cli"), std::string::npos);
}

TEST_F(CliAccess, APasswordFileOthersCanReadIsWarnedOf) {
    SampleOptions options;
    options.isProtected = 1;
    options.password = HashDatabasePassword("secret");
    const std::string path = Write("locked.tqdb", WriteSampleDatabase(21, options));
    // A read bit for the group or for others brings the warning: 0640 has the first, 0604 the
    // second and 0644 both, while 0600 and 0400 have neither. The warning does not stop the
    // command, so each case expects exit code 0.
    const struct {
        mode_t mode;
        bool warned;
    } cases[] = {
        {0600, false}, {0400, false}, {0640, true}, {0644, true}, {0604, true},
    };
    for (const auto& c : cases) {
        // The mode is set after writing, since chmod applies it exactly, while the mode of a newly
        // created file is reduced by the umask.
        const std::string passwordFile = Write("password.txt", "secret\n");
        ::chmod(passwordFile.c_str(), c.mode);

        const CliResult result = Run({"--password-file", passwordFile, "check", path});

        // std::oct makes a failure show the mode as it stands in the table, 640 and not 416.
        EXPECT_EQ(result.exitCode, 0) << std::oct << c.mode << "\n" << result.err;
        EXPECT_EQ(result.err.find("warning") != std::string::npos, c.warned) << std::oct << c.mode << "\n"
                                                                             << result.err;
        EXPECT_EQ(result.err.find("secret"), std::string::npos);
    }
}

} // namespace
} // namespace listora::test
