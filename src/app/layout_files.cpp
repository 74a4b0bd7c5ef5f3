/*
 * Holds the key tables of the layout files: each row ties a Row value to a section, a key, a value
 * form and a default. Nothing is read or written here; SettingsTable does that with these tables.
 * Section and key names are the stored format, so after a rename, values saved under the old name
 * are no longer found.
 */
#include "app/layout_files.h"

#include <string>

namespace listora {

namespace {

constexpr SettingForm kBoolean = SettingForm::Boolean;
constexpr SettingForm kInteger = SettingForm::Integer;
constexpr SettingForm kAsIs = SettingForm::Text;

SettingValue Empty() {
    return std::string();
}

} // namespace

// Rows follow the enum order. The array length is kRowCount, so a surplus row fails to compile,
// while std::array itself accepts too few.
const std::array<SettingDirective, DialogPlacementFile::kRowCount> DialogPlacementFile::kTable = {{
    {kLeft, "Default", "Left", kInteger, 0},
    {kTop, "Default", "Top", kInteger, 0},
    {kWidth, "Default", "Width", kInteger, 0},
    {kHeight, "Default", "Height", kInteger, 0},
}};

const std::array<SettingDirective, MainWindowFile::kRowCount> MainWindowFile::kTable = {{
    {kLeft, "Placement", "Left", kInteger, 0},
    {kTop, "Placement", "Top", kInteger, 0},
    {kWidth, "Placement", "Width", kInteger, 0},
    {kHeight, "Placement", "Height", kInteger, 0},
    {kMaximized, "Placement", "Maximized", kBoolean, false},
    {kTrayHintCount, "Tray", "HintCount", kInteger, kInitialHintCount},
}};

// Left and Top default to kNoPlace because 0 is a real screen position and could not be told from
// a place never saved.
const std::array<SettingDirective, FindDialogFile::kRowCount> FindDialogFile::kTable = {{
    {kText, "State", "Text", kAsIs, Empty()},
    {kRecentTexts, "State", "MRU", kAsIs, Empty()},
    {kScope, "State", "Scope", kInteger, 0},
    {kInNote, "State", "Note", kBoolean, true},
    {kLeft, "Default", "Left", kInteger, kNoPlace},
    {kTop, "Default", "Top", kInteger, kNoPlace},
}};

// No row here uses section "Default", which the dialog placement takes in the same file.
const std::array<SettingDirective, TaskEditorFile::kRowCount> TaskEditorFile::kTable = {{
    {kCategory, "History", "Category", kAsIs, Empty()},
    {kEmails, "MRU", "EH", kAsIs, Empty()},
    {kDueDate, "History", "DueDate1", kAsIs, Empty()},
    {kDueTime, "History", "DueTime1", kAsIs, Empty()},
    {kIsDueDate, "History", "IsDueDate", kBoolean, false},
}};

const std::array<SettingDirective, ResourceEditorFile::kRowCount> ResourceEditorFile::kTable = {{
    {kDepartments, "MRU", "Department", kAsIs, Empty()},
}};

// The section is blank because it differs from one filter bar to another and has to come from the
// caller.
const std::array<SettingDirective, PopupSizeSection::kRowCount> PopupSizeSection::kTable = {{
    {kHeight, "", "PopupHeight", kInteger, 0},
    {kWidth, "", "PopupWidth", kInteger, 0},
}};

const std::array<SettingDirective, ColumnWidthSection::kRowCount> ColumnWidthSection::kTable = {{
    {kWidth, "", "Width", kInteger, 0},
}};

// kUnset is -1 because 0 is a usable margin and also Qt's number for portrait.
const std::array<SettingDirective, PrintStylesFile::kRowCount> PrintStylesFile::kTable = {{
    {kPageSize, "", "PageSize", kInteger, kUnset},
    {kOrientation, "", "Orientation", kInteger, kUnset},
    {kMarginLeft, "", "MarginLeft", kInteger, kUnset},
    {kMarginTop, "", "MarginTop", kInteger, kUnset},
    {kMarginRight, "", "MarginRight", kInteger, kUnset},
    {kMarginBottom, "", "MarginBottom", kInteger, kUnset},
}};

const std::array<SettingDirective, LayoutVersionFile::kRowCount> LayoutVersionFile::kTable = {{
    {kValue, "Version", "Value", kInteger, 0},
}};

const std::array<SettingDirective, LayoutStateFile::kRowCount> LayoutStateFile::kTable = {{
    {kState, "Layout", "State", kAsIs, Empty()},
}};

} // namespace listora
