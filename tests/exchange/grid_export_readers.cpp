/*
 * Turns an exported file back into rows of strings that tests can compare. HTML and XLSX files go
 * through Python scripts, which print the rows joined by control characters; RunReader splits that
 * output again. Text files are split directly, and XML is walked as a pugixml tree. ReadBackTexts
 * builds on these four readers and strips their prefixes, type marks and extra rows, so that the
 * same grid gives comparable rows in each format.
 */
#include "grid_export_readers.h"

#include "support/sample_grid.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace listora::test {

namespace {

// A row starts with its section and each cell is built as a prefix plus text. Text is appended
// because the parser may deliver one cell in several pieces, and convert_charrefs decodes entities
// first, so "&lt;" reads as "<". Fields are joined by 0x1F and rows by 0x1E, which leaves tabs and
// line breaks inside a cell intact. Decoding is strict: bytes that are not UTF-8 end the script
// with an error.
constexpr const char* kHtmlReader = R"(
import sys
from html.parser import HTMLParser

class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.cell, self.meta, self.title, self.in_title, self.section = [], None, '', '', False, ''
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'meta' and 'charset' in a:
            self.meta = a['charset']
        elif tag == 'title':
            self.in_title = True
        elif tag in ('thead', 'tbody', 'tfoot'):
            self.section = tag
        elif tag == 'tr':
            self.rows.append([self.section + ('.group' if a.get('class') == 'group' else '')])
        elif tag in ('td', 'th'):
            self.cell = [tag + ':' + a.get('colspan', '1') + ':', '']
    def handle_endtag(self, tag):
        if tag == 'title':
            self.in_title = False
        elif tag in ('td', 'th'):
            self.rows[-1].append(self.cell[0] + self.cell[1])
            self.cell = None
    def handle_data(self, data):
        if self.in_title:
            self.title += data
        elif self.cell is not None:
            self.cell[1] += data

reader = Reader()
reader.feed(open(sys.argv[1], encoding='utf-8', newline='').read())
reader.close()
rows = [['meta:' + reader.meta], ['title:' + reader.title]] + reader.rows
sys.stdout.buffer.write('\x1e'.join('\x1f'.join(row) for row in rows).encode('utf-8'))
)";

// bool is tested before int because Python's bool is a subclass of int and True would otherwise
// read as "n:1.0". Numbers pass through float, so a whole 3 reads as "n:3.0". The bold star goes
// in front of the finished description, even of "-". Column widths are rounded to one decimal, as
// in "B=8.6".
constexpr const char* kXlsxReader = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
head = ['title:' + (book.properties.title or ''), 'freeze:' + str(sheet.freeze_panes)]
head += ['%s=%.1f' % (key, dim.width) for key, dim in sorted(sheet.column_dimensions.items()) if dim.width]
rows = [head]
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        value = cell.value
        if value is None:
            text = '-'
        elif isinstance(value, bool):
            text = 'b:' + str(value)
        elif isinstance(value, (int, float)):
            text = 'n:' + repr(float(value))
        elif hasattr(value, 'isoformat'):
            text = 'd:' + value.isoformat() + '|' + cell.number_format
        else:
            text = 's:' + value
        if cell.font is not None and cell.font.b:
            text = '*' + text
        cells.append(text)
    rows.append(cells)
sys.stdout.buffer.write('\x1e'.join('\x1f'.join(row) for row in rows).encode('utf-8'))
)";

ReadBack RunReader(const char* script, const std::string& path) {
    int status = 0;
    const std::string output = RunPython(script, {path}, &status);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns void.
    // The early return below keeps a failed script's partial output from being taken for rows.
    EXPECT_EQ(status, 0) << "the reader refused " << path;
    ReadBack rows;
    if (status != 0) {
        return rows;
    }
    for (const std::string& row : SplitText(output, '\x1e')) {
        rows.push_back(SplitText(row, '\x1f'));
    }
    return rows;
}

// Appends to rows in document order, a group before its content. The last part of a group's entry
// is the real nesting depth, next to the level the file states, so a test can see whether the two
// agree: "group:1:Priority: High (1):1". Elements other than group and row are passed over.
void ReadXmlRows(const pugi::xml_node& parent, int depth, ReadBack& rows) {
    for (const pugi::xml_node& node : parent.children()) {
        const std::string name = node.name();
        if (name == "group") {
            rows.push_back({"group:" + std::string(node.attribute("level").value()) + ":" +
                            node.attribute("text").value() + ":" + std::to_string(depth)});
            ReadXmlRows(node, depth + 1, rows);
        } else if (name == "row") {
            std::vector<std::string> cells;
            for (const pugi::xml_node& cell : node.children("cell")) {
                std::string text = cell.text().get();
                // A typed cell keeps both its shown text and its stored value, as in
                // "Yes|boolean=true"; one without a type attribute is the bare text.
                if (const pugi::xml_attribute type = cell.attribute("type")) {
                    text += "|" + std::string(type.value()) + "=" + cell.attribute("value").value();
                }
                cells.push_back(text);
            }
            rows.push_back(cells);
        }
    }
}

