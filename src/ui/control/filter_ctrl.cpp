/*
 * Keeps the editable filter rows and the manager's work filter in step, in both directions. An
 * edit stores its value and runs ApplyRows, which rewrites the work filter from the stored rows
 * inside a batch and then calls Refresh. Refresh reads the work filter back into the rows, shows
 * them and looks for a preset equal to it. Manager events lead to the same Refresh, except while
 * m_applying is set. Saving, replacing and deleting presets end in SelectPreset, which refreshes
 * first and sets the selection afterwards.
 */
#include "ui/control/filter_ctrl.h"

#include "core/clock.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_item_field.h"
#include "core/itm_filter_manager.h"
#include "core/itm_filter_struct.h"
#include "core/itm_filter_struct_item.h"
#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/ports/prompter.h"
#include "core/scoped_update.h"
#include "core/task_types.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_item_field_date.h"
#include "filter/filter_item_field_integer.h"
#include "filter/filter_item_field_string.h"
#include "ui/platform/display_text.h"

#include <QAction>
#include <QMenu>

#include <exception>

namespace listora {

namespace {

// Events of the filter manager: the work filter changed, a preset was deleted, overwritten or added.
constexpr std::uint8_t kFilterEventKinds[] = {15, 17, 18, 19};

// Builds six entries for the values 0 to 5, so the caption function must accept that whole range.
// Value 3 becomes {"3", caption(3), 3, false}: the key is the number as text.
std::vector<TTMArrayFilterDataObject::Entry> NumberedEntries(const std::string& (*caption)(int)) {
    std::vector<TTMArrayFilterDataObject::Entry> entries;
    for (int value = 0; value < 6; ++value) {
        entries.push_back({std::to_string(value), caption(value), value, false});
    }
    return entries;
}

// Gives StatusText the int parameter that NumberedEntries expects of its caption function;
// PriorityCaption does the same for priorities.
const std::string& StatusCaption(int value) {
    return StatusText(static_cast<TTaskStatus>(value));
}

const std::string& PriorityCaption(int value) {
    return PriorityText(static_cast<TTaskPriority>(value));
}

// Replaces the first "%s" only, so the pattern must contain one: without it find returns npos and
// replace throws std::out_of_range. The name goes in as plain text, and a "%s" inside it is left
// alone.
std::string FilledIn(const char* pattern, const std::string& name) {
    std::string text(pattern);
    text.replace(text.find("%s"), 2, name);
    return text;
}

} // namespace

TTMFilterCtrl::TTMFilterCtrl(Prompter& prompter, const Clock& clock, LocaleFormats locale, QObject* owner)
    : TTMBaseCtrl(owner), m_prompter(prompter), m_clock(clock), m_locale(std::move(locale)) {
    for (const std::uint8_t kind : kFilterEventKinds) {
        RegisterEventHandler(kind, [this] {
            // ApplyRows refreshes once itself when its batch is over.
            if (!m_applying) {
                Refresh();
            }
        });
    }
    RegisterCommands();
    // The status and priority choices are fixed and filled once here. The assignment choices
    // depend on the kernel's resources, so RebuildAssignments fills them later.
    m_lists[kFilterTagStatus].Entries = NumberedEntries(&StatusCaption);
    m_lists[kFilterTagPriority].Entries = NumberedEntries(&PriorityCaption);
    m_lists[kFilterTagAssignments].EmptyChoiceOffered = true;
}

TTMFilterCtrl::~TTMFilterCtrl() = default;

void TTMFilterCtrl::RegisterCommands() {
    Actions().RegisterAction(
        CommandId::FilterPresetDelete,
        [this](QAction* action) {
            // m_selectedPreset dates from the last refresh, so it is also checked against the
            // current count; it is -1 when no preset is selected.
            action->setEnabled(HasFilter() && m_selectedPreset >= 0 &&
                               m_selectedPreset < GetKernel()->GetFilterManager()->PresetCount());
        },
        [this](QAction*) { DeleteSelectedPreset(); });
    // There is no execute handler: a choice made in the preset box arrives through ChoosePreset.
    Actions().RegisterAction(CommandId::FilterCombo, [this](QAction* action) { UpdatePresetsCommand(action); }, {});
    Actions().RegisterAction(
        CommandId::FilterPresetNew, [this](QAction* action) { action->setEnabled(IsOpen() && !WorkFilterEmpty()); },
        [this](QAction*) { SaveNewPreset(); });
    Actions().RegisterAction(
        CommandId::FilterClear, [this](QAction* action) { action->setEnabled(IsOpen() && !WorkFilterEmpty()); },
        [this](QAction*) { ClearFilter(); });
}

void TTMFilterCtrl::UpdatePresetsCommand(QAction* action) {
    // The command itself stays out of sight: the box it stands for follows it.
    const bool enabled = IsOpen() && HasFilter() && GetKernel()->GetFilterManager()->PresetCount() > 0;
    action->setEnabled(enabled);
    if (m_presets != nullptr) {
        m_presets->SetPresetsEnabled(enabled);
    }
}

void TTMFilterCtrl::SetFilterGrid(FilterRowsView* view) {
    m_grid = view;
    Refresh();
}

void TTMFilterCtrl::SetPresetCombo(FilterPresetView* view) {
    m_presets = view;
    RefreshPresets();
}

void TTMFilterCtrl::SetSaveAsMenu(QMenu* menu) {
    m_saveAsMenu = menu;
    // The menu is filled each time it is about to open, so it needs no updating when presets
    // change. m_saveAsMenu is a QPointer and turns null when the menu is destroyed.
    if (menu != nullptr) {
        connect(menu, &QMenu::aboutToShow, this, &TTMFilterCtrl::FillSaveAsMenu);
    }
}

void TTMFilterCtrl::KernelChanged() {
    Refresh();
}

void TTMFilterCtrl::CanExecuteActions(bool& value) {
    // Can only narrow the answer: a false that comes in stays false.
    value = value && IsOpen();
}

void TTMFilterCtrl::OnBeginUpdate() {
    if (m_grid != nullptr) {
        m_grid->SetPainting(false);
    }
}

void TTMFilterCtrl::OnEndUpdate() {
    if (m_grid != nullptr) {
        m_grid->SetPainting(true);
    }
}

// Checks every pointer on the way to the work filter. After a true result the other methods use
// the kernel, its filter manager, filter structure and work item without testing them again.
bool TTMFilterCtrl::HasFilter() const {
    const ITMKernel* kernel = GetKernel();
    return kernel != nullptr && kernel->GetFilterManager() != nullptr && kernel->GetFilterStruct() != nullptr &&
           kernel->GetFilterManager()->GetWorkItem() != nullptr;
}

bool TTMFilterCtrl::IsOpen() const {
    return GetKernel() != nullptr && GetKernel()->IsOpen();
}

ITMFilterItem* TTMFilterCtrl::WorkFilter() const {
    return HasFilter() ? GetKernel()->GetFilterManager()->GetWorkItem() : nullptr;
}

// A missing work filter counts as empty, which keeps the save and clear commands disabled.
bool TTMFilterCtrl::WorkFilterEmpty() const {
    const ITMFilterItem* work = WorkFilter();
    return work == nullptr || work->IsEmpty();
}

// Uses the kernel and its filter structure unchecked, so HasFilter must hold before the call. A
// tag the structure has no entry for gives an empty key.
std::string TTMFilterCtrl::KeyOf(int tag) const {
    const ITMFilterStructItem* entry = GetKernel()->GetFilterStruct()->GetItem(tag);
    return entry != nullptr ? entry->GetKey() : std::string();
}

// A new field gets the class that the filter structure names for the key. An unknown key gives
// null; the dynamic_cast in WriteRows passes that null on, and the row is skipped.
ITMFilterItemField* TTMFilterCtrl::GetOrAddField(ITMFilterItem& filter, const std::string& key) const {
    if (ITMFilterItemField* found = filter.FindField(key)) {
        return found;
    }
    const ITMFilterStructItem* entry = GetKernel()->GetFilterStruct()->FindByName(key);
    return entry != nullptr ? filter.AddField(entry->GetFieldClass(), key) : nullptr;
}

std::string TTMFilterCtrl::RowText(int tag) const {
    const FilterRow* row = FindFilterRow(tag);
    if (row == nullptr) {
        return {};
    }
    switch (row->editor) {
    case FilterRowEditor::Completion:
        // The index needs no check here: SetCompletion and Refresh both replace a value outside
        // the choices by 0.
        return CompletionChoices()[static_cast<std::size_t>(m_completion)];
    case FilterRowEditor::Text:
        return m_taskName;
    case FilterRowEditor::Date:
        // A date object exists only after DateObject was called for the tag; until then the row
        // reads as empty.
        return m_dates[tag] ? m_dates[tag]->Text(m_locale) : std::string();
    case FilterRowEditor::List:
        return m_lists[tag].Text();
    }
    return {};
}

// Makes the object at the first request, with the clock's date of that moment, and returns the
// same one afterwards. at() throws std::out_of_range for a tag outside 0 to kFilterTagCount - 1.
TTMDateFilterDataObject& TTMFilterCtrl::DateObject(int tag) {
    auto& object = m_dates.at(static_cast<std::size_t>(tag));
    if (!object) {
        object.emplace(m_clock.Today());
    }
    return *object;
}

TTMArrayFilterDataObject& TTMFilterCtrl::ListObject(int tag) {
    return m_lists.at(static_cast<std::size_t>(tag));
}

void TTMFilterCtrl::BeginEdit(int tag) {
    const FilterRow* row = FindFilterRow(tag);
    if (row == nullptr) {
        return;
    }
    if (tag == kFilterTagAssignments) {
        // Takes in resources that were added or renamed since the last refresh, before the popup
        // lists them.
        RebuildAssignments();
    }
    if (row->editor == FilterRowEditor::Date) {
        // Every task has a creation and a modification date: an empty one never occurs.
        DateObject(tag).ShowEmptyOffered = tag != kFilterTagDateCreated && tag != kFilterTagDateModified;
        if (!DateObject(tag).ShowEmptyOffered) {
            // When the choice is not offered it must not stay set either, or the row would carry a
            // setting its popup does not show.
            DateObject(tag).ShowEmpty = false;
        }
    }
}

void TTMFilterCtrl::SetCompletion(int value) {
    // With n choices the valid values are 0 to n - 1; -1 or n falls back to 0, which WriteRows
    // treats as no filtering.
    m_completion = value >= 0 && value < static_cast<int>(CompletionChoices().size()) ? value : 0;
    ApplyRows();
}

void TTMFilterCtrl::SetTaskName(const std::string& text) {
    m_taskName = text;
    ApplyRows();
}

// The tag is not needed: the editor has already written into the row's date or list object, and
// ApplyRows writes every row.
void TTMFilterCtrl::PostRow(int) {
    ApplyRows();
}

// Without a kernel or a resource manager the list is rebuilt empty. Resources are told apart by
// their id, and their number is -1 where status and priority entries carry 0 to 5.
void TTMFilterCtrl::RebuildAssignments() {
    std::vector<TTMArrayFilterDataObject::Entry> entries;
    if (const ITMResourceManager* resources = GetKernel() != nullptr ? GetKernel()->GetResourceManager() : nullptr) {
        for (std::int32_t i = 0; i < resources->GetCount(); ++i) {
            if (const ITMResource* resource = resources->GetResource(i)) {
                entries.push_back({resource->GetId(), resource->GetName(), -1, false});
            }
        }
    }
    m_lists[kFilterTagAssignments].Rebuild(std::move(entries));
}

// Starts from a filter without row fields and adds one only for each row that holds a value. A row
// the user has emptied therefore vanishes from the filter instead of leaving an empty field
// behind.
void TTMFilterCtrl::WriteRows(ITMFilterItem& work) const {
    // The same call as in ClearFilter, so the category selection survives an edit as well.
    work.RemoveFields(false);
    for (const FilterRow& row : FilterRows()) {
        const std::string key = KeyOf(row.tag);
        switch (row.editor) {
        case FilterRowEditor::Completion:
            // Choice 0 means no filtering and adds no field. Choice 2 adds an integer field with
            // its use flag set and the value 2, which Refresh reads back as choice 2.
            if (m_completion > 0) {
                if (auto* c = dynamic_cast<TTMFilterItemField_Integer*>(GetOrAddField(work, key))) {
                    c->SetUseValue(true);
                    c->SetValue(m_completion);
                }
            }
            break;
        case FilterRowEditor::Text:
            if (!m_taskName.empty()) {
                if (auto* c = dynamic_cast<TTMFilterItemField_String*>(GetOrAddField(work, key))) {
                    c->SetText(m_taskName);
                }
            }
            break;
        case FilterRowEditor::Date:
            // A date object that was never made and one whose mode is dmNone both mean that the
            // row does not filter.
            if (m_dates[row.tag] && m_dates[row.tag]->Mode != dmNone) {
                if (auto* c = dynamic_cast<TTMFilterItemField_Date*>(GetOrAddField(work, key))) {
                    m_dates[row.tag]->WriteTo(*c);
                }
            }
            break;
        case FilterRowEditor::List:
            if (m_lists[row.tag].HoldsSomething()) {
                if (auto* c = dynamic_cast<TTMFilterItemField_Array*>(GetOrAddField(work, key))) {
                    m_lists[row.tag].WriteTo(*c);
                }
            }
            break;
        }
    }
}

// Writes all rows, not just the edited one. Without a grid or a work filter it returns early: the
// values stay stored in the rows, but nothing is written.
void TTMFilterCtrl::ApplyRows() {
    if (m_grid == nullptr || !HasFilter()) {
        return;
    }
    ITMFilterManager& manager = *GetKernel()->GetFilterManager();
    ITMFilterItem& work = *manager.GetWorkItem();
    // The grid follows the change once, at the end of the batch; this controller refreshes itself after.
    m_applying = true;
    std::string failure;
    try {
        ScopedUpdate batch(manager);
        // A failed write is caught inside the batch, so the change is still announced: by then the
        // old fields may be gone and only some of the new ones added. The outer handler takes what
        // the announcement or the batch itself throws.
        try {
            WriteRows(work);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        manager.NotifyFilterChanged();
    } catch (const std::exception& error) {
        // The first failure is kept, since a later one may only follow from it.
        failure = failure.empty() ? error.what() : failure;
    }
    // Reached after a caught failure too; if the flag stayed set, manager events would no longer
    // refresh the rows.
    m_applying = false;
    if (!failure.empty()) {
        m_prompter.ShowError(failure);
    }
    // Reads the filter back even after a failure, so the rows show what it really holds and not
    // what was entered.
    Refresh();
}

// Without a work filter the row values are left as they are, and only the preset box is emptied.
void TTMFilterCtrl::Refresh() {
    if (!HasFilter()) {
        RefreshPresets();
        return;
    }
    const ITMFilterItem& work = *GetKernel()->GetFilterManager()->GetWorkItem();
    // Must come before the loop: ReadFrom on the assignment row needs the entries of the current
    // resources in place.
    RebuildAssignments();
    for (const FilterRow& row : FilterRows()) {
        const ITMFilterItemField* c = work.FindField(KeyOf(row.tag));
        // An existing but empty field does not mark its row as filtered.
        m_filtered[row.tag] = c != nullptr && !c->IsEmpty();
        switch (row.editor) {
        case FilterRowEditor::Completion: {
            const auto* integer = dynamic_cast<const TTMFilterItemField_Integer*>(c);
            // A missing field, one of another class and one whose use flag is off all read as 0,
            // no filtering.
            const int value = integer != nullptr && integer->GetUseValue() ? integer->GetValue() : 0;
            m_completion = value >= 0 && value < static_cast<int>(CompletionChoices().size()) ? value : 0;
            break;
        }
        case FilterRowEditor::Text: {
            const auto* text = dynamic_cast<const TTMFilterItemField_String*>(c);
            m_taskName = text != nullptr ? text->GetText() : std::string();
            break;
        }
        case FilterRowEditor::Date: {
            TTMDateFilterDataObject& object = DateObject(row.tag);
            // Reset first, so a row whose field has gone from the filter stops filtering; ReadFrom
            // then sets the mode of a field that is there. List rows are unchecked first for the
            // same reason.
            object.Mode = dmNone;
            if (const auto* date = dynamic_cast<const TTMFilterItemField_Date*>(c)) {
                object.ReadFrom(*date);
            }
            break;
        }
        case FilterRowEditor::List: {
            TTMArrayFilterDataObject& object = m_lists[row.tag];
            object.UncheckAll();
            if (const auto* list = dynamic_cast<const TTMFilterItemField_Array*>(c)) {
                object.ReadFrom(*list);
            }
            break;
        }
        }
    }
    if (m_grid != nullptr) {
        m_grid->ShowRows();
    }
    RefreshPresets();
}

// Finds the selection by comparing contents, not by remembering a choice, so editing a row away
// from a preset deselects it. The loop runs to the end, so the last match counts: if presets 1 and
// 3 both equal the work filter, 3 is selected.
void TTMFilterCtrl::RefreshPresets() {
    m_selectedPreset = -1;
    if (HasFilter()) {
        const ITMFilterManager& manager = *GetKernel()->GetFilterManager();
        const ITMFilterItem* work = manager.GetWorkItem();
        for (std::int32_t i = 0; i < manager.PresetCount(); ++i) {
            if (work->IsEqual(manager.GetPreset(i))) {
                m_selectedPreset = i;
            }
        }
    }
    ShowPresetSelection();
}

// Names are passed in the manager's order, so a position in the box is also the preset's index.
// Without a filter the box gets an empty list.
void TTMFilterCtrl::ShowPresetSelection() {
    if (m_presets == nullptr) {
        return;
    }
    std::vector<std::string> names;
    if (HasFilter()) {
        const ITMFilterManager& manager = *GetKernel()->GetFilterManager();
        for (std::int32_t i = 0; i < manager.PresetCount(); ++i) {
            names.push_back(manager.GetPreset(i)->GetName());
        }
    }
    m_presets->ShowPresets(names, m_selectedPreset);
}

void TTMFilterCtrl::ChoosePreset(int index) {
    if (!HasFilter() || !IsOpen()) {
        return;
    }
    ITMFilterManager& manager = *GetKernel()->GetFilterManager();
    const ITMFilterItem* preset = manager.GetPreset(index);
    if (preset == nullptr) {
        return;
    }
    if (!manager.GetWorkItem()->IsEqual(preset)) {
        manager.ApplyPreset(index);
    }
    // Runs even when nothing was applied, so that the box again shows the selection RefreshPresets
    // works out.
    Refresh();
}

void TTMFilterCtrl::SaveNewPreset() {
    if (!HasFilter() || !m_askPresetName) {
        return;
    }
    const std::optional<std::string> name = m_askPresetName();
    // Cancelling and an empty name both end here without saving.
    if (!name || name->empty()) {
        return;
    }
    SelectPreset(GetKernel()->GetFilterManager()->SaveAsPreset(*name));
}

// The question must contain "%s" for the preset's name, as FilledIn requires.
bool TTMFilterCtrl::ConfirmPreset(int index, const char* question) {
    const ITMFilterItem* preset = HasFilter() ? GetKernel()->GetFilterManager()->GetPreset(index) : nullptr;
    return preset != nullptr && m_prompter.Confirm(FilledIn(question, preset->GetName()));
}

void TTMFilterCtrl::SelectPreset(int index) {
    // Must come first: Refresh recomputes m_selectedPreset and would overwrite the index set
    // below. If no preset has that index, the result of Refresh stands.
    Refresh();
    if (GetKernel()->GetFilterManager()->GetPreset(index) != nullptr) {
        m_selectedPreset = index;
        ShowPresetSelection();
    }
}

void TTMFilterCtrl::ReplacePreset(int index) {
    if (!ConfirmPreset(index, "Do you want to replace filter preset '%s'?")) {
        return;
    }
    GetKernel()->GetFilterManager()->SavePreset(index);
    SelectPreset(index);
}

void TTMFilterCtrl::DeleteSelectedPreset() {
    // A copy, because manager events during the deletion can run Refresh, which changes
    // m_selectedPreset.
    int index = m_selectedPreset;
    if (!ConfirmPreset(index, "Do you want to delete filter preset '%s'?")) {
        return;
    }
    ITMFilterManager& manager = *GetKernel()->GetFilterManager();
    {
        // The batch ends with this block, before SelectPreset, so refreshes set off by its end
        // cannot undo the new selection.
        ScopedUpdate batch(manager);
        manager.DeletePreset(index);
        // Moves on to the neighbour of the deleted preset. Of three presets, deleting index 0
        // keeps 0, now the former second; deleting index 2 leaves two and gives 1. Deleting the
        // only one gives -1, and the null check below then applies nothing.
        if (index >= manager.PresetCount()) {
            --index;
        }
        if (manager.GetPreset(index) != nullptr) {
            manager.ApplyPreset(index);
        }
    }
    SelectPreset(index);
}

void TTMFilterCtrl::ClearFilter() {
    if (!HasFilter()) {
        return;
    }
    ITMFilterManager& manager = *GetKernel()->GetFilterManager();
    {
        ScopedUpdate batch(manager);
        manager.GetWorkItem()->RemoveFields(false);
    }
    Refresh();
}

void TTMFilterCtrl::FillSaveAsMenu() {
    if (m_saveAsMenu == nullptr) {
        return;
    }
    QMenu& menu = *m_saveAsMenu;
    // Deletes the entries the menu made for itself last time, and their connections with them.
    menu.clear();
    if (QAction* newPreset = GetAction(CommandId::FilterPresetNew)) {
        menu.addAction(newPreset);
    }
    if (!HasFilter()) {
        return;
    }
    const ITMFilterManager& manager = *GetKernel()->GetFilterManager();
    if (manager.PresetCount() > 0) {
        menu.addSeparator();
    }
    // Replacing a preset follows the same condition as saving a new one: an open database and a
    // work filter that is not empty.
    const bool enabled = IsOpen() && !WorkFilterEmpty();
    for (std::int32_t i = 0; i < manager.PresetCount(); ++i) {
        // Names are the user's own text: no mnemonics taken from them.
        QAction* entry = menu.addAction(LiteralCaption(ToDisplayText(manager.GetPreset(i)->GetName())));
        entry->setEnabled(enabled);
        // The entry remembers the preset's position, which holds because the menu is rebuilt at
        // each opening.
        connect(entry, &QAction::triggered, this, [this, i] { ReplacePreset(i); });
    }
}

} // namespace listora
