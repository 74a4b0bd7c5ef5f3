/*
 * Writes grid snapshots in four formats and reads them back with the independent readers, so a
 * file counts as good only if another program accepts it. The parameterised suite holds the
 * promises common to the formats: row order, old files kept on failure, paths named in errors, odd
 * content tolerated. The single-format tests then check typed values, widths, sections and
 * nesting. The same sample row has a different index in each reader, because the spreadsheet
 * reader puts one extra row in front and the HTML reader two.
 */
#include "exchange/grid_export/grid_export.h"
#include "exchange/grid_export/grid_html.h"
#include "exchange/grid_export/grid_text.h"
#include "exchange/grid_export/grid_xlsx.h"
#include "exchange/grid_export/grid_xml.h"

#include "grid_export_readers.h"
#include "support/sample_grid.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace listora::test {
namespace {

using Kind = GridSnapshotCell::Kind;

// The name has to be the same in each test of a format, as the folder listings are compared with
// it.
std::string FileName(GridExportFormat format) {
    return "export." + std::string(GridExportExtension(format));
}

// The text at a column of a row read back; empty past its end (a group row has one cell in some formats).
std::string At(const std::vector<std::string>& row, std::size_t column) {
    // Lets a group row with a single cell be compared at column 5 like a full row, giving an empty
    // text instead of reading past the end.
    return column < row.size() ? row[column] : std::string();
}

class GridExportFormats : public testing::TestWithParam<GridExportFormat> {
protected:
    std::string Export(const GridSnapshot& grid) {
        const std::string path = folder.File(FileName(GetParam()));
        WriteGrid(GetParam(), grid, path);
        return path;
    }

    TempDir folder;
};

// The file extension serves as the test name, so it must differ between formats and contain no
// dot.
INSTANTIATE_TEST_SUITE_P(All, GridExportFormats,
                         testing::Values(GridExportFormat::Spreadsheet, GridExportFormat::Html, GridExportFormat::Text,
                                         GridExportFormat::Xml),
                         [](const auto& info) { return std::string(GridExportExtension(info.param)); });

TEST_P(GridExportFormats, CaptionsRowsAndGroupsReadBackInOrder) {
    const ReadBack rows = ReadBackTexts(GetParam(), Export(SampleGrid()));
    // The text columns: Subject (first) and Note (last).
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Subject", "Note"},          {"Category: Work (2)", ""},     {"Priority: High (1)", ""},
        {kAwkwardText, kForeignText}, {"Priority: Low (1)", ""},      {"Write report", ""},
        {"Category: Home (1)", ""},   {"Water plants", "every week"}, {"Count: 3", ""}};
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(At(rows[i], 0), expected[i].first) << "row " << i;
        EXPECT_EQ(At(rows[i], 5), expected[i].second) << "row " << i;
    }
    // The export must be the only entry left, so a temporary file forgotten after a successful
    // write fails here too.
    EXPECT_EQ(FolderEntries(folder.Path().string()), std::vector<std::string>{FileName(GetParam())});
}

TEST_P(GridExportFormats, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const std::string path = folder.WriteFile(FileName(GetParam()), "old export");
    // Distinct texts, so that even compressed the file outgrows the limit.
    GridSnapshot grid = SampleGrid();
    for (int i = 0; i < 50000; ++i) {
        // 1000003 is prime and larger than the row count, so no two products leave the same
        // remainder: 1 gives 7919 and 127 gives 1005713 - 1000003 = 5710. The level -1 is that of
        // a row with cells rather than a group text.
        grid.rows.push_back(GridSnapshotRow{-1, "", {TextCell(std::to_string(i * 7919ULL % 1000003))}});
    }
    {
        // The braces end the limit before the checks below run.
        FileSizeLimit limit(64 * 1024);
        EXPECT_THROW(WriteGrid(GetParam(), grid, path), std::runtime_error);
    }
    // The failure comes after much data has been written, so the old content can survive only if
    // the target is not touched until the new file is complete.
    EXPECT_EQ(TempDir::ReadFile(path), "old export");
    EXPECT_EQ(FolderEntries(folder.Path().string()), std::vector<std::string>{FileName(GetParam())});
}

