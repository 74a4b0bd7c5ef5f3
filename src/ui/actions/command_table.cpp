#include "ui/actions/command_table.h"

#include <array>

namespace listora {

namespace {

// id, name, caption, hint, key, minimum kind, icon, group, auto-check, tag, hidden
constexpr std::array kCommands = std::to_array<CommandEntry>({
    // Tasks.
    {CommandId::NewTask, "ActionNewTask", "&Create Task", "Create Task", "Ins", 0, "new-task"},
    {CommandId::EditTask, "ActionEditTask", "&Edit Task", "Edit Task", "F4", 0, "edit-task"},
    {CommandId::DeleteTask, "ActionDeleteTask", "&Delete Task(s)", "Delete Task(s) (Del)", "", 0, "delete-task"},
    {CommandId::TaskMoveUp, "ActionTaskMoveUp", "Task Move &Up", "Task Move Up", "Ctrl+Up", 0, "move-up"},
    {CommandId::TaskMoveDown, "ActionTaskMoveDown", "Task Move Do&wn", "Task Move Down", "Ctrl+Down", 0, "move-down"},
    {CommandId::TaskListClearSorting, "ActionTaskListClearSorting", "Clear Sorting", "Clear Sorting", ""},
    {CommandId::PriorityUp, "ActionPriorityUp", "&Increase Priority", "Increase Priority", "Ctrl+Shift+Up", 0,
     "priority-up"},
    {CommandId::DecreasePriority, "ActionDecreasePriority", "Decrease P&riority", "Decrease Priority",
     "Ctrl+Shift+Down", 0, "priority-down"},
    {CommandId::PasteFromClipboard, "ActionPasteFromClipboard", "Paste &New Task(s)",
     "Paste New Task(s) from text of clipboard", ""},
    {CommandId::SetDueDateForTasks, "ActionSetDueDateForTasks", "Set Due Date for selected tasks",
     "Set Due Date for selected tasks", ""},
    {CommandId::TaskViewDuplicateTask, "ActionTaskView_DuplicateTask", "D&uplicate Task", "Duplicate Task", "Ctrl+D", 0,
     "duplicate"},
    {CommandId::TaskViewCopyTasks, "ActionTaskView_CopyTasks", "&Copy Tasks", "Copy Tasks", "Ctrl+C", 0, "copy"},
    {CommandId::TaskViewPasteTasks, "ActionTaskView_PasteTasks", "&Paste Tasks", "Paste Tasks", "Ctrl+V", 0, "paste"},
    {CommandId::FindTasks, "ActionFindTasks", "&Find Task(s)", "Find Task(s)", "Ctrl+F", 0, "find"},
    // Categories.
    {CommandId::AddCategory, "ActionAddCategory", "&New Category", "New Category", "Ctrl+G", 0, "new-category"},
    {CommandId::AddSubCategory, "ActionAddSubCategory", "Add &Sub Category", "Add Sub Category", "", 1,
     "add-subcategory"},
    {CommandId::EditCategory, "ActionEditCategory", "&Edit Category", "Edit Category", "", 0, "edit-category"},
    {CommandId::DeleteCategory, "ActionDeleteCategory", "&Delete Category", "Delete Category", "", 0,
     "delete-category"},
    {CommandId::CategoryMoveUp, "ActionCategoryMoveUp", "Category Move &Up", "Category Move Up", "", 0, "move-up"},
    {CommandId::CategoryMoveDown, "ActionCategoryMoveDown", "Category Move Do&wn", "Category Move Down", "", 0,
     "move-down"},
    {CommandId::CategoryIndent, "ActionCategoryIndent", "Category &Indent", "Category Indent", "", 1,
     "category-indent"},
    {CommandId::CategoryOutdent, "ActionCategoryOutdent", "Category &Outdent", "Category Outdent", "", 1,
     "category-outdent"},
    {CommandId::SortCategories, "ActionSortCategories", "So&rt Categories", "Sort Categories", "", 0, "sort"},
    {CommandId::CategoryExpandAll, "ActionCategoryExpandAll", "E&xpand All", "Categories - Expand All", "", 1,
     "expand-all"},
    {CommandId::CategoryCollapseAll, "ActionCategoryCollapseAll", "Co&llapse All", "Categories - Collapse All", "", 1,
     "collapse-all"},
    {CommandId::SetFilterByCategory, "ActionSetFilterByCategory", "Set &Filter By Category", "Set Filter By Category",
     ""},
    {CommandId::CategoryFilterClear, "ActionCategoryFilterClear", "Show &Task For All Categories",
     "Show Task For All Categories", "", 0, "filter-clear"},
    {CommandId::CategoryTreeSetFilterByParentOnly, "ActionCategoryTree_SetFilterByParentOnly",
     "Set filter by &parent only", "Set filter by parent only", "", 1},
    // Resources (team edition).
    {CommandId::ActivateResourceView, "ActionActivateResourceView", "&Resources View", "Activate Resources View",
     "Ctrl+Shift+R", 2, "resources-view"},
    {CommandId::ActivateTaskView, "ActionActivateTaskView", "&Task View", "Activate Task View", "Ctrl+Shift+T", 2,
     "task-view"},
    {CommandId::NewResource, "ActionNewResource", "&New Resource", "New Resource", "Ins", 2, "new-resource"},
    {CommandId::EditResource, "ActionEditResource", "&Edit Resource", "Edit Resource", "F4", 2, "edit-resource"},
    {CommandId::DeleteResource, "ActionDeleteResource", "&Delete Resource", "Delete Resource", "Del", 2,
     "delete-resource"},
    {CommandId::RANewResource, "ActionRANewResource", "&New Resource", "New Resource", "", 2, "new-resource"},
    {CommandId::RAEditResource, "ActionRAEditResource", "&Edit Resource", "Edit Resource", "", 2, "edit-resource"},
    {CommandId::RADeleteResource, "ActionRADeleteResource", "&Delete Resource", "Delete Resource", "", 2,
     "delete-resource"},
    {CommandId::SendToDoList, "ActionSendToDoList", "&Send To Do List", "Send To Do List", "Ctrl+T", 2, "send-mail"},
    {CommandId::SendTaskToResource, "ActionSendTaskToResource", "Send task to &assigned resource",
     "Send task to assigned resource", "Ctrl+I", 2, "send-mail"},
    {CommandId::PutToDoListToFTP, "ActionPutToDoListToFTP", "&Put To Do list to FTP", "Put To Do list to FTP", "Ctrl+W",
     2, "ftp"},
    {CommandId::RASendToDoListByEMail, "ActionRASendToDoListByEMail", "&Send To Do List", "Send To Do List", "", 2,
     "send-mail"},
    {CommandId::RAPutToDoListToFTP, "ActionRAPutToDoListToFTP", "&Put To Do List To FTP", "Put To Do List To FTP", "",
     2, "ftp"},
    {CommandId::ResourceColumns, "ActionResourceColumns", "Resource Columns", "Resource Columns", "", 2},
    // View, export and print.
    {CommandId::ExpandAll, "ActionExpandAll", "&Expand All", "Expand All", "Ctrl+Alt+E", 0, "expand-all"},
    {CommandId::CollapseAll, "ActionCollapseAll", "&Collapse All", "Collapse All", "Ctrl+Alt+C", 0, "collapse-all"},
    {CommandId::AlwaysExpand, "ActionAlwaysExpand", "&Always Expand", "Always Expand", "", 0, "", 0, true},
    {CommandId::ShowNotes, "ActionShowNotes", "Show &Notes", "Show Notes", "", 0, "show-notes", 0, true},
    {CommandId::Columns, "ActionColumns", "C&olumns...", "Setup Columns", "", 0, "columns"},
    {CommandId::TaskListColumns, "ActionTaskListColumns", "&Tasks List Columns", "Tasks List Columns", ""},
    {CommandId::ResetFilter, "ActionResetFilter", "&Reset Filter", "Reset Filter", "Ctrl+F9", 0, "filter-clear"},
    {CommandId::Print, "ActionPrint", "&Print", "Print", "Ctrl+P", 0, "print"},
    {CommandId::PrintPreview, "ActionPrintPreview", "Print Pre&view", "Print Preview", "", 0, "print-preview"},
    {CommandId::CategoryPreview, "ActionCategoryPreview", "Pre&view", "Category Tree Preview", "", 1, "print-preview"},
    {CommandId::CategoryPrint, "ActionCategoryPrint", "&Print", "Category Tree Print", "", 1, "print"},
    {CommandId::PrintNote, "ActionPrintNote", "Print &Note", "Print Note", "", 0, "print"},
    {CommandId::PreviewNote, "ActionPreviewNote", "Pre&view Note", "Preview Note", "", 0, "print-preview"},
    {CommandId::ExportViewToExcel, "ActionExportViewToExcel", "Export View to &Excel", "Export View to Excel", "", 1},
    {CommandId::ExportViewToHTML, "ActionExportViewToHTML", "Export View to &HTML", "Export View to HTML", "", 1},
    {CommandId::ExportViewToText, "ActionExportViewToText", "Export View to &Text", "Export View to Text", "", 1},
    {CommandId::ExportViewToXML, "ActionExportViewToXML", "Export View to &XML", "Export View to XML", "", 1},
    {CommandId::ExportCategoryToExcel, "ActionExportCategoryToExcel", "Export View To &Excel",
     "Export Category View To Excel", "", 1},
    {CommandId::ExportCategoryToHTML, "ActionExportCategoryToHTML", "Export View To &HTML",
     "Export Category View To HTML", "", 1},
    {CommandId::ExportCategoryToTxt, "ActionExportCategoryToTxt", "Export View To &Text",
     "Export Category View To Text", "", 1},
    {CommandId::ExportCSV, "ActionExportCSV", "Export to &CSV", "Export to CSV", "", 1},
    {CommandId::ImportCSV, "ActionImportCSV", "Import from &CSV", "Import from CSV", "", 1},
    {CommandId::ExportDataXML, "ActionExportData_XML", "Export to T&QXML...", "Export to TQXML", "", 2},
    // Database files (organizer and team editions).
    {CommandId::NewDatabase, "ActionNewDatabase", "&New Database ...", "New Database", "", 1, "new-database"},
    {CommandId::OpenDatabase, "ActionOpenDatabase", "&Open Database ...", "Open Database", "Ctrl+O", 1, "open"},
    {CommandId::SaveDatabase, "ActionSaveDatabase", "&Save Database", "Save Database", "Ctrl+S", 1, "save"},
    {CommandId::DatabaseSaveCopyAs, "ActionDatabaseSaveCopyAs", "Save Cop&y As ...", "Save Copy As", "Ctrl+Shift+S", 1,
     "save-copy-as"},
    {CommandId::SaveAs, "ActionSaveAs", "Save &As...", "Save As...", "", 1, "save-as"},
    {CommandId::Undo, "ActionUndo", "&Undo", "Undo the last change", "Ctrl+Z", 0, "undo"},
    {CommandId::Redo, "ActionRedo", "&Redo", "Redo the change undone last", "Ctrl+Shift+Z", 0, "redo"},
    {CommandId::RestoreBackup, "ActionRestoreBackup", "&Restore from Backup...",
     "Replace the database by one of its backups", "", 0, "restore-backup"},
    // Column layouts and filters.
    {CommandId::SaveColumnLayoutAs, "ActionSaveColumnLayoutAs", "&Save Current Column Layout...",
     "Save Current Column Layout...", "", 0, "save"},
    {CommandId::DeleteCurrentLayout, "ActionDeleteCurrentLayout", "&Delete Column Layout", "Delete Column Layout", "",
     0, "delete-task"},
    {CommandId::ColumnLayouts, "ActionColumnLayouts", "Layouts", "Column Layouts", "", 0, "", 0, false, 0, true},
    {CommandId::FilterPresetNew, "ActionFilterPresetNew", "&New...", "New...", "", 0, "filter"},
    {CommandId::FilterPresetSaveAs, "ActionFilterPresetSaveAs", "Save Filter As", "Save Filter As...", ""},
    {CommandId::FilterPresetDelete, "ActionFilterPresetDelete", "&Delete filter preset", "Delete filter preset", ""},
    {CommandId::FilterCombo, "ActionFilterCombo", "Filter Presets", "Filter Presets", "", 0, "", 0, false, 0, true},
    {CommandId::FilterClear, "ActionFilterClear", "&Clear Filter", "Clear Filter", "Ctrl+F9", 0, "filter-clear"},
    // Note editing.
    {CommandId::Bold, "ActionBold", "&Bold", "Bold", "", 0, "format-bold"},
    {CommandId::Italic, "ActionItalic", "&Italic", "Italic", "", 0, "format-italic"},
    {CommandId::Underline, "ActionUnderline", "&Underline", "Underline", "", 0, "format-underline"},
    {CommandId::AlignLeft, "ActionAlignLeft", "Align &Left", "Align Left", "", 0, "align-left"},
    {CommandId::AlignRight, "ActionAlignRight", "Align &Right", "Align Right", "", 0, "align-right"},
    {CommandId::AlignCenter, "ActionAlignCenter", "Align &Center", "Align Center", "", 0, "align-center"},
    {CommandId::Bullets, "ActionBullets", "B&ullets", "Bullets", "", 0, "format-bullets"},
    {CommandId::FontSizeUp, "ActionFontSizeUp", "Font Size &Up", "Font Size Up", "", 0, "font-size-up"},
    {CommandId::FontSizeDown, "ActionFontSizeDown", "Font Size &Down", "Font Size Down", "", 0, "font-size-down"},
    {CommandId::PostDataToTask, "ActionPostDataToTask", "&Apply", "Apply", "", 0, "apply"},
    // The application.
    {CommandId::Options, "ActionOptions", "&Options...", "Options", "", 0, "options"},
    {CommandId::ShowTips, "ActionShowTips", "&Tip of The Day", "Tip of The Day", "", 0, "tips"},
    {CommandId::Help, "ActionHelp", "&Help", "Help", "F1", 0, "help"},
    {CommandId::WebPage, "ActionWebPage", "Home &page...", "", ""},
    {CommandId::About, "ActionAbout", "&About", "About", "", 0, "about"},
    {CommandId::MinimizeToTray, "ActionMinimizeToTray", "&Minimize To Tray", "Minimize To Tray", "Esc", 0, "tray"},
    {CommandId::Exit, "ActionExit", "E&xit", "Exit", "Alt+F4", 0, "exit"},
    {CommandId::LookAndFeelFlat, "ActionLookAndFeel_Flat", "&Flat", "Look and feel - Flat", "", 0, "", 1, true, 0},
    {CommandId::LookAndFeelStandard, "ActionLookAndFeel_Standard", "&Standard", "Look and feel - Standard", "", 0, "",
     1, true, 1},
    {CommandId::LookAndFeelUltraFlat, "ActionLookAndFeel_UltraFlat", "&UltraFlat", "Look and feel - UltraFlat", "", 0,
     "", 1, true, 2},
});

static_assert(kCommands.size() == kCommandIdCount, "one entry for every command id");

constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (CommandIndex(kCommands[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InIdOrder(), "the entries stand in the order of their ids");

} // namespace

std::span<const CommandEntry> CommandTable() {
    return kCommands;
}

const CommandEntry& CommandEntryOf(CommandId id) {
    return kCommands[CommandIndex(id)];
}

} // namespace listora
