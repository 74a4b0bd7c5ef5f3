/*
 * Drives the command-line tool through calendar import and export and judges it from outside, by
 * exit code, printed text and file bytes. The round trip goes from a sample database to a calendar
 * file and on into an empty database, and BodyOf makes the TQXML exports of both ends comparable.
 * The refusal test feeds bad calendars to a filled database and compares its bytes afterwards.
 */
#include "cli_fixture.h"

#include "support/database_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace listora::test {
namespace {

using CliIcs = CliTest;

// The TQXML body: the header names the file's kind, which a new database does not share, and a new
// database starts with its own category "My Tasks".
std::string BodyOf(const std::string& xml) {
    const auto from = xml.find("<Body>");
    std::string body = from == std::string::npos ? xml : xml.substr(from);
    const auto own = body.find("<name><![CDATA[My Tasks]]></name>");
    if (own != std::string::npos) {
        const auto begin = body.rfind("<Category>", own);
        // Starting one character into the closing tag makes this find the next tag, so the white
        // space between them is erased too and the rest lines up with a body that never held the
        // category.
        const auto end = body.find("<", body.find("</Category>", own) + 1);
        body.erase(begin, end - begin);
    }
    return body;
}

TEST_F(CliIcs, AnExportReadIntoAnEmptyDatabaseGivesTheSameTqxml) {
    SampleOptions team;
    team.applicationKind = 2;
    const std::string source = Write("source.tqdb", WriteSampleDatabase(21, team));
    const std::string ics = PathOf("tasks.ics");
    ASSERT_EQ(Run({"export", "--format", "ics", source, ics}).exitCode, 0);
    const std::string target = Write("target.tqdb", "");

    const CliResult imported = Run({"import", "--format", "ics", target, ics});

    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "2 tasks added, 0 updated.\n");
    ASSERT_EQ(Run({"export", "--format", "tqxml", source, PathOf("source.tqxml")}).exitCode, 0);
    ASSERT_EQ(Run({"export", "--format", "tqxml", target, PathOf("target.tqxml")}).exitCode, 0);
    EXPECT_EQ(BodyOf(TempDir::ReadFile(PathOf("target.tqxml"))), BodyOf(TempDir::ReadFile(PathOf("source.tqxml"))));

    // The first import has already stored both tasks, so reading the same file again must match
    // them and report updates; duplicates would show here as added tasks.
    const CliResult again = Run({"import", "--format", "ics", target, ics});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "0 tasks added, 2 updated.\n");
}

TEST_F(CliIcs, AMalformedFileIsRefusedAndTheDatabaseStaysAsItWas) {
    const std::string bytes = WriteSampleDatabase(21);
    const std::string target = Write("target.tqdb", bytes);
    for (const char* text : {"", "BEGIN:VTODO\r\nSUMMARY:x\r\nEND:VTODO\r\n", "not a calendar at all",
                             "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:1\r\nSUMMARY:cut off"}) {
        const std::string ics = Write("bad.ics", text);
        const CliResult result = Run({"import", "--format", "ics", target, ics});
        EXPECT_EQ(result.exitCode, 1) << text;
        EXPECT_NE(result.err.find("the database is unchanged"), std::string::npos) << result.err;
        EXPECT_EQ(TempDir::ReadFile(target), bytes) << text;
    }
}

} // namespace
} // namespace listora::test
