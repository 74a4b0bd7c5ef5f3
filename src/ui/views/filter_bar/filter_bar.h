#pragma once

#include "ui/models/filter_rows.h"
#include "ui/views/filter_bar/filter_bar_input.h"

#include <QComboBox>
#include <QWidget>

#include <filesystem>
#include <map>

class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace listora {

class CheckListFilterEditor;
class DateFilterEditor;

// A drop-down box whose list is a popup editor of its own: opening it (click, F4, Alt+Down, Space)
// asks for the editor instead of a list.
class PopupValueBox final : public QComboBox {
    Q_OBJECT

public:
    explicit PopupValueBox(QWidget* parent = nullptr);
    void SetText(const QString& text);
    void showPopup() override;

Q_SIGNALS:
    void popupRequested();
};

// The "Filters Bar" panel: the filter toolbar (preset box, "Save Filter As", delete, clear) above a list
// of captioned rows, one per task attribute, each with its editor in place. A row whose condition is in
// force has its caption highlighted. The controller decides; this draws and forwards.
class FilterBar final : public QWidget, public FilterRowsView, public FilterPresetView {
    Q_OBJECT

public:
    explicit FilterBar(FilterBarInput& controller, QWidget* parent = nullptr);
    ~FilterBar() override;

    QToolBar* ToolBar() const { return m_toolBar; }
    QComboBox* PresetBox() const { return m_presetBox; }
    QMenu* SaveAsMenu() const { return m_saveAsMenu; }
    // The editor of a row (a QComboBox, a QLineEdit or a PopupValueBox).
    QWidget* RowEditor(int tag) const;
    QLabel* RowCaption(int tag) const;
    void SetRowVisible(int tag, bool visible);
    // The folder of the layout files, where each popup keeps its size per row; none keeps nothing.
    void SetLayoutFolder(std::filesystem::path folder) { m_layoutFolder = std::move(folder); }
    // The popup open on a row at the moment, if any.
    QWidget* OpenPopup() const;

    void ShowRows() override;
    void SetPainting(bool painting) override;
    void ShowPresets(const std::vector<std::string>& names, int selected) override;
    void SetPresetsEnabled(bool enabled) override;

private:
    void BuildToolBar();
    QWidget* BuildRows();
    void OpenEditor(int tag);
    void EditorClosed(int result);

    struct RowWidgets {
        QLabel* caption = nullptr;
        QWidget* editor = nullptr;
    };

    FilterBarInput& m_controller;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_presetBox = nullptr;
    QMenu* m_saveAsMenu = nullptr;
    std::map<int, RowWidgets> m_rows;
    DateFilterEditor* m_dateEditor = nullptr;
    CheckListFilterEditor* m_listEditor = nullptr;
    int m_editingTag = -1;
    std::filesystem::path m_layoutFolder;
};

} // namespace listora
