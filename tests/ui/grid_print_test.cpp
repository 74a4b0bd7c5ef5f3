#include "ui/views/grid_print/grid_printer.h"

#include "pdf_text.h"
#include "support/sample_grid.h"
#include "support/temp_dir.h"
#include "ui/views/grid_print/grid_print_dialogs.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace listora::test {
namespace {

bool Holds(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

// Padding to four digits keeps one name from being part of another: "Task 1" would also be found
// in "Task 10" and spoil the check that each row appears once.
std::string TaskName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Task %04d", i);
    return name;
}

class GridPrinting : public ::testing::Test {
protected:
    std::vector<std::string> Print(const GridSnapshot& grid) {
        const std::string path = folder.File("grid.pdf");
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. Each call writes over the same file.
        EXPECT_TRUE(PrintToPdf(grid, QString::fromStdString(path)));
        return PdfPages(path);
    }

    TempDir folder;
};

TEST_F(GridPrinting, EveryPageHasTheTitleTheCaptionsAndItsNumber) {
    GridSnapshot grid = SampleGrid();
    for (int i = 0; i < 150; ++i) {
        // True for i = 0, 40, 80 and 120, which gives Group 0 to Group 3.
        if (i % 40 == 0) {
            grid.rows.push_back(GroupRow(0, "Group " + std::to_string(i / 40)));
        }
        grid.rows.push_back(GridSnapshotRow{-1, "", {TextCell(TaskName(i))}});
    }
    const std::vector<std::string> pages = Print(grid);
    // With at least three pages there is one that is neither first nor last, so the headings are
    // checked there too.
    ASSERT_GE(pages.size(), 3U);
    const std::string count = std::to_string(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_TRUE(Holds(pages[i], "Planora"));
        EXPECT_TRUE(Holds(pages[i], "Subject"));
        EXPECT_TRUE(Holds(pages[i], "Due Date"));
        EXPECT_TRUE(Holds(pages[i], "Page " + std::to_string(i + 1) + " of " + count));
    }
    // Each row once, in order, across the pages; groups and the footer among them.
    std::string all;
    for (const std::string& page : pages) {
        all += page;
    }
    std::size_t at = 0;
    for (int i = 0; i < 150; ++i) {
        // Searching from the previous hit proves the order, and the second search proves that no
        // row is printed again after a page break.
        const std::size_t found = all.find(TaskName(i), at);
        ASSERT_NE(found, std::string::npos) << TaskName(i);
        EXPECT_EQ(all.find(TaskName(i), found + 1), std::string::npos) << TaskName(i);
        at = found;
    }
    for (const char* text :
         {"Category: Work (2)", "Priority: High (1)", "Group 0", "Group 3", "Write report", "12.5", "2024-05-01"}) {
        EXPECT_TRUE(Holds(all, text)) << text;
    }
    EXPECT_TRUE(Holds(pages.back(), "Count: 3"));
    EXPECT_TRUE(Holds(pages.front(), "Call <Anna> & \"Bob\""));
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_TRUE(Holds(pages.front(), "Gr\xC3\xBC\xC3\x9F"
                                     "e"));
}

TEST_F(GridPrinting, AnEmptyGridIsOnePage) {
    GridSnapshot grid;
    grid.title = "Listora";
    const std::vector<std::string> pages = Print(grid);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(Holds(pages[0], "Listora"));
    EXPECT_TRUE(Holds(pages[0], "Page 1 of 1"));
}

// A very long text ends in an ellipsis in its cell; broken and control characters print as text.
TEST_F(GridPrinting, OddTextsKeepToTheirCells) {
    GridSnapshot grid = SampleGrid();
    // A megabyte of text in one cell must be cut off, not wrapped; the single page expected below
    // would not hold it.
    grid.rows[2].cells[0].text = "Start " + std::string(1024 * 1024, 'w');
    // A lone E9 is not valid UTF-8; it must print as the Latin-1 letter, which is C3 A9 in UTF-8.
    // The line break and the tab each turn into a space.
    grid.rows[4].cells[0].text = "caf\xE9 line\nbreak\ttab";
    // 50 is far beyond the 0 used for the other groups, and the caption must still be readable on
    // the page.
    grid.rows.push_back(GroupRow(50, "Deep group"));
    const std::vector<std::string> pages = Print(grid);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(Holds(pages[0], "Start www"));
    // These three bytes are the ellipsis character in UTF-8.
    EXPECT_TRUE(Holds(pages[0], "\xE2\x80\xA6"));
    EXPECT_TRUE(Holds(pages[0], "caf\xC3\xA9 line break tab"));
    EXPECT_TRUE(Holds(pages[0], "Deep group"));
}

using Kind = GridSnapshotCell::Kind;
using Align = GridSnapshotColumn::Align;

constexpr const char* kLongName = "Prepare the quarterly budget for the board"; // 42 characters
constexpr const char* kFullDate = "21 Dec 2026 17:00:00";

GridSnapshotColumn Column(const char* caption, int width, Align align = Align::Left) {
    return {caption, caption, width, align};
}

// The task list with the columns a user shows: a check box, names, priorities, full dates, statuses,
// categories; `wide` adds the rest (links, durations, long notes). The screen gives every column
// about the same width, as a user who never resized them sees it.
GridSnapshot TaskList(bool wide) {
    GridSnapshot grid;
    grid.title = "Planora";
    grid.columns = {Column("Done", 55, Align::Center), Column("Name", 90),   Column("Priority", 90),
                    Column("Due Date&Time", 90),       Column("Status", 90), Column("Category", 90)};
    if (wide) {
        for (const char* caption : {"Complete", "Hyperlink", "Date Last Modified", "Estimated Time", "Note"}) {
            grid.columns.push_back(Column(caption, 90));
        }
    }
    const char* names[] = {kLongName, "Water plants", "Call the garage about the winter tyres", "Pay rent"};
    for (int i = 0; i < 24; ++i) {
        const bool done = i % 4 == 1;
        GridSnapshotRow row;
        row.cells = {{"", Kind::Boolean, done ? 1.0 : 0.0},
                     TextCell(names[i % 4] + (i < 4 ? std::string() : " " + std::to_string(i))),
                     TextCell(i % 3 == 0 ? "Highest" : "Normal"),
                     {kFullDate, Kind::DateAndTime, 46377.7},
                     TextCell(done ? "Ok" : "Put On Hold"),
                     TextCell(i % 2 == 0 ? "Work" : "Home")};
        if (wide) {
            row.cells.push_back({"50 %", Kind::Number, 50});
            row.cells.push_back(TextCell("https://example.org/tasks/" + std::to_string(i)));
            row.cells.push_back({"4 Jan 2027 09:15:00", Kind::DateAndTime, 46391.4});
            row.cells.push_back(TextCell("2 days 4 hours"));
            row.cells.push_back(TextCell(i % 2 == 0 ? "Ask Anna for the figures of the last three quarters and the "
                                                      "forecast before the meeting on Monday"
                                                    : ""));
        }
        grid.rows.push_back(std::move(row));
    }
    grid.footer.assign(grid.columns.size(), "");
    grid.footer[1] = "Count: 24";
    return grid;
}

// The page's lines that hold the text.
std::vector<std::string> LinesWith(const std::vector<std::string>& pages, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& page : pages) {
        for (const std::string& line : SplitText(page, '\n')) {
            if (Holds(line, text)) {
                found.push_back(line);
            }
        }
    }
    return found;
}

