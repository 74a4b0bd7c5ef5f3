#include "exchange/grid_export/grid_xlsx.h"

#include "core/atomic_file.h"
#include "core/date_time.h"
#include "core/model_text.h"
#include "exchange/grid_export/grid_export.h"
#include "exchange/grid_export/grid_values.h"
#include "exchange/grid_export/zip_package_check.h"
#include "io/file_bytes.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

// The sheet: row 1 holds the captions in bold and stays in view when scrolling; then every row of the
// grid; then the footer texts in bold when there are any. Columns are as wide as on the screen.
// - A group row is its text in bold in the first column, indented by its level.
// - Number cells are numbers; Date cells are dates ("yyyy-mm-dd") and DateTime cells dates with a time
//   ("yyyy-mm-dd hh:mm"), both real spreadsheet dates; Boolean cells are the spreadsheet's TRUE and
//   FALSE. A value the spreadsheet cannot hold (not finite, or a day before 1 March 1900, where
//   spreadsheet day numbers part from ours) is written as the text the grid shows.
// - Text is cut at 32,767 characters, as much as a spreadsheet cell holds.
namespace listora {

namespace {

using Kind = GridSnapshotCell::Kind;

// Spreadsheet day numbers agree with ours from 1 March 1900 on (61) up to 31 December 9999.
constexpr double kFirstSpreadsheetDay = 61;
constexpr double kDayAfterLastSpreadsheetDay = 2958466;
constexpr std::size_t kMaxCellUnits = 32767;
constexpr int kMaxIndent = 15;

struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookPointer = std::unique_ptr<lxw_workbook, WorkbookFree>;

// The text cut to what a cell holds, counted in UTF-16 units as spreadsheet programs count.
std::string CellText(std::string_view text) {
    std::string utf8 = GridText(text);
    if (utf8.size() <= kMaxCellUnits) {
        return utf8;
    }
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t next = at;
        const char32_t codePoint = NextModelCodePoint(utf8, next);
        units += codePoint >= 0x10000 ? 2 : 1;
        if (units > kMaxCellUnits) {
            break;
        }
        at = next;
    }
    utf8.resize(at);
    return utf8;
}

lxw_format_alignments AlignmentOf(GridSnapshotColumn::Align align) {
    switch (align) {
    case GridSnapshotColumn::Align::Center:
        return LXW_ALIGN_CENTER;
    case GridSnapshotColumn::Align::Right:
        return LXW_ALIGN_RIGHT;
    case GridSnapshotColumn::Align::Left:
        break;
    }
    return LXW_ALIGN_LEFT;
}

class SheetWriter {
public:
    SheetWriter(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& path)
        : m_workbook(workbook), m_sheet(sheet), m_path(path) {}

    void Columns(const std::vector<GridSnapshotColumn>& columns) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].width > 0) {
                Check(worksheet_set_column_pixels(m_sheet, Column(i), Column(i), std::min(columns[i].width, 4000),
                                                  nullptr));
            }
        }
        worksheet_freeze_panes(m_sheet, 1, 0);
    }

    void Text(lxw_row_t row, std::size_t column, std::string_view text, lxw_format* format) {
        if (text.empty()) {
            return;
        }
        Check(worksheet_write_string(m_sheet, row, Column(column), CellText(text).c_str(), format));
    }

    void Cell(lxw_row_t row, std::size_t column, const GridSnapshotCell& cell, GridSnapshotColumn::Align align) {
        switch (cell.kind) {
        case Kind::Number:
            if (std::isfinite(cell.value)) {
                Check(worksheet_write_number(m_sheet, row, Column(column), cell.value, Format(Style::Number, align)));
                return;
            }
            break;
        case Kind::Date:
        case Kind::DateTime:
            if (cell.value >= kFirstSpreadsheetDay && cell.value < kDayAfterLastSpreadsheetDay) {
                const bool date = cell.kind == Kind::Date;
                Check(worksheet_write_number(m_sheet, row, Column(column), date ? DatePart(cell.value) : cell.value,
                                             Format(date ? Style::Date : Style::DateTime, align)));
                return;
            }
            break;
        case Kind::Boolean:
            Check(worksheet_write_boolean(m_sheet, row, Column(column), cell.value != 0 ? 1 : 0,
                                          Format(Style::Text, align)));
            return;
        case Kind::Empty:
        case Kind::Text:
            break;
        }
        Text(row, column, cell.text, Format(Style::Text, align));
    }

    lxw_format* Caption(GridSnapshotColumn::Align align) { return Format(Style::Bold, align); }

    lxw_format* Group(int level) {
        const int indent = std::min(level, kMaxIndent);
        lxw_format*& format = m_groups[indent];
        if (format == nullptr) {
            format = workbook_add_format(m_workbook);
            format_set_bold(format);
            format_set_indent(format, static_cast<uint8_t>(indent));
        }
        return format;
    }

    void Check(lxw_error error) const {
        if (error != LXW_NO_ERROR) {
            throw GridExportError("Cannot write \"" + m_path + "\" (" + lxw_strerror(error) + ")");
        }
    }

