/*
 * Builds a grid with known contents and offers helpers to examine what is made of it: one runs a
 * Python script and collects its output, one splits that output into lines or fields, and one
 * lists a folder. The grid's rows form one flat list in which a group row comes before the rows it
 * heads, and its level gives the nesting.
 */
#include "support/sample_grid.h"

#include "core/date_time.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <sys/wait.h>

namespace listora::test {

GridSnapshotCell TextCell(std::string text) {
    return GridSnapshotCell{std::move(text), GridSnapshotCell::Kind::Text, 0};
}

// A group row has a caption and no cells, whereas TaskRow fills only the cells.
GridSnapshotRow GroupRow(int level, std::string text) {
    return GridSnapshotRow{level, std::move(text), {}};
}

namespace {

using Kind = GridSnapshotCell::Kind;
using Align = GridSnapshotColumn::Align;

GridSnapshotRow TaskRow(std::string subject, double priority, std::string priorityText, DateTime due, DateTime created,
                        bool done, std::string note) {
    // Cells are matched to columns by position alone, so this order must be that of the columns in
    // SampleGrid.
    GridSnapshotRow row;
    row.cells.push_back(TextCell(std::move(subject)));
    row.cells.push_back({std::move(priorityText), Kind::Number, priority});
    // The text is cut while the value stays whole: ten characters keep the date, as in 2024-05-01,
    // and the sixteen used for the next cell reach as far as the minutes.
    row.cells.push_back({ToIsoText(due).substr(0, 10), Kind::Date, due});
    row.cells.push_back({ToIsoText(created).substr(0, 16), Kind::DateAndTime, created});
    row.cells.push_back({done ? "Yes" : "No", Kind::Boolean, done ? 1.0 : 0.0});
    row.cells.push_back(TextCell(std::move(note)));
    return row;
}

} // namespace

GridSnapshot SampleGrid() {
    GridSnapshot grid;
    grid.title = "Planora";
    grid.columns = {{"Subject", "Subject", 200, Align::Left},   {"Priority", "Priority", 60, Align::Right},
                    {"DueDate", "Due Date", 90, Align::Center}, {"Created", "Created", 120, Align::Left},
                    {"Done", "Done", 40, Align::Center},        {"Note", "Note", 150, Align::Left}};
    // The counts in the captions are written by hand and must follow the rows: Work (2) covers
    // High (1) and Low (1), and with Home (1) this makes the 3 of the footer. Home has no inner
    // group, so its task directly follows a row of level 0.
    grid.rows.push_back(GroupRow(0, "Category: Work (2)"));
    grid.rows.push_back(GroupRow(1, "Priority: High (1)"));
    grid.rows.push_back(TaskRow(kAwkwardText, 12.5, "12.5", EncodeDate(2024, 5, 1),
                                EncodeDate(2024, 4, 2) + EncodeTime(14, 30), true, kForeignText));
    grid.rows.push_back(GroupRow(1, "Priority: Low (1)"));
    grid.rows.push_back(TaskRow("Write report", 3, "3", EncodeDate(2024, 6, 30),
                                EncodeDate(2024, 1, 15) + EncodeTime(9, 5), false, ""));
    grid.rows.push_back(GroupRow(0, "Category: Home (1)"));
    // One minute before the new year, so a conversion that rounds the time up would show another
    // day and year.
    grid.rows.push_back(TaskRow("Water plants", 1, "1", EncodeDate(2024, 7, 4),
                                EncodeDate(2023, 12, 31) + EncodeTime(23, 59), false, "every week"));
    // One entry for each of the six columns.
    grid.footer = {"Count: 3", "", "", "", "", ""};
    return grid;
}

std::string RunPython(const std::string& script, const std::vector<std::string>& arguments, int* status) {
    // The folder holds the script and is removed on return, so it has to live until the process
    // has ended.
    TempDir folder;
    std::string command = "/usr/bin/python3 " + folder.WriteFile("script.py", script);
    for (const std::string& argument : arguments) {
        // Test paths and arguments never hold a single quote.
        command += " '" + argument + "'";
    }
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("Cannot start python3");
    }
    std::string output;
    std::array<char, 65536> buffer{};
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), count);
    }
    // pclose returns a wait status, not the exit code: a script that exits with 3 gives 3, and one
    // that did not exit normally gives -1. The result is stored without a null test, so status
    // must point to an int.
    const int result = ::pclose(pipe);
    *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The bound includes the size so that a separator at the very end gets one more round: "a\t"
    // split at tabs gives "a" and an empty field, while "a\n" split at line ends gives only "a".
    // An empty text gives one empty field, or no lines.
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            if (start < text.size() || separator != '\n') {
                parts.push_back(text.substr(start));
            }
            break;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    // The iterator promises no order, hence the sort below. It does not go into subfolders, and it
    // throws when the folder cannot be opened.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace listora::test