// Whether every word of text appears in this order across the pages' lines, as a wrapped text reads.
bool HoldsWords(const std::vector<std::string>& pages, const std::string& text) {
    std::string all;
    for (const std::string& page : pages) {
        all += page;
    }
    std::size_t at = 0;
    for (const std::string& word : SplitText(text, ' ')) {
        at = all.find(word, at);
        if (at == std::string::npos) {
            return false;
        }
        at += word.size();
    }
    return true;
}

class GridPrintingTaskList : public GridPrinting {
protected:
    std::vector<std::string> Print(const GridSnapshot& grid, QPageLayout::Orientation orientation) {
        const std::string path = folder.File("grid.pdf");
        EXPECT_TRUE(PrintToPdf(grid, QString::fromStdString(path), orientation));
        return PdfPages(path);
    }
};

// Columns take the width their texts need: names and dates print whole where the page has room for
// them, and where it has not the names wrap onto more lines while every date stays whole.
TEST_F(GridPrintingTaskList, NamesAndDatesPrintWhole) {
    struct Case {
        const char* what;
        bool wide;
        QPageLayout::Orientation orientation;
        bool nameOnOneLine;
    };
    const Case cases[] = {
        {"usual columns, portrait", false, QPageLayout::Portrait, true},
        {"usual columns, landscape", false, QPageLayout::Landscape, true},
        {"every column, landscape", true, QPageLayout::Landscape, false},
        // Even with wrapped names too wide for the page: the print gets smaller.
        {"every column, portrait", true, QPageLayout::Portrait, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GridSnapshot grid = TaskList(c.wide);
        const std::vector<std::string> pages = Print(grid, c.orientation);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(LinesWith(pages, kFullDate).size(), grid.rows.size());
        if (c.nameOnOneLine) {
            EXPECT_EQ(LinesWith(pages, kLongName).size(), 6U);
        }
        EXPECT_TRUE(HoldsWords(pages, kLongName));
        EXPECT_TRUE(HoldsWords(pages, "Call the garage about the winter tyres 22"));
        EXPECT_TRUE(Holds(pages.back(), "Count: 24"));
        for (const char* caption : {"Done", "Name", "Priority", "Status", "Category"}) {
            EXPECT_TRUE(Holds(pages.front(), caption)) << caption;
        }
        // Nothing is cut short, and the short texts keep to one line.
        EXPECT_FALSE(Holds(pages.front(), "\xE2\x80\xA6"));
        EXPECT_EQ(LinesWith(pages, "Put On Hold").size(), 18U);
    }
}

// While the grid shows note previews, each prints under its task, whole, its lines kept.
TEST_F(GridPrintingTaskList, NotePreviewsPrintUnderTheirTasks) {
    GridSnapshot grid = TaskList(false);
    grid.previews.resize(grid.rows.size());
    // No "fi" or "fl": the PDF's text would hold their ligatures.
    const std::string note = "Ask Anna for the numbers of the last three quarters and the forecast before the "
                             "meeting on Monday, then book the room on the second storey for the whole afternoon";
    grid.previews[0] = note + "\nSecond line";
    grid.previews[2] = "Tyres are in the cellar";
    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const std::vector<std::string> pages = Print(grid, orientation);
        ASSERT_FALSE(pages.empty());
        const std::string& page = pages.front();
        const std::size_t first = page.find(kLongName);
        const std::size_t preview = page.find("Ask Anna");
        const std::size_t second = page.find("Second line");
        const std::size_t next = page.find("Water plants");
        ASSERT_NE(preview, std::string::npos);
        EXPECT_LT(first, preview);
        EXPECT_LT(preview, second);
        EXPECT_LT(second, next);
        EXPECT_TRUE(HoldsWords({page.substr(preview)}, note));
        EXPECT_TRUE(Holds(page, "Tyres are in the cellar"));
        EXPECT_FALSE(Holds(page, "\xE2\x80\xA6"));
    }
}

