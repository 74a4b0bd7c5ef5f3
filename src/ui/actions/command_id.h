#pragma once

#include <cstddef>
#include <cstdint>

namespace listora {

// The id of every command of the program: the command table, the menus, toolbars and popup menus, the
// modules that bind the handlers and the tests all name a command by its id, so a misspelt command does
// not compile (the text names such as "ActionNewTask" are the table's own data, used as object names).
//
// Adding a command takes three steps, each in one place:
//   1. its id here, in the group it belongs to;
//   2. its entry in the command table (ui/actions/command_table.cpp), at the same position;
//   3. one CommandSet::Bind(CommandId::..., ...) in the feature module that owns it (ui/shell/*_module.cpp,
//      or the binding function of its panel that the module calls; the groups below name the owners);
// and, where it shows, its id in a menu or toolbar list (ui/views/menu_layout.cpp). The command table
// refuses to compile when its order differs from this one, and a test proves that every command an
// edition offers has a handler after start-up.
enum class CommandId : std::uint8_t {
    // Tasks: TaskModule; Paste New Task(s) and Find Task(s): FilterFindModule; Duplicate, Copy and Paste
    // Tasks: the task grid's controller itself.
    NewTask,
    EditTask,
    DeleteTask,
    TaskMoveUp,
    TaskMoveDown,
    TaskListClearSorting,
    PriorityUp,
    DecreasePriority,
    PasteFromClipboard,
    SetDueDateForTasks,
    TaskViewDuplicateTask,
    TaskViewCopyTasks,
    TaskViewPasteTasks,
    FindTasks,
    // Categories: CategoryModule; Set filter by parent only: the category tree's controller itself.
    AddCategory,
    AddSubCategory,
    EditCategory,
    DeleteCategory,
    CategoryMoveUp,
    CategoryMoveDown,
    CategoryIndent,
    CategoryOutdent,
    SortCategories,
    CategoryExpandAll,
    CategoryCollapseAll,
    SetFilterByCategory,
    CategoryFilterClear,
    CategoryTreeSetFilterByParentOnly,
    // Resources (team edition): TeamModule; the two views: MainWindowModule.
    ActivateResourceView,
    ActivateTaskView,
    NewResource,
    EditResource,
    DeleteResource,
    RANewResource,
    RAEditResource,
    RADeleteResource,
    SendToDoList,
    SendTaskToResource,
    PutToDoListToFTP,
    RASendToDoListByEMail,
    RAPutToDoListToFTP,
    ResourceColumns,
    // View: TaskModule (Reset Filter: FilterFindModule); printing and exports of the grid and CSV and TQXML:
    // ExchangeModule; of the category tree: CategoryModule; of the note: NoteModule.
    ExpandAll,
    CollapseAll,
    AlwaysExpand,
    ShowNotes,
    Columns,
    TaskListColumns,
    ResetFilter,
    Print,
    PrintPreview,
    CategoryPreview,
    CategoryPrint,
    PrintNote,
    PreviewNote,
    ExportViewToExcel,
    ExportViewToHTML,
    ExportViewToText,
    ExportViewToXML,
    ExportCategoryToExcel,
    ExportCategoryToHTML,
    ExportCategoryToTxt,
    ExportCSV,
    ImportCSV,
    ExportICalendar,
    ImportICalendar,
    // The single-user edition offers them under Tools.
    ToolsExportICalendar,
    ToolsImportICalendar,
    ExportDataXML,
    // Database files (organizer and team editions): DatabaseFileModule.
    NewDatabase,
    OpenDatabase,
    SaveDatabase,
    DatabaseSaveCopyAs,
    SaveAs,
    // The database's undo history and its backups (every edition): DatabaseFileModule.
    Undo,
    Redo,
    RestoreBackup,
    // Column layouts: TaskModule; filters: FilterFindModule (the presets by the filter controller itself).
    SaveColumnLayoutAs,
    DeleteCurrentLayout,
    ColumnLayouts,
    FilterPresetNew,
    FilterPresetSaveAs,
    FilterPresetDelete,
    FilterCombo,
    FilterClear,
    // Note editing: NoteModule.
    Bold,
    Italic,
    Underline,
    AlignLeft,
    AlignRight,
    AlignCenter,
    Bullets,
    FontSizeUp,
    FontSizeDown,
    PostDataToTask,
    // The application: MainWindowModule.
    Options,
    SynchronizeNow,
    ShowTips,
    Help,
    WebPage,
    About,
    MinimizeToTray,
    Exit,
    LookAndFeelFlat,
    LookAndFeelStandard,
    LookAndFeelUltraFlat,

    Count // not a command: the number of commands
};

constexpr std::size_t kCommandIdCount = static_cast<std::size_t>(CommandId::Count);

constexpr std::size_t CommandIndex(CommandId id) {
    return static_cast<std::size_t>(id);
}

} // namespace listora
