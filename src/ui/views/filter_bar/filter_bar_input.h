#pragma once

#include <string>
#include <vector>

namespace listora {

class TTMArrayFilterDataObject;
class TTMDateFilterDataObject;

// The property list of the filter bar as the controller sees it: it re-reads every row from the
// controller when told, and can stop repainting during an update batch of the kernel.
class FilterRowsView {
public:
    virtual ~FilterRowsView() = default;
    virtual void ShowRows() = 0;
    virtual void SetPainting(bool painting) = 0;
};

// The preset drop-down: the names in preset order and the selected one (-1: none, showing "Custom").
class FilterPresetView {
public:
    virtual ~FilterPresetView() = default;
    virtual void ShowPresets(const std::vector<std::string>& names, int selected) = 0;
    // Follows command 102: the box is offered while a database is open and it has presets.
    virtual void SetPresetsEnabled(bool enabled) = 0;
};

// What the filter bar asks of its controller: the bar draws and forwards, the controller decides.
class FilterBarInput {
public:
    virtual ~FilterBarInput() = default;

    virtual void SetFilterGrid(FilterRowsView* view) = 0;
    virtual void SetPresetCombo(FilterPresetView* view) = 0;

    // Rows as they read now.
    virtual int Completion() const = 0;
    virtual const std::string& TaskName() const = 0;
    virtual std::string RowText(int tag) const = 0;
    virtual bool RowFiltered(int tag) const = 0;

    // Editing a row: the value is stored and the work filter rewritten at once.
    virtual void SetCompletion(int value) = 0;
    virtual void SetTaskName(const std::string& text) = 0;
    // The editing object of a date or list row; an editor writes into it and then posts the row.
    virtual TTMDateFilterDataObject& DateObject(int tag) = 0;
    virtual TTMArrayFilterDataObject& ListObject(int tag) = 0;
    // Before a popup opens on the row.
    virtual void BeginEdit(int tag) = 0;
    virtual void PostRow(int tag) = 0;
    virtual void ChoosePreset(int index) = 0;
};

} // namespace listora
