#pragma once

#include <array>
#include <cstddef>

#include "app/settings_table.h"

namespace listora {

// The files in the layout folder that keep where windows stood, how they were left and how pages
// were set up, one table of keys each (read and written through SettingsTable).

// A dialog's placement file ("<ClassName>.dsk"), section "Default": where the dialog's inside
// stood and how large it was.
struct DialogPlacementFile {
    enum Row : std::size_t { kLeft, kTop, kWidth, kHeight, kRowCount };
    static const std::array<SettingDirective, kRowCount> kTable;
};

// The main window's placement file ("TFrmMain.dsk"): its place and whether it was maximised, and
// how many more times the tray tells that a double click brings the window back.
struct MainWindowFile {
    enum Row : std::size_t { kLeft, kTop, kWidth, kHeight, kMaximized, kTrayHintCount, kRowCount };
    static constexpr int kInitialHintCount = 5;
    static const std::array<SettingDirective, kRowCount> kTable;
};

// The find dialog's file ("TFrmFind.dsk"): the last search and where the dialog stood.
struct FindDialogFile {
    enum Row : std::size_t { kText, kRecentTexts, kScope, kInNote, kLeft, kTop, kRowCount };
    // A place never saved.
    static constexpr int kNoPlace = -32768;
    static const std::array<SettingDirective, kRowCount> kTable;
};

// The task editor's file ("TFrmTask.dsk", beside its dialog placement): what the last new task
// was given, and the e-mail addresses used last (comma-separated). The column widths of its
// lists are kept there too, in one section per column.
struct TaskEditorFile {
    enum Row : std::size_t { kCategory, kEmails, kDueDate, kDueTime, kIsDueDate, kRowCount };
    static const std::array<SettingDirective, kRowCount> kTable;
};

// The resource editor's file ("TFrmResource.dsk", beside its dialog placement): the departments
// used last, as comma text.
struct ResourceEditorFile {
    enum Row : std::size_t { kDepartments, kRowCount };
    static const std::array<SettingDirective, kRowCount> kTable;
};

// In an editor window's file, the size of a filter popup, in the section the filter bar names:
// read with the popup's current size for a key not saved yet.
struct PopupSizeSection {
    enum Row : std::size_t { kHeight, kWidth, kRowCount };
    static const std::array<SettingDirective, kRowCount> kTable;
};

// In the task editor's file, the width of one column of one of its lists, in the section
// "<list>/<column>": read with the column's current width for a key not saved yet.
struct ColumnWidthSection {
    enum Row : std::size_t { kWidth, kRowCount };
    static const std::array<SettingDirective, kRowCount> kTable;
};

// The print styles file ("print_style.dsk"), one section per printout (given to the table): the
// paper size and orientation as Qt numbers them, and the margins in hundredths of a millimetre.
struct PrintStylesFile {
    enum Row : std::size_t { kPageSize, kOrientation, kMarginLeft, kMarginTop, kMarginRight, kMarginBottom, kRowCount };
    // A value never saved.
    static constexpr int kUnset = -1;
    static const std::array<SettingDirective, kRowCount> kTable;
};

// The layout version file ("ver.dsk"): which layout the saved toolbar and docking files hold.
struct LayoutVersionFile {
    enum Row : std::size_t { kValue, kRowCount };
    static const std::array<SettingDirective, kRowCount> kTable;
};

// A toolbar or docking layout file: the main window's saved state, as base64 text.
struct LayoutStateFile {
    enum Row : std::size_t { kState, kRowCount };
    static const std::array<SettingDirective, kRowCount> kTable;
};

} // namespace listora
