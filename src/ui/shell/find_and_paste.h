#pragma once

#include "ui/control/search_result_controller.h"

#include <QPointer>

#include <filesystem>

class QWidget;

namespace listora {

class ITMKernel;
class ModelSignals;

class CategorySelection;
class ClipboardPort;
class CommandSet;
class Prompter;
class TaskEditOpener;
class TaskGridQuery;
class TFrmMain;

// Find Task(s) with its "Search result" panel, and Paste New Task(s). The task grid, the category tree
// and the task editor are handed in when they exist; until then: nothing is searched without the grid,
// Paste New Task(s) asks for a category without the tree, and a found task is focused in the grid
// without the editor.
class FindAndPasteCommands {
public:
    // findStateFile: where the find dialog keeps its state ("TFrmFind.dsk" in the settings folder).
    FindAndPasteCommands(ModelSignals& modelSignals, ClipboardPort& clipboard, Prompter& prompter,
                         std::filesystem::path findStateFile);
    ~FindAndPasteCommands();

    void SetTaskGridQuery(TaskGridQuery* grid);
    void SetCategorySelection(CategorySelection* categories) { m_categories = categories; }
    void SetTaskEditOpener(TaskEditOpener* opener) { m_searchResults.SetTaskEditOpener(opener); }

    // Puts the result list into the window's "Search result" panel and binds "Find Task(s)" and
    // "Paste New Task(s)".
    void Bind(CommandSet& commands, TFrmMain& window);

    void PasteNewTasks();
    TTMSearchResultController& SearchResults() { return m_searchResults; }

private:
    ITMKernel& m_kernel;
    ClipboardPort& m_clipboard;
    Prompter& m_prompter;
    std::filesystem::path m_findStateFile;
    CategorySelection* m_categories = nullptr;
    QPointer<QWidget> m_dialogParent;
    TTMSearchResultController m_searchResults;
};

} // namespace listora
