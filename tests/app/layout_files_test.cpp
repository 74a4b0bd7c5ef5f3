/*
 * Runs the tables of the window and layout files through SettingsTable against real files in a
 * temporary folder. For each case, sample text is read into a table, the file is emptied, and the
 * table is written out again, which must give the identical text. A second test covers two users
 * of one file writing separate rows, and the values a table holds before anything is read.
 */
#include "app/layout_files.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/settings.h"
#include "support/temp_dir.h"

namespace {

using namespace listora;
using listora::test::TempDir;

// Each window file as the program has always written it, every key with a value other than its
// default: reading it and writing every row back gives the same text.
struct FileCase {
    const char* name;
    std::span<const SettingDirective> table;
    const char* text;
    // Passed to the table for rows that name no section themselves; the print styles need it, the
    // other cases leave it empty.
    const char* section = "";
};

TEST(LayoutFiles, EveryFileReadsAndWritesBackTheSameText) {
    const FileCase cases[] = {
        {"dialog", DialogPlacementFile::kTable, "[Default]\nLeft=-5\nTop=40\nWidth=640\nHeight=480\n"},
        {"main window", MainWindowFile::kTable,
         "[Placement]\nLeft=10\nTop=20\nWidth=1000\nHeight=700\nMaximized=Y\n[Tray]\nHintCount=2\n"},
        {"find dialog", FindDialogFile::kTable,
         "[State]\nText=due soon\nMRU=\"due soon\",call\nScope=3\nNote=N\n[Default]\nLeft=300\nTop=200\n"},
        {"task editor", TaskEditorFile::kTable,
         "[History]\nCategory=12\nDueDate1=2026-03-04 00:00:00\nDueTime1=1899-12-30 09:30:00\nIsDueDate=Y\n"
         "[MRU]\nEH=ann@example.org,bob@example.org\n"},
        {"resource editor", ResourceEditorFile::kTable, "[MRU]\nDepartment=Sales,\"Field work\"\n"},
        {"print styles", PrintStylesFile::kTable,
         "[Task list]\nPageSize=5\nOrientation=1\nMarginLeft=1000\nMarginTop=1250\nMarginRight=0\nMarginBottom=2000\n",
         "Task list"},
        {"layout version", LayoutVersionFile::kTable, "[Version]\nValue=29\n"},
        {"layout state", LayoutStateFile::kTable, "[Layout]\nState=AAAA/w==\n"},
    };
    for (const FileCase& c : cases) {
        TempDir dir;
        TSettings file(dir.WriteFile("window.dsk", c.text));
        SettingsTable table(c.table, c.section);
        table.Read(file);
        // A row that still equals its default would not prove that its key was read, so sample
        // text added here must differ in every row.
        for (std::size_t row = 0; row < c.table.size(); ++row)
            EXPECT_NE(table.Value(row), c.table[row].defaultValue) << c.name << " " << c.table[row].key;
        // Emptied so that the text compared below can come only from the table, not from lines
        // left over in the file.
        dir.WriteFile("window.dsk", "");
        table.Write(file);
        EXPECT_EQ(TempDir::ReadFile(file.Path()), c.text) << c.name;
    }
}

TEST(LayoutFiles, TheMainWindowAndTheTrayEachWriteOnlyTheirOwnKeys) {
    TempDir dir;
    TSettings file(dir.WriteFile("TFrmMain.dsk", "[Tray]\nHintCount=1\n"));
    SettingsTable placement(MainWindowFile::kTable);
    placement.Set(MainWindowFile::kWidth, 800);
    // Only Width is chosen, so the other placement keys stay out of the file and the Tray section
    // already there survives.
    placement.Write(file, nullptr, {}, {MainWindowFile::kWidth});
    EXPECT_EQ(TempDir::ReadFile(file.Path()), "[Tray]\nHintCount=1\n[Placement]\nWidth=800\n");

    SettingsTable fresh(MainWindowFile::kTable);
    EXPECT_EQ(fresh.Int(MainWindowFile::kTrayHintCount), MainWindowFile::kInitialHintCount);
    EXPECT_EQ(SettingsTable(FindDialogFile::kTable).Int(FindDialogFile::kLeft), FindDialogFile::kNoPlace);
    // The print styles name their section when they are used.
    EXPECT_THROW(SettingsTable{PrintStylesFile::kTable}, std::logic_error);
}

} // namespace