// A done task's box prints ticked, the others' empty.
TEST_F(GridPrintingTaskList, TheDoneBoxShowsWhichTasksAreDone) {
    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const std::vector<std::string> pages = Print(TaskList(false), orientation);
        int ticked = 0;
        for (const std::string& line : LinesWith(pages, kFullDate)) {
            const bool done = Holds(line, "Ok");
            EXPECT_EQ(Holds(line, "\xE2\x9C\x93"), done) << line;
            ticked += done ? 1 : 0;
        }
        EXPECT_EQ(ticked, 6);
    }
}

TEST(GridPrintPreview, ShowsThePagesOfTheGrid) {
    GridSnapshot grid = SampleGrid();
    for (int i = 0; i < 150; ++i) {
        grid.rows.push_back(GridSnapshotRow{-1, "", {TextCell(TaskName(i))}});
    }
    QPrinter printer;
    // Stays -1 if the timer never finds the preview, so the final check fails instead of passing
    // by accident.
    int pagesShown = -1;
    // Timers of this test alone: they go with it and never touch another test's windows.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, &look, [&pagesShown] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
            pagesShown = preview->pageCount();
        }
        // Ends the dialog's event loop, which lets PreviewGrid return.
        dialog->reject();
    });
    // Has to start before PreviewGrid, which blocks until the dialog is closed; the timer then
    // fires inside the dialog's event loop.
    look.start(0);
    // The dialog must never stay open should the first timer not find it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &guard, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    guard.start(5000);
    PreviewGrid(grid, printer, nullptr);
    EXPECT_GE(pagesShown, 3);
}

} // namespace
} // namespace listora::test
