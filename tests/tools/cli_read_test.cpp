#include "cli_fixture.h"

#include "kernel/database_format.h"
#include "support/database_writer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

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

TEST_F(CliRead, AKindNoEditionWritesIsStillRead) {
    SampleOptions options;
    options.applicationKind = 0x85;
    const std::string path = Write("odd.tqdb", WriteSampleDatabase(21, options));

    const CliResult result = Run({"info", path});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Application kind: 133\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Tasks: 2\n"), std::string::npos) << result.out;
}

TEST_F(CliRead, CheckPassesAWholeFileAndFailsADamagedOne) {
    const std::string whole = WriteSampleDatabase(21);
    const struct {
        const char* name;
        std::string bytes;
        int exitCode;
    } cases[] = {
        {"whole", whole, 0},
        {"empty (a new database)", "", 0},
        {"cut in the tasks", whole.substr(0, whole.size() / 2), 1},
        {"cut in the header", whole.substr(0, 3), 1},
        {"unknown version", FieldWriter().Int32(22).Byte(0).Take(), 1},
    };
    for (const auto& c : cases) {
        const std::string path = Write("check.tqdb", c.bytes);

        const CliResult result = Run({"check", path});

        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.err;
        const bool saysReadError = result.err.find(kReadErrorMessage) != std::string::npos;
        EXPECT_EQ(saysReadError, c.exitCode != 0) << c.name << "\n" << result.err;
        EXPECT_EQ(TempDir::ReadFile(path), c.bytes) << c.name;
    }
}

TEST_F(CliRead, CheckOfAMissingFileFails) {
    const CliResult result = Run({"check", PathOf("absent.tqdb")});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(kReadErrorMessage), std::string::npos) << result.err;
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
        const CliResult result = Run({"export", "--format", format, path, PathOf("no/such/folder/out")});

        EXPECT_EQ(result.exitCode, 1) << format;
        EXPECT_FALSE(result.err.empty()) << format;
    }
}

} // namespace
} // namespace listora::test
