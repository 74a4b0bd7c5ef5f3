/*
 * Carries out the copy and paste commands for tasks and makes the texts that go with them. The
 * commands check their preconditions here and leave the work to the kernel or its task manager.
 * Both paste commands look at the category first, so a user without one is told so even when no
 * database is open.
 */
#include "exchange/task_clipboard_commands.h"

#include "core/ports/clipboard_port.h"
#include "core/itm_category.h"
#include "core/itm_kernel.h"
#include "core/itm_task_manager.h"
#include "core/ports/prompter.h"
#include "core/text_toolkit.h"
#include "exchange/grid_export/grid_values.h"

namespace listora {

// Works byte by byte and does not merge replacements: "List (v2)" becomes
// "application/x-list--v2-".
std::string ClipboardMimeType(std::string_view format) {
    std::string type = "application/x-";
    for (const char c : format) {
        const char lower = LowerAscii(c);
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == '-' || lower == '.')
            type += lower;
        else
            type += '-';
    }
    return type;
}

std::string TaskLinesText(const std::vector<std::vector<std::string>>& tasks) {
    std::string text;
    for (const std::vector<std::string>& fields : tasks) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // The tab goes between fields, so an empty field still holds its column: {"a", "",
            // "c"} gives a, two tabs, c.
            if (i > 0) {
                text += '\t';
            }
            text += TabFieldText(fields[i]);
        }
        text += '\n';
    }
    return text;
}

void CopyTasks(ITMKernel& kernel, const std::vector<ITMTask*>& selected, const std::string& text) {
    if (selected.empty() || !kernel.IsOpen())
        return;
    kernel.CopyTasksToClipboard(selected, text);
}

// An empty result covers a missing category, a closed database and a clipboard without tasks.
std::vector<ITMTask*> PasteTasks(ITMKernel& kernel, ITMCategory* selectedCategory, Prompter& prompter) {
    std::vector<ITMTask*> pasted;
    if (selectedCategory == nullptr) {
        prompter.ShowInformation(std::string(kChooseCategoryMessage));
        return pasted;
    }
    if (!kernel.IsOpen())
        return pasted;
    kernel.PasteTasksFromClipboard(selectedCategory, pasted);
    return pasted;
}

void PasteNewTasks(ITMKernel& kernel, const ClipboardPort& clipboard, ITMCategory* selectedCategory,
                   Prompter& prompter) {
    if (selectedCategory == nullptr) {
        prompter.ShowInformation(std::string(kChooseCategoryMessage));
        return;
    }
    // There may be no task manager, in which case the command ends without a message.
    ITMTaskManager* tasks = kernel.GetTaskManager();
    if (tasks == nullptr || !clipboard.HasText())
        return;
    tasks->AddTasksFromText(selectedCategory->GetId(), clipboard.GetText());
}

} // namespace listora
