#pragma once

#include "exchange/grid_snapshot.h"

#include <string>
#include <vector>

namespace listora::test {

// A grid of six columns (text, number, date, date-time, check box, note), two levels of groups and a
// footer; the first task's texts need escaping and hold characters beyond ASCII.
GridSnapshot SampleGrid();
GridSnapshotCell TextCell(std::string text);
GridSnapshotRow GroupRow(int level, std::string text);

inline constexpr const char* kAwkwardText = "Call <Anna> & \"Bob\" 'now'";
inline constexpr const char* kForeignText = "Gr\xC3\xBC\xC3\x9F"
                                            "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";

// Runs a Python script (the system's python3, which has openpyxl) with the arguments; its standard
// output, and the exit status in *status.
std::string RunPython(const std::string& script, const std::vector<std::string>& arguments, int* status);

// Lines split at "\n" (no empty last line) and a line's fields split at tabs.
std::vector<std::string> SplitText(const std::string& text, char separator);

// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

} // namespace listora::test
