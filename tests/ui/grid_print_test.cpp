/*
 * Prints grid snapshots to a PDF file, reads the text back page by page and checks what landed
 * where. Long grids show that headings and page numbers repeat and that rows keep their order,
 * while small ones cover the empty grid and awkward texts. The preview is a modal dialog, so its
 * test starts timers first and lets them read the page count and close it from inside.
 */
#include "ui/views/grid_print/grid_printer.h"

#include "pdf_text.h"
#include "support/sample_grid.h"
#include "support/temp_dir.h"
#include "ui/views/grid_print/grid_print_dialogs.h"

#include <QApplication>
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
