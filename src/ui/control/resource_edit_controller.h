#pragma once

#include "ui/control/resource_actions.h"
#include "ui/dialogs/base_edit_dialog.h"
#include "ui/dialogs/resource_dialog.h"

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>

namespace listora {

class ITMResourceManager;

class Prompter;

// Opens the resource editor over a copy of a resource's seven texts (or over empty ones for a new
// resource) and, on OK, writes them into the resource inside one kernel update batch and tells the
// resource manager.
class TTMResourceEditController final : public ResourceEditing {
public:
    // Shows the editor modally over the data; true when it was closed with OK.
    using Editor = std::function<bool(TFrmBaseEdit::EditMode mode, TResourceDataObject& data)>;

    // resources: none makes every edit refuse.
    TTMResourceEditController(ITMResourceManager* resources, Prompter& prompter);

    ITMResourceManager* ResourceManager() const { return m_resources; }
    void SetParentWidget(QWidget* parent) { m_parent = parent; }
    // "TFrmResource.dsk": the editor's place and its recent departments. Empty: nothing is kept.
    void SetPlacementFile(std::filesystem::path file) { m_placementFile = std::move(file); }
    // In place of the editor window (tests answer for the user).
    void SetEditor(Editor editor) { m_editor = std::move(editor); }

    bool EditResource(ITMResource* resource) override;
    bool NewResource() override;

private:
    bool Show(TFrmBaseEdit::EditMode mode, TResourceDataObject& data);

    ITMResourceManager* m_resources;
    Prompter& m_prompter;
    QPointer<QWidget> m_parent;
    std::filesystem::path m_placementFile;
    Editor m_editor;
};

} // namespace listora
