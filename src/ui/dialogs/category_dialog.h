#pragma once

#include "ui/dialogs/base_edit_dialog.h"

#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;

namespace listora {

// What the category editor edits: a category's name (model text) and picture.
struct TCategoryDataObject {
    std::string Name;
    std::int32_t ImageIndex = -1;
};

// The category editor: "Name:" (at most 100 characters) and "Image:", the category pictures.
class TFrmCategory final : public TFrmBaseEdit {
    Q_OBJECT

public:
    static constexpr int kMaxNameLength = 100;

    TFrmCategory(EditMode mode, TCategoryDataObject& edited, std::filesystem::path placementFile, Prompter& prompter,
                 QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* ImageList() const { return m_image; }

protected:
    void ValidateData(bool& ok, std::string& message, bool interactive) override;
    void InitControls() override;
    void DataToControls() override;
    void ControlsToData() override;
    void GetEditorCaption(QString& caption) const override;

private:
    TCategoryDataObject& m_data;
    QLineEdit* m_name = nullptr;
    QComboBox* m_image = nullptr;
};

} // namespace listora