// "s:Text" is "Text"; typed cells stay as they are; "-" (no cell) is empty.
std::string XlsxText(std::string cell) {
    // The star comes off first because it stands before the type prefix: "*s:Subject" becomes
    // "s:Subject", then "Subject". A real text "-" arrives as "s:-" and so is not taken for a
    // missing cell.
    if (cell.starts_with("*")) {
        cell.erase(0, 1);
    }
    if (cell == "-") {
        return {};
    }
    return cell.starts_with("s:") ? cell.substr(2) : cell;
}

// "td:1:Text" is "Text"; the non-breaking space of an empty cell is empty.
std::string HtmlText(const std::string& cell) {
    // Cuts after the second colon only, so colons in the text survive: in "td:6:Category: Work
    // (2)" the colons at 2 and 4 end the prefix and the text starts at 5.
    std::string text = cell.substr(cell.find(':', cell.find(':') + 1) + 1);
    return text == "\xC2\xA0" ? std::string() : text;
}

} // namespace

ReadBack ReadBackHtml(const std::string& path) {
    return RunReader(kHtmlReader, path);
}

ReadBack ReadBackXlsx(const std::string& path) {
    return RunReader(kXlsxReader, path);
}

// There is no quoting to undo, so a tab or line break left inside a cell would show up as an extra
// field or row.
ReadBack ReadBackText(const std::string& path) {
    ReadBack rows;
    for (const std::string& line : SplitText(TempDir::ReadFile(path), '\n')) {
        rows.push_back(SplitText(line, '\t'));
    }
    return rows;
}

ReadBack ReadBackXml(const std::string& path) {
    pugi::xml_document document;
    // parse_declaration adds the XML declaration to the tree as a node; the lookups by name below
    // go past it.
    const pugi::xml_parse_result parsed =
        document.load_file(path.c_str(), pugi::parse_default | pugi::parse_declaration);
    EXPECT_TRUE(parsed) << parsed.description();
    ReadBack rows;
    std::vector<std::string> captions;
    // pugixml answers a lookup for an absent element with a null node that has no children, so a
    // document without columns still gives an empty caption row.
    for (const pugi::xml_node& column : document.child("grid").child("columns").children("column")) {
        captions.push_back(column.attribute("caption").value());
    }
    rows.push_back(captions);
    ReadXmlRows(document.child("grid").child("rows"), 0, rows);
    if (const pugi::xml_node footer = document.child("grid").child("footer")) {
        std::vector<std::string> cells{"footer"};
        for (const pugi::xml_node& cell : footer.children("cell")) {
            cells.push_back(cell.text().get());
        }
        rows.push_back(cells);
    }
    return rows;
}

ReadBack ReadBackTexts(GridExportFormat format, const std::string& path) {
    ReadBack texts;
    switch (format) {
    case GridExportFormat::Spreadsheet: {
        const ReadBack rows = ReadBackXlsx(path);
        // Row 0 holds the title, freeze position and widths, not grid content.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            texts.emplace_back();
            for (const std::string& cell : rows[i]) {
                texts.back().push_back(XlsxText(cell));
            }
        }
        break;
    }
    case GridExportFormat::Html: {
        const ReadBack rows = ReadBackHtml(path);
        // Skips the charset and title rows; the inner loop starts at 1 to skip the section name.
        for (std::size_t i = 2; i < rows.size(); ++i) {
            texts.emplace_back();
            for (std::size_t j = 1; j < rows[i].size(); ++j) {
                texts.back().push_back(HtmlText(rows[i][j]));
            }
        }
        break;
    }
    case GridExportFormat::Text:
        texts = ReadBackText(path);
        break;
    case GridExportFormat::Xml:
        for (std::vector<std::string> row : ReadBackXml(path)) {
            if (row.size() == 1 && row[0].starts_with("group:")) {
                const std::string& group = row[0];
                // Position 6 is just past "group:", so this finds the colon after the level, and
                // rfind finds the one before the depth. In "group:1:Priority: High (1):1" the text
                // starts at 8 and ends before 26, which keeps its own colon.
                const std::size_t textStart = group.find(':', 6) + 1;
                row[0] = group.substr(textStart, group.rfind(':') - textStart);
            } else if (!row.empty() && row[0] == "footer") {
                // Without the marker the footer's first cell moves to column 0, where the other
                // formats have it.
                row.erase(row.begin());
            } else {
                // Captions and data rows both come here. "12.5|number=12.5" is cut to "12.5"; a
                // cell without a bar stays whole.
                for (std::string& cell : row) {
                    cell = cell.substr(0, cell.rfind('|') == std::string::npos ? cell.size() : cell.rfind('|'));
                }
            }
            texts.push_back(row);
        }
        break;
    }
    return texts;
}

} // namespace listora::test
