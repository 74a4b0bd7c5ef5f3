#pragma once

#include <memory>

namespace listora {

class CategorySelection;
class CoreModule;
class FindAndPasteCommands;
class TaskModule;
class TFrmMain;
class TTMFilterCtrl;

// Filters and find: the filter bar's controller with its presets, Find Task(s) with the "Search result"
// panel, and Paste New Task(s). Binds the filter commands, Reset Filter, Find Task(s) and Paste New Task(s).
class FilterFindModule {
public:
    FilterFindModule(CoreModule& core, TaskModule& tasks);
    ~FilterFindModule();
    FilterFindModule(const FilterFindModule&) = delete;
    FilterFindModule& operator=(const FilterFindModule&) = delete;

    TTMFilterCtrl& Controller() const { return *m_filters; }
    FindAndPasteCommands& FindAndPaste() const { return *m_findAndPaste; }

    // Fills the "Filter" and "Search result" panels and binds the commands; found tasks are focused in the
    // task grid, pasted ones go to the category the categories give.
    void AttachWindow(TFrmMain& window, TaskModule& tasks, CategorySelection& categories);

private:
    CoreModule& m_core;
    std::unique_ptr<FindAndPasteCommands> m_findAndPaste;
    std::unique_ptr<TTMFilterCtrl> m_filters;
};

} // namespace listora
