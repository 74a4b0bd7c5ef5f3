/*
 * Checks how Windows-style dialog settings are turned into what Qt expects: filter strings,
 * default suffixes and the starting path. The first two are plain text conversions, while the
 * starting path is split by looking at which folders exist, so that test builds a small tree on
 * disk.
 */
#include "ui/platform/file_dialogs.h"

#include "support/temp_dir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace listora {
namespace {

TEST(FileDialogFilterTest, WindowsFiltersBecomeQtFilters) {
    struct Case {
        const char* windows;
        const char* qt;
    };
    // Windows pairs a description with its patterns, split by bars. Qt wants one entry with the
    // patterns in brackets, separated by spaces, and ";;" between entries. A pattern already named
    // in the description must not appear twice, and text without a bar passes through unchanged.
    const Case cases[] = {
        {"Planora Database(*.tqdb)|*.tqdb", "Planora Database (*.tqdb)"},
        {"Text(*.txt)|*.txt|All files (*.*)|*.*", "Text (*.txt);;All files (*.*)"},
        {"Web page(*.htm;*.html)|*.htm;*.html", "Web page (*.htm *.html)"},
        {"CSV|*.csv", "CSV (*.csv)"},
        {"Everything", "Everything"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(ToQtFileFilter(QString::fromLatin1(c.windows)), QString::fromLatin1(c.qt));
    }
}

TEST(FileDialogFilterTest, DefaultSuffixLosesItsWildcardAndDot) {
    for (const char* given : {"*.tqdb", ".tqdb", "tqdb", " *.tqdb "}) {
        SCOPED_TRACE(given);
        EXPECT_EQ(ToQtDefaultSuffix(QString::fromLatin1(given)), QStringLiteral("tqdb"));
    }
    EXPECT_EQ(ToQtDefaultSuffix(QString()), QString());
}

// A folder missing on this machine (no ~/Documents) is never taken for a file name: the dialog opens in
// the nearest folder there is and proposes only the file that was asked for.
TEST(FileDialogStartTest, TheDialogOpensInTheNearestFolderThereIsWithTheProposedFileOnly) {
    test::TempDir dir;
    // Only home/Documents is made, so the "Missing" paths really have no folder.
    std::filesystem::create_directories(dir.Path() / "home" / "Documents");
    const QString home = QString::fromStdString((dir.Path() / "home").string());
    struct Case {
        QString initialPath;
        QString folder;
        QString fileName;
    };
    // A trailing slash means that no file is proposed. "Missing/Deeper/" has to climb two levels
    // to reach home, and an empty path gives no folder and no name.
    const Case cases[] = {
        {home + QStringLiteral("/Documents/"), home + QStringLiteral("/Documents"), QString()},
        {home + QStringLiteral("/Documents/tasks.csv"), home + QStringLiteral("/Documents"),
         QStringLiteral("tasks.csv")},
        {home + QStringLiteral("/Missing/"), home, QString()},
        {home + QStringLiteral("/Missing/Deeper/"), home, QString()},
        {home + QStringLiteral("/Missing/tasks.csv"), home, QStringLiteral("tasks.csv")},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialPath.toStdString());
        const FileDialogStart start = FileDialogStartOf(c.initialPath);
        EXPECT_EQ(start.folder, c.folder);
        EXPECT_EQ(start.fileName, c.fileName);
    }
}

} // namespace
} // namespace listora