TEST_P(GridExportFormats, AFileThatCannotBeMadeIsNamedInTheMessage) {
    const std::string missingFolder = folder.File("missing") + "/" + FileName(GetParam());
    const std::string folderInTheWay = folder.File(FileName(GetParam()));
    // The folder takes the export's own name, so here the parent exists but the target cannot be
    // replaced by a file. The first path fails earlier, as its parent is missing.
    std::filesystem::create_directory(folderInTheWay);
    for (const std::string& path : {missingFolder, folderInTheWay}) {
        try {
            WriteGrid(GetParam(), SampleGrid(), path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(FolderEntries(folder.Path().string()), std::vector<std::string>{FileName(GetParam())});
    // Nothing may have been moved into the folder in place of replacing it.
    EXPECT_TRUE(std::filesystem::is_empty(folderInTheWay));
}

TEST_P(GridExportFormats, AnEmptyGridMakesAReadableFile) {
    // How many rows come back is left to the format. The main check is inside the reader, which
    // fails the test if it refuses the file; the loops only make sure that no text was invented.
    const ReadBack rows = ReadBackTexts(GetParam(), Export(GridSnapshot{}));
    for (const std::vector<std::string>& row : rows) {
        for (const std::string& text : row) {
            EXPECT_EQ(text, "");
        }
    }
}

// Long, broken and odd texts and values the formats cannot hold still give a file its reader takes.
TEST_P(GridExportFormats, OddCellsMakeAReadableFile) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::string megabyte(1024 * 1024, 'm');
    GridSnapshot grid;
    grid.title = "odd \x01 <title>";
    // \xE9 is a single byte in the grid's text and must come back as the two UTF-8 bytes C3 A9.
    // The widths 0 and -5 are no usable column widths, yet must not spoil the file.
    grid.columns = {{"A", "Caf\xE9", 0, GridSnapshotColumn::Align::Left},
                    {"B", "\x02", -5, GridSnapshotColumn::Align::Right}};
    GridSnapshotRow first;
    // The literal is split because b is a hex digit: written in one piece, \x01b would be read as
    // one escape.
    first.cells = {TextCell(megabyte), TextCell("caf\xE9 a\x01"
                                                "b\x7f")};
    GridSnapshotRow second;
    // NaN and infinity have no form as a spreadsheet number or date, so the cell has to fall back
    // to its display text.
    second.cells = {{"not a number", Kind::Number, kNaN}, {"someday", Kind::DateTime, kInfinity}};
    GridSnapshotRow third;
    // One date lies before the spreadsheet calendar begins and the other far beyond its end.
    third.cells = {{"before 1900", Kind::Date, -1000}, {"far", Kind::Date, 1e12}};
    GridSnapshotRow shortRow;
    // The short row has no cells at all, and the group claims level 40 with no parent groups above
    // it.
    grid.rows = {first, second, third, shortRow, GroupRow(40, "deep \x03")};

    const ReadBack rows = ReadBackTexts(GetParam(), Export(grid));
    // One caption row and the five rows of the grid: even the row without cells must keep its
    // place.
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(At(rows[0], 0), "Caf\xC3\xA9");
    // A spreadsheet cell holds at most 32767 characters, so the megabyte is cut there; the other
    // formats must keep it whole.
    const std::size_t kept = GetParam() == GridExportFormat::Spreadsheet ? 32767 : megabyte.size();
    EXPECT_EQ(At(rows[1], 0), megabyte.substr(0, kept));
    // Only the start is compared, which leaves open what a format does with the control bytes that
    // follow.
    EXPECT_TRUE(At(rows[1], 1).starts_with("caf\xC3\xA9 a")) << At(rows[1], 1);
    EXPECT_EQ(At(rows[2], 0), "not a number");
    EXPECT_EQ(At(rows[3], 0), "before 1900");
    EXPECT_TRUE(At(rows[5], 0).starts_with("deep ")) << At(rows[5], 0);
}

TEST(GridExportXlsx, TypedCellsAreSpreadsheetValues) {
    TempDir folder;
    const std::string path = folder.File("grid.xlsx");
    WriteGridXlsx(SampleGrid(), path);
    const ReadBack rows = ReadBackXlsx(path);
    // The title row, the captions and eight rows from the grid, so the first data row is rows[4],
    // after the two group rows.
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[0].at(0), "title:Planora");
    EXPECT_EQ(rows[0].at(1), "freeze:A2");
    EXPECT_EQ(rows[1], (std::vector<std::string>{"*s:Subject", "*s:Priority", "*s:Due Date", "*s:Created", "*s:Done",
                                                 "*s:Note"}));
    EXPECT_EQ(rows[2].at(0), "*s:Category: Work (2)");
    EXPECT_EQ(rows[4], (std::vector<std::string>{
                           "s:" + std::string(kAwkwardText), "n:12.5", "d:2024-05-01T00:00:00|yyyy-mm-dd",
                           "d:2024-04-02T14:30:00|yyyy-mm-dd hh:mm", "b:True", "s:" + std::string(kForeignText)}));
    EXPECT_EQ(rows[6].at(4), "b:False");
    EXPECT_EQ(rows[9].at(0), "*s:Count: 3");
}

TEST(GridExportXlsx, ColumnsAreAsWideAsOnTheScreen) {
    TempDir folder;
    const std::string path = folder.File("grid.xlsx");
    WriteGridXlsx(SampleGrid(), path);
    const std::vector<std::string> head = ReadBackXlsx(path).at(0);
    // 200 pixels are 28.6 characters of the default font with the padding, 60 pixels 8.6.
    EXPECT_NE(std::find(head.begin(), head.end(), "A=28.6"), head.end()) << testing::PrintToString(head);
    // Both widths match 7 pixels per character: 200 / 7 = 28.57 and 60 / 7 = 8.57, rounded to one
    // decimal.
    EXPECT_NE(std::find(head.begin(), head.end(), "B=8.6"), head.end());
}

TEST(GridExportXlsx, MoreRowsThanASheetHoldsAreRefusedBeforeAnythingIsWritten) {
    TempDir folder;
    GridSnapshot grid = SampleGrid();
    // 1048576 is the number of rows in a sheet, so with the caption row on top the grid is too
    // long. resize() keeps the sample rows and fills up with groups.
    grid.rows.resize(1048576, GroupRow(0, "g"));
    EXPECT_THROW(WriteGridXlsx(grid, folder.File("big.xlsx")), GridExportError);
    // The row count must be checked before any file is opened, or a partial or temporary file
    // would be left here.
    EXPECT_TRUE(FolderEntries(folder.Path().string()).empty());
}

TEST(GridExportHtml, IsAUtf8DocumentWithOneTable) {
    TempDir folder;
    const std::string path = folder.File("grid.html");
    WriteGridHtml(SampleGrid(), path);
    const ReadBack rows = ReadBackHtml(path);
    // Charset, title, captions, seven body rows and the footer; a row's first entry is its
    // section, so cells start at index 1.
    ASSERT_EQ(rows.size(), 11U);
    EXPECT_EQ(rows[0], std::vector<std::string>{"meta:utf-8"});
    EXPECT_EQ(rows[1], std::vector<std::string>{"title:Planora"});
    EXPECT_EQ(rows[2], (std::vector<std::string>{"thead", "th:1:Subject", "th:1:Priority", "th:1:Due Date",
                                                 "th:1:Created", "th:1:Done", "th:1:Note"}));
    // The group cell spans all 6 columns, while the footer below keeps one cell per column.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"tbody.group", "td:6:Category: Work (2)"}));
    EXPECT_EQ(rows[5].at(1), "td:1:" + std::string(kAwkwardText));
    EXPECT_EQ(rows[10].at(0), "tfoot");
    EXPECT_EQ(rows[10].at(1), "td:1:Count: 3");
}

TEST(GridExportXml, GroupsHoldTheirRowsAndTypedCellsCarryTheirValues) {
    TempDir folder;
    const std::string path = folder.File("grid.xml");
    WriteGridXml(SampleGrid(), path);
    // The declaration must be the very first bytes, so no byte order mark may come before it.
    EXPECT_TRUE(TempDir::ReadFile(path).starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    const ReadBack rows = ReadBackXml(path);
    ASSERT_EQ(rows.size(), 9U);
    EXPECT_EQ(rows[1], std::vector<std::string>{"group:0:Category: Work (2):0"});
    // The level written in the file and the real nesting depth are both 1, so this group lies
    // inside the Category group. The Home group further down is back at depth 0, which shows that
    // the earlier groups were closed before it.
    EXPECT_EQ(rows[2], std::vector<std::string>{"group:1:Priority: High (1):1"});
    // Typed cells carry the display text and a value in a fixed notation side by side: "Yes" stays
    // readable while the value says true.
    EXPECT_EQ(rows[3], (std::vector<std::string>{kAwkwardText, "12.5|number=12.5", "2024-05-01|date=2024-05-01",
                                                 "2024-04-02T14:30|datetime=2024-04-02T14:30:00", "Yes|boolean=true",
                                                 kForeignText}));
    EXPECT_EQ(rows[4], std::vector<std::string>{"group:1:Priority: Low (1):1"});
    EXPECT_EQ(rows[6], std::vector<std::string>{"group:0:Category: Home (1):0"});
    EXPECT_EQ(rows[7].at(0), "Water plants");
    EXPECT_EQ(rows[8].at(1), "Count: 3");
}

TEST(GridExportText, EveryLineHasAFieldPerColumnAndCellsKeepToTheirField) {
    TempDir folder;
    GridSnapshot grid = SampleGrid();
    // Row 2 of the grid is the first data row, after two groups; the caption line makes it rows[3]
    // when read back.
    grid.rows[2].cells[5].text = "one\ttwo\nthree\r\nfour";
    const std::string path = folder.File("grid.txt");
    WriteGridText(grid, path);
    const ReadBack rows = ReadBackText(path);
    ASSERT_EQ(rows.size(), 9U);
    for (const std::vector<std::string>& row : rows) {
        // Group and footer lines are padded to six fields as well, so a column keeps its position
        // on every line.
        EXPECT_EQ(row.size(), 6U);
    }
    // Each tab, CR and LF becomes one space, so the CR LF before "four" leaves two.
    EXPECT_EQ(rows[3].at(5), "one two three  four");
    EXPECT_EQ(rows[3].at(2), "2024-05-01");
}

} // namespace
} // namespace listora::test
