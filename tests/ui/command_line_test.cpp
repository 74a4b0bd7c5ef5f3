/*
 * Feeds tables of argument lists to ReadCommandLine and checks its answer: run with a database
 * path, or end with a status and a text for output or error.
 */
#include "ui/shell/command_line.h"

#include <gtest/gtest.h>

namespace listora::test {
namespace {

using Arguments = std::vector<std::string>;

// The file to open is the first argument that is no option, past Qt's own options and their values;
// Listora takes none.
TEST(CommandLine, TheDatabaseFileIsTheFirstArgumentPastTheOptionsOfQt) {
    struct Case {
        Arguments arguments;
        TApplicationKind kind;
        std::string databasePath;
    };
    // The value "fusion" belongs to -style and is skipped, while --platform=offscreen carries its
    // own value. Past "--" a leading dash no longer makes an option, and a lone "-" counts as a
    // file name.
    const Case cases[] = {
        {{"planora"}, akOrganizer, ""},
        {{"planora", "work.tqdb"}, akOrganizer, "work.tqdb"},
        {{"/usr/bin/teamora", "team.tqdb", "other.tqdb"}, akTeam, "team.tqdb"},
        {{"planora", "-style", "fusion", "work.tqdb"}, akOrganizer, "work.tqdb"},
        {{"planora", "--platform=offscreen", "-reverse", "work.tqdb"}, akOrganizer, "work.tqdb"},
        {{"planora", "--", "-odd.tqdb"}, akOrganizer, "-odd.tqdb"},
        {{"planora", "-"}, akOrganizer, "-"},
        {{"listora", "work.tqdb"}, akSingleUser, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CommandLineRequest request = ReadCommandLine(c.arguments, c.kind, "1.2.3.0");
        EXPECT_TRUE(request.run) << request.error;
        EXPECT_EQ(request.databasePath, c.databasePath);
    }
}

TEST(CommandLine, HelpVersionAndUnknownOptionsEndTheProgramWithTheirStatus) {
    struct Case {
        Arguments arguments;
        // A negative status marks a case where the program runs; the exit status is then not
        // compared.
        int status;
        std::string outputStart;
        std::string errorStart;
    };
    const Case cases[] = {
        {{"/opt/bin/planora", "--help"}, 0, "Usage: planora [OPTION]... [DATABASE_FILE]\n", ""},
        {{"planora", "work.tqdb", "-h"}, 0, "Usage: planora [OPTION]... [DATABASE_FILE]\n", ""},
        {{"planora", "--version"}, 0, "Planora 1.2.3\n", ""},
        {{"planora", "--verbose"}, 2, "", "planora: unknown option '--verbose'\nTry 'planora --help'"},
        {{"planora", "--", "--help"}, -1, "", ""}, // a file named "--help": the program runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CommandLineRequest request = ReadCommandLine(c.arguments, akOrganizer, "1.2.3.0");
        EXPECT_EQ(request.run, c.status < 0);
        if (c.status >= 0) {
            EXPECT_EQ(request.exitStatus, c.status);
        }
        // Only the start is compared, over the length of the expected text; substr copes with an
        // output shorter than that.
        EXPECT_EQ(request.output.substr(0, c.outputStart.size()), c.outputStart);
        EXPECT_EQ(request.error.substr(0, c.errorStart.size()), c.errorStart);
    }
    const CommandLineRequest listora = ReadCommandLine({"listora", "--help"}, akSingleUser, "1.2.3.0");
    // Everything before the first line break is the usage line, which offers no file in this
    // edition.
    EXPECT_EQ(listora.output.substr(0, listora.output.find('\n')), "Usage: listora [OPTION]...");
    EXPECT_EQ(listora.output.find("DATABASE_FILE"), std::string::npos);
}

} // namespace
} // namespace listora::test
