#pragma once

#include "ui/dialogs/dialog_placement.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

class QPushButton;
class QVBoxLayout;

namespace listora {

class Prompter;

// The base of the program's modal editors: OK and Cancel, a modified flag that enables OK, validation
// before OK closes, New or Edit mode, and the window's placement in its "<ClassName>.dsk" file.
//
// A descendant builds its controls into ContentLayout(), connects every change to SetModified, and then
// calls SetEditData() once: InitControls, in edit mode DataToControls, the caption, Modified cleared.
// The transfer object is the descendant's own; the editor never touches the model.
class TFrmBaseEdit : public QDialog {
    Q_OBJECT

public:
    enum EditMode : std::uint8_t { emEdit = 0, emNew = 1 };

    // baseCaption: the caption GetEditorCaption starts from; placementFile: empty keeps no placement.
    TFrmBaseEdit(EditMode mode, const QString& baseCaption, std::filesystem::path placementFile, Prompter& prompter,
                 QWidget* parent = nullptr);
    ~TFrmBaseEdit() override;

    EditMode GetEditMode() const { return m_editMode; }
    bool Modified() const { return m_modified; }
    bool Accepted() const { return m_accepted; }
    void SetModified();

    // OK: validates (showing the message and staying open when that fails), copies the controls into the
    // transfer object and closes accepted.
    void Ok();
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    QVBoxLayout* ContentLayout() const { return m_content; }
    void SetEditData();

    // message is model text; interactive: the user pressed OK (move the focus to the faulty control).
    virtual void ValidateData(bool& ok, std::string& message, bool interactive);
    virtual void InitControls() {}
    virtual void DataToControls() {}
    virtual void ControlsToData() {}
    // The base caption, then " [ New ]" or " [ Edit ]".
    virtual void GetEditorCaption(QString& caption) const;

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    EditMode m_editMode;
    QString m_baseCaption;
    DialogPlacement m_placement;
    Prompter& m_prompter;
    bool m_modified = false;
    bool m_accepted = false;
    bool m_placed = false;
    QVBoxLayout* m_content = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace listora
