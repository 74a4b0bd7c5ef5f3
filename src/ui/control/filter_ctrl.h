#pragma once

#include "core/locale_formats.h"
#include "ui/control/base_ctrl.h"
#include "ui/models/filter_data_objects.h"
#include "ui/models/filter_rows.h"
#include "ui/views/filter_bar/filter_bar_input.h"

#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ITMFilterItem;
class ITMFilterItemField;
class QMenu;

namespace listora {

class Clock;
class Prompter;

// Behind the "Filters Bar": one editable row per task attribute, each row rewriting the work filter of
// the filter manager at once, and the presets saved from it. The work filter is the source of truth:
// every refresh rebuilds the rows from it, so filters set elsewhere appear here.
//
// Its own commands: delete the selected preset, the preset chooser, save as a new preset, clear the filter
// (the category selection stays).
class TTMFilterCtrl final : public TTMBaseCtrl, public FilterBarInput {
    Q_OBJECT

public:
    // Asks for the name of a new preset; nothing when cancelled.
    using PresetNameAsker = std::function<std::optional<std::string>()>;

    TTMFilterCtrl(Prompter& prompter, const Clock& clock, LocaleFormats locale, QObject* owner = nullptr);
    ~TTMFilterCtrl() override;

    void SetFilterGrid(FilterRowsView* view) override;
    void SetPresetCombo(FilterPresetView* view) override;
    void SetSaveAsMenu(QMenu* menu);
    void SetPresetNameAsker(PresetNameAsker asker) { m_askPresetName = std::move(asker); }

    // Rows as they read now.
    int Completion() const override { return m_completion; }
    const std::string& TaskName() const override { return m_taskName; }
    std::string RowText(int tag) const override;
    bool RowFiltered(int tag) const override { return tag >= 0 && tag < kFilterTagCount && m_filtered[tag]; }
    const LocaleFormats& Locale() const { return m_locale; }

    // Editing a row: the value is stored and the work filter rewritten at once.
    void SetCompletion(int value) override;
    void SetTaskName(const std::string& text) override;
    // The editing object of a date or list row; an editor writes into it and then posts the row.
    TTMDateFilterDataObject& DateObject(int tag) override;
    TTMArrayFilterDataObject& ListObject(int tag) override;
    // Before a popup opens on the row: the assignment list is rebuilt, the date rows decide whether
    // "Show task without date" is offered.
    void BeginEdit(int tag) override;
    void PostRow(int tag) override;

    void ApplyRows();
    void Refresh();

    int SelectedPreset() const { return m_selectedPreset; }
    // Applies the preset, unless the work filter already equals it.
    void ChoosePreset(int index) override;
    void SaveNewPreset();
    void ReplacePreset(int index);
    void DeleteSelectedPreset();
    void ClearFilter();

    void OnBeginUpdate() override;
    void OnEndUpdate() override;

protected:
    void KernelChanged() override;
    void CanExecuteActions(bool& value) override;

private:
    bool HasFilter() const;
    bool IsOpen() const;
    bool WorkFilterEmpty() const;
    ITMFilterItem* WorkFilter() const;
    std::string KeyOf(int tag) const;
    ITMFilterItemField* GetOrAddField(ITMFilterItem& filter, const std::string& key) const;
    void WriteRows(ITMFilterItem& work) const;
    void RebuildAssignments();
    void RefreshPresets();
    // Asks the question about the preset; false when there is no such preset or the answer is No.
    bool ConfirmPreset(int index, const char* question);
    // Refreshes and shows the preset selected even when it is not equal to the work filter.
    void SelectPreset(int index);
    void ShowPresetSelection();
    void FillSaveAsMenu();
    void RegisterCommands();
    void UpdatePresetsCommand(QAction* action);

    Prompter& m_prompter;
    const Clock& m_clock;
    LocaleFormats m_locale;
    FilterRowsView* m_grid = nullptr;
    FilterPresetView* m_presets = nullptr;
    QPointer<QMenu> m_saveAsMenu;
    PresetNameAsker m_askPresetName;

    int m_completion = 0;
    std::string m_taskName;
    std::array<std::optional<TTMDateFilterDataObject>, kFilterTagCount> m_dates;
    std::array<TTMArrayFilterDataObject, kFilterTagCount> m_lists;
    std::array<bool, kFilterTagCount> m_filtered{};
    int m_selectedPreset = -1;
    bool m_applying = false;
};

} // namespace listora
