#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listora {

class ITMCategory;
class ITMKernel;
class ITMTask;

class ClipboardPort;
class Prompter;

// Told when a paste has no category to put the new tasks into.
inline constexpr std::string_view kChooseCategoryMessage =
    "In the beginning you necessary to choose category for insertion.";

// The MIME type that carries a named private format where the system clipboard knows only MIME
// types: "Orvane To Do Line Data" travels as "application/x-orvane-to-do-line-data".
std::string ClipboardMimeType(std::string_view format);

// Tasks as plain text for other programs (a mail, a spreadsheet): one line per task, its fields joined
// by tabs; a tab or line end inside a field becomes a space.
std::string TaskLinesText(const std::vector<std::vector<std::string>>& tasks);

// Copy Tasks: the selected tasks, in grid order, replace the clipboard's contents in the private
// format, with `text` (their lines, TaskLinesText) beside them as plain text. Nothing happens without
// a selection or an open database.
void CopyTasks(ITMKernel& kernel, const std::vector<ITMTask*>& selected, const std::string& text = {});

// Paste Tasks: the tasks on the clipboard become new tasks of the selected category, and are
// returned (in clipboard order) for the grid to select. Without a selected category the user is
// told so and nothing is pasted; without tasks on the clipboard or an open database nothing
// happens.
std::vector<ITMTask*> PasteTasks(ITMKernel& kernel, ITMCategory* selectedCategory, Prompter& prompter);

// Paste New Task(s): each non-blank line of the clipboard's text becomes a new task of the
// selected category, named with the whole line. Without a selected category the user is told so.
void PasteNewTasks(ITMKernel& kernel, const ClipboardPort& clipboard, ITMCategory* selectedCategory,
                   Prompter& prompter);

} // namespace listora
