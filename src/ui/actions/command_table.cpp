/*
 * Holds the fixed data of every command as a compile-time array, with one row for each CommandId
 * at the position of that id. Two compile-time checks guard the number and the order of the rows,
 * so one function can hand out the table for a walk and the other can find a row by plain
 * indexing. CommandSet walks the rows to build its actions and again on each update pass, and
 * looks single rows up to apply the edition rule. Nothing here changes at run time: handlers and
 * current states belong to the actions, not to the rows.
 */
#include "ui/actions/command_table.h"

#include <array>

namespace listora {

namespace {

// id, name, caption, hint, key, minimum kind, icon, group, auto-check, tag, hidden
constexpr std::array kCommands = std::to_array<CommandEntry>({
    // Tasks.
    {CommandId::NewTask, "ActionNewTask", "&Create Task", "Create Task", "Ins", akSingleUser, "new-task"},
    {CommandId::EditTask, "ActionEditTask", "&Edit Task", "Edit Task", "F4", akSingleUser, "edit-task"},
    {CommandId::DeleteTask, "ActionDeleteTask", "&Delete Task(s)", "Delete Task(s) (Del)", "", akSingleUser,
     "delete-task"},
    {CommandId::TaskMoveUp, "ActionTaskMoveUp", "Task Move &Up", "Task Move Up", "Ctrl+Up", akSingleUser, "move-up"},
    {CommandId::TaskMoveDown, "ActionTaskMoveDown", "Task Move Do&wn", "Task Move Down", "Ctrl+Down", akSingleUser,
     "move-down"},
    {CommandId::TaskListClearSorting, "ActionTaskListClearSorting", "Clear Sorting", "Clear Sorting", ""},
    {CommandId::PriorityUp, "ActionPriorityUp", "&Increase Priority", "Increase Priority", "Ctrl+Shift+Up",
     akSingleUser, "priority-up"},
    {CommandId::DecreasePriority, "ActionDecreasePriority", "Decrease P&riority", "Decrease Priority",
     "Ctrl+Shift+Down", akSingleUser, "priority-down"},
    {CommandId::PasteFromClipboard, "ActionPasteFromClipboard", "Paste &New Task(s)",
     "Paste New Task(s) from text of clipboard", ""},
    {CommandId::SetDueDateForTasks, "ActionSetDueDateForTasks", "Set Due Date for selected tasks",
     "Set Due Date for selected tasks", ""},
    {CommandId::TaskViewDuplicateTask, "ActionTaskView_DuplicateTask", "D&uplicate Task", "Duplicate Task", "Ctrl+D",
     akSingleUser, "duplicate"},
    {CommandId::TaskViewCopyTasks, "ActionTaskView_CopyTasks", "&Copy Tasks", "Copy Tasks", "Ctrl+C", akSingleUser,
     "copy"},
    {CommandId::TaskViewPasteTasks, "ActionTaskView_PasteTasks", "&Paste Tasks", "Paste Tasks", "Ctrl+V", akSingleUser,
     "paste"},
    {CommandId::FindTasks, "ActionFindTasks", "&Find Task(s)", "Find Task(s)", "Ctrl+F", akSingleUser, "find"},
    // Categories.
    {CommandId::AddCategory, "ActionAddCategory", "&New Category", "New Category", "Ctrl+G", akSingleUser,
     "new-category"},
    {CommandId::AddSubCategory, "ActionAddSubCategory", "Add &Sub Category", "Add Sub Category", "", akOrganizer,
     "add-subcategory"},
    {CommandId::EditCategory, "ActionEditCategory", "&Edit Category", "Edit Category", "", akSingleUser,
     "edit-category"},
    {CommandId::DeleteCategory, "ActionDeleteCategory", "&Delete Category", "Delete Category", "", akSingleUser,
     "delete-category"},
    {CommandId::CategoryMoveUp, "ActionCategoryMoveUp", "Category Move &Up", "Category Move Up", "", akSingleUser,
     "move-up"},
    {CommandId::CategoryMoveDown, "ActionCategoryMoveDown", "Category Move Do&wn", "Category Move Down", "",
     akSingleUser, "move-down"},
    {CommandId::CategoryIndent, "ActionCategoryIndent", "Category &Indent", "Category Indent", "", akOrganizer,
     "category-indent"},
    {CommandId::CategoryOutdent, "ActionCategoryOutdent", "Category &Outdent", "Category Outdent", "", akOrganizer,
     "category-outdent"},
    {CommandId::SortCategories, "ActionSortCategories", "So&rt Categories", "Sort Categories", "", akSingleUser,
     "sort"},
    {CommandId::CategoryExpandAll, "ActionCategoryExpandAll", "E&xpand All", "Categories - Expand All", "", akOrganizer,
     "expand-all"},
    {CommandId::CategoryCollapseAll, "ActionCategoryCollapseAll", "Co&llapse All", "Categories - Collapse All", "",
     akOrganizer, "collapse-all"},
    {CommandId::SetFilterByCategory, "ActionSetFilterByCategory", "Set &Filter By Category", "Set Filter By Category",
     ""},
    {CommandId::CategoryFilterClear, "ActionCategoryFilterClear", "Show &Task For All Categories",
     "Show Task For All Categories", "", akSingleUser, "filter-clear"},
    {CommandId::CategoryTreeSetFilterByParentOnly, "ActionCategoryTree_SetFilterByParentOnly",
     "Set filter by &parent only", "Set filter by parent only", "", akOrganizer},
    // Resources (team edition).
    {CommandId::ActivateResourceView, "ActionActivateResourceView", "&Resources View", "Activate Resources View",
     "Ctrl+Shift+R", akTeam, "resources-view"},
    {CommandId::ActivateTaskView, "ActionActivateTaskView", "&Task View", "Activate Task View", "Ctrl+Shift+T", akTeam,
     "task-view"},
    {CommandId::NewResource, "ActionNewResource", "&New Resource", "New Resource", "Ins", akTeam, "new-resource"},
    {CommandId::EditResource, "ActionEditResource", "&Edit Resource", "Edit Resource", "F4", akTeam, "edit-resource"},
    {CommandId::DeleteResource, "ActionDeleteResource", "&Delete Resource", "Delete Resource", "Del", akTeam,
     "delete-resource"},
    {CommandId::RANewResource, "ActionRANewResource", "&New Resource", "New Resource", "", akTeam, "new-resource"},
    {CommandId::RAEditResource, "ActionRAEditResource", "&Edit Resource", "Edit Resource", "", akTeam, "edit-resource"},
    {CommandId::RADeleteResource, "ActionRADeleteResource", "&Delete Resource", "Delete Resource", "", akTeam,
     "delete-resource"},
    {CommandId::SendToDoList, "ActionSendToDoList", "&Send To Do List", "Send To Do List", "Ctrl+T", akTeam,
     "send-mail"},
    {CommandId::SendTaskToResource, "ActionSendTaskToResource", "Send task to &assigned resource",
     "Send task to assigned resource", "Ctrl+I", akTeam, "send-mail"},
    {CommandId::PutToDoListToFTP, "ActionPutToDoListToFTP", "&Put To Do list to FTP", "Put To Do list to FTP", "Ctrl+W",
     akTeam, "ftp"},
    {CommandId::RASendToDoListByEMail, "ActionRASendToDoListByEMail", "&Send To Do List", "Send To Do List", "", akTeam,
     "send-mail"},
    {CommandId::RAPutToDoListToFTP, "ActionRAPutToDoListToFTP", "&Put To Do List To FTP", "Put To Do List To FTP", "",
     akTeam, "ftp"},
    {CommandId::ResourceColumns, "ActionResourceColumns", "Resource Columns", "Resource Columns", "", akTeam},
    // View, export and print.
    {CommandId::ExpandAll, "ActionExpandAll", "&Expand All", "Expand All", "Ctrl+Alt+E", akSingleUser, "expand-all"},
    {CommandId::CollapseAll, "ActionCollapseAll", "&Collapse All", "Collapse All", "Ctrl+Alt+C", akSingleUser,
     "collapse-all"},
    {CommandId::AlwaysExpand, "ActionAlwaysExpand", "&Always Expand", "Always Expand", "", akSingleUser, "", 0, true},
    {CommandId::ShowNotes, "ActionShowNotes", "Show &Notes", "Show Notes", "", akSingleUser, "show-notes", 0, true},
    {CommandId::Columns, "ActionColumns", "C&olumns...", "Setup Columns", "", akSingleUser, "columns"},
    {CommandId::TaskListColumns, "ActionTaskListColumns", "&Tasks List Columns", "Tasks List Columns", ""},
    {CommandId::ResetFilter, "ActionResetFilter", "&Reset Filter", "Reset Filter", "Ctrl+F9", akSingleUser,
     "filter-clear"},
    {CommandId::Print, "ActionPrint", "&Print", "Print", "Ctrl+P", akSingleUser, "print"},
    {CommandId::PrintPreview, "ActionPrintPreview", "Print Pre&view", "Print Preview", "", akSingleUser,
     "print-preview"},
    {CommandId::CategoryPreview, "ActionCategoryPreview", "Pre&view", "Category Tree Preview", "", akOrganizer,
     "print-preview"},
    {CommandId::CategoryPrint, "ActionCategoryPrint", "&Print", "Category Tree Print", "", akOrganizer, "print"},
    {CommandId::PrintNote, "ActionPrintNote", "Print &Note", "Print Note", "", akSingleUser, "print"},
    {CommandId::PreviewNote, "ActionPreviewNote", "Pre&view Note", "Preview Note", "", akSingleUser, "print-preview"},
    {CommandId::ExportViewToExcel, "ActionExportViewToExcel", "Export View to &Excel", "Export View to Excel", "",
     akOrganizer},
    {CommandId::ExportViewToHTML, "ActionExportViewToHTML", "Export View to &HTML", "Export View to HTML", "",
     akOrganizer},
    {CommandId::ExportViewToText, "ActionExportViewToText", "Export View to &Text", "Export View to Text", "",
     akOrganizer},
    {CommandId::ExportViewToXML, "ActionExportViewToXML", "Export View to &XML", "Export View to XML", "", akOrganizer},
    {CommandId::ExportCategoryToExcel, "ActionExportCategoryToExcel", "Export View To &Excel",
     "Export Category View To Excel", "", akOrganizer},
    {CommandId::ExportCategoryToHTML, "ActionExportCategoryToHTML", "Export View To &HTML",
     "Export Category View To HTML", "", akOrganizer},
    {CommandId::ExportCategoryToTxt, "ActionExportCategoryToTxt", "Export View To &Text",
     "Export Category View To Text", "", akOrganizer},
    {CommandId::ExportCSV, "ActionExportCSV", "Export to &CSV", "Export to CSV", "", akOrganizer},
    {CommandId::ImportCSV, "ActionImportCSV", "Import from &CSV", "Import from CSV", "", akOrganizer},
    {CommandId::ExportICalendar, "ActionExportICalendar", "&iCalendar (.ics)...",
     "Export the tasks to an iCalendar file", "", akOrganizer},
    {CommandId::ImportICalendar, "ActionImportICalendar", "&iCalendar (.ics)...", "Import tasks from an iCalendar file",
     "", akOrganizer},
    // The single-user edition offers them under Tools.
    {CommandId::ToolsExportICalendar, "ActionToolsExportICalendar", "&Export to iCalendar (.ics)...",
     "Export the tasks to an iCalendar file", ""},
    {CommandId::ToolsImportICalendar, "ActionToolsImportICalendar", "&Import from iCalendar (.ics)...",
     "Import tasks from an iCalendar file", ""},
    {CommandId::ExportDataXML, "ActionExportData_XML", "Export to T&QXML...", "Export to TQXML", "", akTeam},
    // Database files (organizer and team editions).
    {CommandId::NewDatabase, "ActionNewDatabase", "&New Database ...", "New Database", "", akOrganizer, "new-database"},
    {CommandId::OpenDatabase, "ActionOpenDatabase", "&Open Database ...", "Open Database", "Ctrl+O", akOrganizer,
     "open"},
    {CommandId::SaveDatabase, "ActionSaveDatabase", "&Save Database", "Save Database", "Ctrl+S", akOrganizer, "save"},
    {CommandId::DatabaseSaveCopyAs, "ActionDatabaseSaveCopyAs", "Save Cop&y As ...", "Save Copy As", "Ctrl+Shift+S",
     akOrganizer, "save-copy-as"},
    {CommandId::SaveAs, "ActionSaveAs", "Save &As...", "Save As...", "", akOrganizer, "save-as"},
    {CommandId::Undo, "ActionUndo", "&Undo", "Undo the last change", "Ctrl+Z", akSingleUser, "undo"},
    {CommandId::Redo, "ActionRedo", "&Redo", "Redo the change undone last", "Ctrl+Shift+Z", akSingleUser, "redo"},
    {CommandId::RestoreBackup, "ActionRestoreBackup", "&Restore from Backup...",
     "Replace the database by one of its backups", "", akSingleUser, "restore-backup"},
    // Column layouts and filters.
    {CommandId::SaveColumnLayoutAs, "ActionSaveColumnLayoutAs", "&Save Current Column Layout...",
     "Save Current Column Layout...", "", akSingleUser, "save"},
    {CommandId::DeleteCurrentLayout, "ActionDeleteCurrentLayout", "&Delete Column Layout", "Delete Column Layout", "",
     akSingleUser, "delete-task"},
    {CommandId::ColumnLayouts, "ActionColumnLayouts", "Layouts", "Column Layouts", "", akSingleUser, "", 0, false, 0,
     true},
    {CommandId::FilterPresetNew, "ActionFilterPresetNew", "&New...", "New...", "", akSingleUser, "filter"},
    {CommandId::FilterPresetSaveAs, "ActionFilterPresetSaveAs", "Save Filter As", "Save Filter As...", ""},
    {CommandId::FilterPresetDelete, "ActionFilterPresetDelete", "&Delete filter preset", "Delete filter preset", ""},
    {CommandId::FilterCombo, "ActionFilterCombo", "Filter Presets", "Filter Presets", "", akSingleUser, "", 0, false, 0,
     true},
    {CommandId::FilterClear, "ActionFilterClear", "&Clear Filter", "Clear Filter", "Ctrl+F9", akSingleUser,
     "filter-clear"},
    // Note editing.
    {CommandId::Bold, "ActionBold", "&Bold", "Bold", "", akSingleUser, "format-bold"},
    {CommandId::Italic, "ActionItalic", "&Italic", "Italic", "", akSingleUser, "format-italic"},
    {CommandId::Underline, "ActionUnderline", "&Underline", "Underline", "", akSingleUser, "format-underline"},
    {CommandId::AlignLeft, "ActionAlignLeft", "Align &Left", "Align Left", "", akSingleUser, "align-left"},
    {CommandId::AlignRight, "ActionAlignRight", "Align &Right", "Align Right", "", akSingleUser, "align-right"},
    {CommandId::AlignCenter, "ActionAlignCenter", "Align &Center", "Align Center", "", akSingleUser, "align-center"},
    {CommandId::Bullets, "ActionBullets", "B&ullets", "Bullets", "", akSingleUser, "format-bullets"},
    {CommandId::FontSizeUp, "ActionFontSizeUp", "Font Size &Up", "Font Size Up", "", akSingleUser, "font-size-up"},
    {CommandId::FontSizeDown, "ActionFontSizeDown", "Font Size &Down", "Font Size Down", "", akSingleUser,
     "font-size-down"},
    {CommandId::PostDataToTask, "ActionPostDataToTask", "&Apply", "Apply", "", akSingleUser, "apply"},
    // The application.
    {CommandId::Options, "ActionOptions", "&Options...", "Options", "", akSingleUser, "options"},
    {CommandId::SynchronizeNow, "ActionSynchronizeNow", "&Synchronize Now",
     "Synchronize the tasks with the CalDAV server now", ""},
    {CommandId::ShowTips, "ActionShowTips", "&Tip of The Day", "Tip of The Day", "", akSingleUser, "tips"},
    {CommandId::Help, "ActionHelp", "&Help", "Help", "F1", akSingleUser, "help"},
    {CommandId::WebPage, "ActionWebPage", "Home &page...", "", ""},
    {CommandId::About, "ActionAbout", "&About", "About", "", akSingleUser, "about"},
    {CommandId::MinimizeToTray, "ActionMinimizeToTray", "&Minimize To Tray", "Minimize To Tray", "Esc", akSingleUser,
     "tray"},
    {CommandId::Exit, "ActionExit", "E&xit", "Exit", "Alt+F4", akSingleUser, "exit"},
    {CommandId::LookAndFeelFlat, "ActionLookAndFeel_Flat", "&Flat", "Look and feel - Flat", "", akSingleUser, "", 1,
     true, 0},
    {CommandId::LookAndFeelStandard, "ActionLookAndFeel_Standard", "&Standard", "Look and feel - Standard", "",
     akSingleUser, "", 1, true, 1},
    {CommandId::LookAndFeelUltraFlat, "ActionLookAndFeel_UltraFlat", "&UltraFlat", "Look and feel - UltraFlat", "",
     akSingleUser, "", 1, true, 2},
});

// Together with the order check below, this makes rows and ids match one to one. The order check
// alone accepts a table cut short at its end: with the row of LookAndFeelUltraFlat left out, every
// other row would still stand at its own index, and only this comparison would fail. The array
// takes its length from the rows through std::to_array, while the other side comes from
// CommandId::Count, so Count has to stay the last enumerator. Since CommandId is stored in a
// std::uint8_t, Count can be 255 at most.
static_assert(kCommands.size() == kCommandIdCount, "one entry for every command id");

// Compares each row's id with the row's position; constexpr lets the compiler run it on the table.
// With the rows of EditTask and DeleteTask swapped, position 0 still holds NewTask (0), but
// position 1 holds DeleteTask (2), so the result is false. A row entered twice fails too, since
// one id cannot equal two positions. Only ids are compared: names, groups, tags and keys are not,
// and a key may stand in several rows, as "Ins" does for NewTask and NewResource.
constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        // CommandSet fills its action array through the same CommandIndex, so a match here means
        // that one index serves the enumeration, this table and the actions: PriorityUp is 6 in
        // all three.
        if (CommandIndex(kCommands[i].id) != i) {
            return false;
        }
    }
    return true;
}
// Stands below the function because a constexpr function must be defined before a constant
// expression can call it. Stopping the build matters, as a wrong order would give no error at run
// time: CommandEntryOf would just return another command's row. With the rows of AddCategory and
// AddSubCategory exchanged, IsOffered would read akOrganizer for AddCategory and akSingleUser for
// AddSubCategory, so the single-user edition would lose the first command and show the second.
static_assert(InIdOrder(), "the entries stand in the order of their ids");

} // namespace