private:
    enum class Style { Text, Number, Date, DateTime, Bold, Count };

    static lxw_col_t Column(std::size_t i) { return static_cast<lxw_col_t>(i); }

    lxw_format* Format(Style style, GridSnapshotColumn::Align align) {
        lxw_format*& format = m_formats[static_cast<std::size_t>(style)][static_cast<std::size_t>(align)];
        if (format == nullptr) {
            format = workbook_add_format(m_workbook);
            format_set_align(format, static_cast<uint8_t>(AlignmentOf(align)));
            if (style == Style::Date) {
                format_set_num_format(format, "yyyy-mm-dd");
            } else if (style == Style::DateTime) {
                format_set_num_format(format, "yyyy-mm-dd hh:mm");
            } else if (style == Style::Bold) {
                format_set_bold(format);
            }
        }
        return format;
    }

    lxw_workbook* m_workbook;
    lxw_worksheet* m_sheet;
    const std::string& m_path;
    std::array<std::array<lxw_format*, 3>, static_cast<std::size_t>(Style::Count)> m_formats{};
    std::map<int, lxw_format*> m_groups;
};

void CheckSize(const GridSnapshot& grid) {
    const std::size_t rows = 1 + grid.rows.size() + (HasFooter(grid) ? 1 : 0);
    if (rows > LXW_ROW_MAX) {
        throw GridExportError("The view has " + std::to_string(grid.rows.size()) +
                              " rows, more than a spreadsheet can hold. Export it as text, HTML or XML instead.");
    }
    if (grid.columns.size() > LXW_COL_MAX) {
        throw GridExportError("The view has more columns than a spreadsheet can hold.");
    }
}

void WriteSheet(SheetWriter& sheet, const GridSnapshot& grid) {
    sheet.Columns(grid.columns);
    for (std::size_t i = 0; i < grid.columns.size(); ++i) {
        sheet.Text(0, i, grid.columns[i].caption, sheet.Caption(grid.columns[i].align));
    }
    lxw_row_t row = 1;
    for (const GridSnapshotRow& gridRow : grid.rows) {
        if (gridRow.groupLevel >= 0) {
            sheet.Text(row, 0, gridRow.groupText, sheet.Group(gridRow.groupLevel));
        } else {
            for (std::size_t i = 0; i < grid.columns.size() && i < gridRow.cells.size(); ++i) {
                sheet.Cell(row, i, gridRow.cells[i], grid.columns[i].align);
            }
        }
        ++row;
    }
    if (HasFooter(grid)) {
        for (std::size_t i = 0; i < grid.columns.size(); ++i) {
            sheet.Text(row, i, FooterTextAt(grid, i), sheet.Caption(grid.columns[i].align));
        }
    }
}

} // namespace

void WriteGridXlsx(const GridSnapshot& grid, const std::string& path) {
    CheckSize(grid);
    // The library writes a file of its own name: it is given the temporary file of an AtomicFile (which
    // it rewrites in place), so the new file takes the place of the old one only once it is whole.
    AtomicFile file(path, ExportFileOptions());
    // Rows go to a temporary file as they are written, so memory stays small for any number of rows.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    WorkbookPointer workbook(workbook_new_opt(file.TemporaryPath().c_str(), &options));
    lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook.get(), nullptr) : nullptr;
    if (sheet == nullptr) {
        throw GridExportError("Cannot write \"" + path + "\" (not enough memory or temporary space)");
    }
    const std::string title = GridText(grid.title);
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.c_str());
    SheetWriter writer(workbook.get(), sheet, path);
    writer.Check(workbook_set_properties(workbook.get(), &properties));
    WriteSheet(writer, grid);
    // workbook_close writes the file and frees the workbook whatever happens.
    writer.Check(workbook_close(workbook.release()));
    // The library does not notice when writing its own temporary files fails: it then reports success for
    // a package with a part cut short. Such a file never takes the old one's place.
    file.Commit([&path](int descriptor) {
        if (!IsWholeXmlPackage(FileBytes::Take(descriptor, path)->View())) {
            throw GridExportError(
                "Cannot write \"" + path +
                "\" (the spreadsheet came out incomplete; the disk or the temporary folder may be full)");
        }
    });
}

} // namespace listora
