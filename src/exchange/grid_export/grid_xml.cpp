#include "exchange/grid_export/grid_xml.h"

#include "exchange/grid_export/export_file.h"
#include "exchange/grid_export/grid_export.h"
#include "exchange/grid_export/grid_values.h"

#include <string>
#include <vector>

// The document:
//   <grid title="Planora">
//     <columns><column name="Subject" caption="Subject" width="200" align="left"/>...</columns>
//     <rows>
//       <group level="0" text="Category: Work (2)">
//         <row><cell column="Subject">Call Anna</cell>
//              <cell column="DueDate" type="date" value="2024-05-01">01.05.2024</cell>...</row>
//       </group>
//     </rows>
//     <footer><cell column="Subject">Count: 2</cell></footer>
//   </grid>
// A cell's text is the text shown; typed cells carry their value as well: type "number" (value as
// written by C++, absent when not finite), "date" ("yyyy-mm-dd"), "datetime" ("yyyy-mm-ddThh:mm:ss";
// absent when the cell holds no calendar day) or "boolean" ("true", "false"). A group holds the rows and
// the deeper groups that follow it up to the next group of its level or above.
namespace listora {

namespace {

std::string_view AlignName(GridSnapshotColumn::Align align) {
    switch (align) {
    case GridSnapshotColumn::Align::Center:
        return "center";
    case GridSnapshotColumn::Align::Right:
        return "right";
    case GridSnapshotColumn::Align::Left:
        break;
    }
    return "left";
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void AppendTypedValue(std::string& out, const GridSnapshotCell& cell) {
    using Kind = GridSnapshotCell::Kind;
    std::string value;
    switch (cell.kind) {
    case Kind::Empty:
    case Kind::Text:
        return;
    case Kind::Number:
        AppendAttribute(out, "type", "number");
        value = NumberText(cell.value);
        break;
    case Kind::Date:
    case Kind::DateTime:
        AppendAttribute(out, "type", cell.kind == Kind::Date ? "date" : "datetime");
        value = IsoDateText(cell);
        break;
    case Kind::Boolean:
        AppendAttribute(out, "type", "boolean");
        value = cell.value != 0 ? "true" : "false";
        break;
    }
    if (!value.empty()) {
        AppendAttribute(out, "value", value);
    }
}

void AppendCell(std::string& out, const std::string& columnName, std::string_view text, const GridSnapshotCell* cell) {
    out += "<cell";
    AppendAttribute(out, "column", columnName);
    if (cell != nullptr) {
        AppendTypedValue(out, *cell);
    }
    out += '>';
    out += MarkupText(text);
    out += "</cell>";
}

std::string Indent(std::size_t depth) {
    return std::string(2 * depth, ' ');
}

} // namespace

void WriteGridXml(const GridSnapshot& grid, const std::string& path) {
    ExportFile file(path);
    std::vector<std::string> names;
    names.reserve(grid.columns.size());
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<grid title=\"" << MarkupText(grid.title)
         << "\">\n  <columns>\n";
    for (const GridSnapshotColumn& column : grid.columns) {
        names.push_back(MarkupText(column.name));
        std::string line = "    <column";
        AppendAttribute(line, "name", names.back());
        AppendAttribute(line, "caption", MarkupText(column.caption));
        AppendAttribute(line, "width", std::to_string(column.width));
        AppendAttribute(line, "align", AlignName(column.align));
        line += "/>\n";
        file << line;
    }
    file << "  </columns>\n  <rows>\n";

    std::vector<int> openGroups;
    const auto closeGroupsFrom = [&](int level) {
        while (!openGroups.empty() && openGroups.back() >= level) {
            openGroups.pop_back();
            file << Indent(2 + openGroups.size()) << "</group>\n";
        }
    };
    for (const GridSnapshotRow& row : grid.rows) {
        if (row.groupLevel >= 0) {
            closeGroupsFrom(row.groupLevel);
            std::string line = Indent(2 + openGroups.size()) + "<group";
            AppendAttribute(line, "level", std::to_string(row.groupLevel));
            AppendAttribute(line, "text", MarkupText(row.groupText));
            line += ">\n";
            file << line;
            openGroups.push_back(row.groupLevel);
            continue;
        }
        std::string line = Indent(2 + openGroups.size()) + "<row>";
        for (std::size_t i = 0; i < names.size(); ++i) {
            const GridSnapshotCell* cell = i < row.cells.size() ? &row.cells[i] : nullptr;
            AppendCell(line, names[i], CellTextAt(row, i), cell);
        }
        line += "</row>\n";
        file << line;
    }
    closeGroupsFrom(0);
    file << "  </rows>\n";
    if (HasFooter(grid)) {
        std::string line = "  <footer>";
        for (std::size_t i = 0; i < names.size(); ++i) {
            AppendCell(line, names[i], FooterTextAt(grid, i), nullptr);
        }
        line += "</footer>\n";
        file << line;
    }
    file << "</grid>\n";
    file.Commit();
}

} // namespace listora