// Gives the rows of all editions in id order; a caller that cares about the edition has to compare
// minimumKind itself, as CommandSet::IsOffered does. The order also decides which row creates a
// QActionGroup: LookAndFeelFlat is the first with group 1, and the other two looks join it. Fields
// are positional, so a row may stop early and leave the rest to CommandEntry's defaults, but to
// reach a late field it must spell out those before it: ColumnLayouts writes an empty icon, group
// 0, false and tag 0 to set hidden to true.
std::span<const CommandEntry> CommandTable() {
    // The span copies nothing and refers to kCommands, which is constant-initialized and has
    // static storage, so the view stays valid for the whole run and can be used even while other
    // static objects are being set up. CommandSet reads the first character of shortcut and icon
    // without a null check, so a row without a key or icon needs an empty text there, not a null
    // pointer.
    return kCommands;
}

// Finds the row by position, which is right only because the checks above hold. Each enumerator
// except Count is a valid argument: the index of Count equals the number of rows, one past the
// last, and the subscript promises no range check. The reference points into the static table, so
// a caller may keep it. For AddSubCategory the index is 15, and that row's akOrganizer is what
// makes IsOffered answer false in the single-user edition.
const CommandEntry& CommandEntryOf(CommandId id) {
    // Indexing instead of searching keeps the update pass linear: UpdateAll comes here through
    // IsOffered once for every row, so a search would walk the table again for each command.
    return kCommands[CommandIndex(id)];
}

} // namespace listora
