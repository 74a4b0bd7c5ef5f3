#pragma once

#include "ui/dialogs/base_edit_dialog.h"

#include <QStringList>

#include <string>

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace listora {

// What the resource editor edits: the seven texts of a resource (model text).
struct TResourceDataObject {
    std::string Name;
    std::string Phone;
    std::string JobTitle;
    std::string EMail;
    std::string Address;
    std::string TodoFileName;
    std::string Department;
};

// The resource editor: name, e-mail, address, phone, job title and department under "General", and the
// to-do list's file name on the FTP server under "Other settings". The department box offers the last
// departments entered, kept in the placement file (section "MRU", key "Department").
class TFrmResource final : public TFrmBaseEdit {
    Q_OBJECT

public:
    static constexpr int kMaxDepartments = 10;

    TFrmResource(EditMode mode, TResourceDataObject& edited, std::filesystem::path placementFile, Prompter& prompter,
                 QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* EMailEdit() const { return m_email; }
    QComboBox* DepartmentBox() const { return m_department; }
    QLineEdit* FileNameEdit() const { return m_fileName; }
    // The department box's recent entries, newest first.
    QStringList DepartmentHistory() const;

protected:
    void ValidateData(bool& ok, std::string& message, bool interactive) override;
    void InitControls() override;
    void DataToControls() override;
    void ControlsToData() override;
    void GetEditorCaption(QString& caption) const override;
    void done(int result) override;

private:
    QLineEdit* AddTextRow(QFormLayout& form, const QString& label, const QString& name, const char* objectName);
    // The department box's value was set: it goes to the top of the recent entries.
    void DepartmentCommitted();
    void ReadHistory();
    void WriteHistory() const;

    TResourceDataObject& m_data;
    std::filesystem::path m_placementFile;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_jobTitle = nullptr;
    QComboBox* m_department = nullptr;
    QLineEdit* m_fileName = nullptr;
    QString m_committedDepartment;
};

} // namespace listora
