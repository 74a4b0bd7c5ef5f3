#include "ui/actions/command_table.h"

#include <array>

namespace listora {

namespace {

// name, caption, hint, key, minimum kind, icon, group, auto-check, tag, hidden
constexpr std::array kCommands = std::to_array<CommandEntry>({
    // Tasks.
    {"ActionNewTask", "&Create Task", "Create Task", "Ins", 0, "new-task"},
    {"ActionEditTask", "&Edit Task", "Edit Task", "F4", 0, "edit-task"},
    {"ActionDeleteTask", "&Delete Task(s)", "Delete Task(s) (Del)", "", 0, "delete-task"},
    {"ActionTaskMoveUp", "Task Move &Up", "Task Move Up", "Ctrl+Up", 0, "move-up"},
    {"ActionTaskMoveDown", "Task Move Do&wn", "Task Move Down", "Ctrl+Down", 0, "move-down"},
    {"ActionTaskListClearSorting", "Clear Sorting", "Clear Sorting", ""},
    {"ActionPriorityUp", "&Increase Priority", "Increase Priority", "Ctrl+Shift+Up", 0, "priority-up"},
    {"ActionDecreasePriority", "Decrease P&riority", "Decrease Priority", "Ctrl+Shift+Down", 0, "priority-down"},
    {"ActionPasteFromClipboard", "Paste &New Task(s)", "Paste New Task(s) from text of clipboard", ""},
    {"ActionSetDueDateForTasks", "Set Due Date for selected tasks", "Set Due Date for selected tasks", ""},
    {"ActionTaskView_DuplicateTask", "D&uplicate Task", "Duplicate Task", "Ctrl+D", 0, "duplicate"},
    {"ActionUndo", "&Undo", "Undo the last change", "Ctrl+Z", 0, "undo"},
    {"ActionRedo", "&Redo", "Redo the change undone last", "Ctrl+Shift+Z", 0, "redo"},
    {"ActionTaskView_CopyTasks", "&Copy Tasks", "Copy Tasks", "Ctrl+C", 0, "copy"},
    {"ActionTaskView_PasteTasks", "&Paste Tasks", "Paste Tasks", "Ctrl+V", 0, "paste"},
    {"ActionFindTasks", "&Find Task(s)", "Find Task(s)", "Ctrl+F", 0, "find"},
    // Categories.
    {"ActionAddCategory", "&New Category", "New Category", "Ctrl+G", 0, "new-category"},
    {"ActionAddSubCategory", "Add &Sub Category", "Add Sub Category", "", 1, "add-subcategory"},
    {"ActionEditCategory", "&Edit Category", "Edit Category", "", 0, "edit-category"},
    {"ActionDeleteCategory", "&Delete Category", "Delete Category", "", 0, "delete-category"},
    {"ActionCategoryMoveUp", "Category Move &Up", "Category Move Up", "", 0, "move-up"},
    {"ActionCategoryMoveDown", "Category Move Do&wn", "Category Move Down", "", 0, "move-down"},
    {"ActionCategoryIndent", "Category &Indent", "Category Indent", "", 1, "category-indent"},
    {"ActionCategoryOutdent", "Category &Outdent", "Category Outdent", "", 1, "category-outdent"},
    {"ActionSortCategories", "So&rt Categories", "Sort Categories", "", 0, "sort"},
    {"ActionCategoryExpandAll", "E&xpand All", "Categories - Expand All", "", 1, "expand-all"},
    {"ActionCategoryCollapseAll", "Co&llapse All", "Categories - Collapse All", "", 1, "collapse-all"},
    {"ActionSetFilterByCategory", "Set &Filter By Category", "Set Filter By Category", ""},
    {"ActionCategoryFilterClear", "Show &Task For All Categories", "Show Task For All Categories", "", 0,
     "filter-clear"},
    {"ActionCategoryTree_SetFilterByParentOnly", "Set filter by &parent only", "Set filter by parent only", "", 1},
    // Resources (team edition).
    {"ActionActivateResourceView", "&Resources View", "Activate Resources View", "Ctrl+Shift+R", 2, "resources-view"},
    {"ActionActivateTaskView", "&Task View", "Activate Task View", "Ctrl+Shift+T", 2, "task-view"},
    {"ActionNewResource", "&New Resource", "New Resource", "Ins", 2, "new-resource"},
    {"ActionEditResource", "&Edit Resource", "Edit Resource", "F4", 2, "edit-resource"},
    {"ActionDeleteResource", "&Delete Resource", "Delete Resource", "Del", 2, "delete-resource"},
    {"ActionRANewResource", "&New Resource", "New Resource", "", 2, "new-resource"},
    {"ActionRAEditResource", "&Edit Resource", "Edit Resource", "", 2, "edit-resource"},
    {"ActionRADeleteResource", "&Delete Resource", "Delete Resource", "", 2, "delete-resource"},
    {"ActionSendToDoList", "&Send To Do List", "Send To Do List", "Ctrl+T", 2, "send-mail"},
    {"ActionSendTaskToResource", "Send task to &assigned resource", "Send task to assigned resource", "Ctrl+I", 2,
     "send-mail"},
    {"ActionPutToDoListToFTP", "&Put To Do list to FTP", "Put To Do list to FTP", "Ctrl+W", 2, "ftp"},
    {"ActionRASendToDoListByEMail", "&Send To Do List", "Send To Do List", "", 2, "send-mail"},
    {"ActionRAPutToDoListToFTP", "&Put To Do List To FTP", "Put To Do List To FTP", "", 2, "ftp"},
    {"ActionResourceColumns", "Resource Columns", "Resource Columns", "", 2},
    // View, export and print.
    {"ActionExpandAll", "&Expand All", "Expand All", "Ctrl+Alt+E", 0, "expand-all"},
    {"ActionCollapseAll", "&Collapse All", "Collapse All", "Ctrl+Alt+C", 0, "collapse-all"},
    {"ActionAlwaysExpand", "&Always Expand", "Always Expand", "", 0, "", 0, true},
    {"ActionShowNotes", "Show &Notes", "Show Notes", "", 0, "show-notes", 0, true},
    {"ActionColumns", "C&olumns...", "Setup Columns", "", 0, "columns"},
    {"ActionTaskListColumns", "&Tasks List Columns", "Tasks List Columns", ""},
    {"ActionResetFilter", "&Reset Filter", "Reset Filter", "Ctrl+F9", 0, "filter-clear"},
    {"ActionPrint", "&Print", "Print", "Ctrl+P", 0, "print"},
    {"ActionPrintPreview", "Print Pre&view", "Print Preview", "", 0, "print-preview"},
    {"ActionCategoryPreview", "Pre&view", "Category Tree Preview", "", 1, "print-preview"},
    {"ActionCategoryPrint", "&Print", "Category Tree Print", "", 1, "print"},
    {"ActionPrintNote", "Print &Note", "Print Note", "", 0, "print"},
    {"ActionPreviewNote", "Pre&view Note", "Preview Note", "", 0, "print-preview"},
    {"ActionExportViewToExcel", "Export View to &Excel", "Export View to Excel", "", 1},
    {"ActionExportViewToHTML", "Export View to &HTML", "Export View to HTML", "", 1},
    {"ActionExportViewToText", "Export View to &Text", "Export View to Text", "", 1},
    {"ActionExportViewToXML", "Export View to &XML", "Export View to XML", "", 1},
    {"ActionExportCategoryToExcel", "Export View To &Excel", "Export Category View To Excel", "", 1},
    {"ActionExportCategoryToHTML", "Export View To &HTML", "Export Category View To HTML", "", 1},
    {"ActionExportCategoryToTxt", "Export View To &Text", "Export Category View To Text", "", 1},
    {"ActionExportCSV", "Export to &CSV", "Export to CSV", "", 1},
    {"ActionImportCSV", "Import from &CSV", "Import from CSV", "", 1},
    {"ActionExportData_XML", "Export to T&QXML...", "Export to TQXML", "", 2},
    // Database files (organizer and team editions).
    {"ActionNewDatabase", "&New Database ...", "New Database", "", 1, "new-database"},
    {"ActionOpenDatabase", "&Open Database ...", "Open Database", "Ctrl+O", 1, "open"},
    {"ActionSaveDatabase", "&Save Database", "Save Database", "Ctrl+S", 1, "save"},
    {"ActionDatabaseSaveCopyAs", "Save Cop&y As ...", "Save Copy As", "Ctrl+Shift+S", 1, "save-copy-as"},
    {"ActionSaveAs", "Save &As...", "Save As...", "", 1, "save-as"},
    // Column layouts and filters.
    {"ActionSaveColumnLayoutAs", "&Save Current Column Layout...", "Save Current Column Layout...", "", 0, "save"},
    {"ActionDeleteCurrentLayout", "&Delete Column Layout", "Delete Column Layout", "", 0, "delete-task"},
    {"ActionColumnLayouts", "Layouts", "Column Layouts", "", 0, "", 0, false, 0, true},
    {"ActionFilterPresetNew", "&New...", "New...", "", 0, "filter"},
    {"ActionFilterPresetSaveAs", "Save Filter As", "Save Filter As...", ""},
    {"ActionFilterPresetDelete", "&Delete filter preset", "Delete filter preset", ""},
    {"ActionFilterCombo", "Filter Presets", "Filter Presets", "", 0, "", 0, false, 0, true},
    {"ActionFilterClear", "&Clear Filter", "Clear Filter", "Ctrl+F9", 0, "filter-clear"},
    // Note editing.
    {"ActionBold", "&Bold", "Bold", "", 0, "format-bold"},
    {"ActionItalic", "&Italic", "Italic", "", 0, "format-italic"},
    {"ActionUnderline", "&Underline", "Underline", "", 0, "format-underline"},
    {"ActionAlignLeft", "Align &Left", "Align Left", "", 0, "align-left"},
    {"ActionAlignRight", "Align &Right", "Align Right", "", 0, "align-right"},
    {"ActionAlignCenter", "Align &Center", "Align Center", "", 0, "align-center"},
    {"ActionBullets", "B&ullets", "Bullets", "", 0, "format-bullets"},
    {"ActionFontSizeUp", "Font Size &Up", "Font Size Up", "", 0, "font-size-up"},
    {"ActionFontSizeDown", "Font Size &Down", "Font Size Down", "", 0, "font-size-down"},
    {"ActionPostDataToTask", "&Apply", "Apply", "", 0, "apply"},
    // The application.
    {"ActionOptions", "&Options...", "Options", "", 0, "options"},
    {"ActionRestoreBackup", "&Restore from Backup...", "Replace the database by one of its backups", "", 0,
     "restore-backup"},
    {"ActionShowTips", "&Tip of The Day", "Tip of The Day", "", 0, "tips"},
    {"ActionHelp", "&Help", "Help", "F1", 0, "help"},
    {"ActionWebPage", "Home &page...", "", ""},
    {"ActionAbout", "&About", "About", "", 0, "about"},
    {"ActionMinimizeToTray", "&Minimize To Tray", "Minimize To Tray", "Esc", 0, "tray"},
    {"ActionExit", "E&xit", "Exit", "Alt+F4", 0, "exit"},
    {"ActionLookAndFeel_Flat", "&Flat", "Look and feel - Flat", "", 0, "", 1, true, 0},
    {"ActionLookAndFeel_Standard", "&Standard", "Look and feel - Standard", "", 0, "", 1, true, 1},
    {"ActionLookAndFeel_UltraFlat", "&UltraFlat", "Look and feel - UltraFlat", "", 0, "", 1, true, 2},
});

} // namespace

std::span<const CommandEntry> CommandTable() {
    return kCommands;
}

const CommandEntry* FindCommand(std::string_view name) {
    for (const CommandEntry& command : kCommands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

} // namespace listora
