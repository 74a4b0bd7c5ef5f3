#pragma once

#include "ui/dialogs/category_dialog.h"

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>

namespace listora {

class ITMCategory;
class ITMKernel;

class Prompter;

// Opens the category editor over a copy of a category's name and picture and, on OK, writes them back
// inside one kernel update batch, tells the category manager and saves the database.
class TTMCategoryEditController {
public:
    // Shows the editor modally over the data; true when it was closed with OK.
    using Editor = std::function<bool(TFrmBaseEdit::EditMode mode, TCategoryDataObject& data)>;

    TTMCategoryEditController(ITMKernel& kernel, Prompter& prompter);

    void SetParentWidget(QWidget* parent) { m_parent = parent; }
    void SetPlacementFile(std::filesystem::path file) { m_placementFile = std::move(file); }
    // How the database is saved after a change; none: it is not saved here.
    void SetSave(std::function<void()> save) { m_save = std::move(save); }
    // In place of the editor window (tests answer for the user).
    void SetEditor(Editor editor) { m_editor = std::move(editor); }

    // True when the category was changed.
    bool EditCategory(ITMCategory* category);
    // A new last child of parent, named in the editor; none when cancelled.
    ITMCategory* NewCategory(ITMCategory* parent);

private:
    bool Show(TFrmBaseEdit::EditMode mode, TCategoryDataObject& data);
    void Save();

    ITMKernel& m_kernel;
    Prompter& m_prompter;
    QPointer<QWidget> m_parent;
    std::filesystem::path m_placementFile;
    std::function<void()> m_save;
    Editor m_editor;
};

} // namespace listora
