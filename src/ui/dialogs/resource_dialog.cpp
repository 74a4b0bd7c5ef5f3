/*
 * Lays out the editor for one resource and moves its texts between the caller's
 * TResourceDataObject and the boxes. DataToControls fills the boxes, ControlsToData writes them
 * back, and ValidateData demands a name and an e-mail. Edits by the user reach SetModified, while
 * changes made by the code itself are kept from it. The department box is also a list of recent
 * values: ReadHistory loads it during construction, DepartmentCommitted puts a newly settled value
 * on top, and done writes the list out.
 */
#include "ui/dialogs/resource_dialog.h"

#include "app/comma_text.h"
#include "app/layout_files.h"
#include "app/settings.h"
#include "ui/dialogs/lower_case_validator.h"
#include "ui/platform/display_text.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <vector>

namespace listora {

namespace {

constexpr int kFieldWidthInCharacters = 40;

// A text box shows model text; an unchanged box gives back the bytes it was given.
void TakeText(const QString& shown, std::string& field) {
    // Compares display texts, not bytes: if the conversion to display text loses something,
    // converting back would alter a field the user never touched.
    if (shown != ToDisplayText(field)) {
        field = FromDisplayText(shown);
    }
}

} // namespace

// The editor keeps a reference to data, which must outlive it. The base class is initialised
// before the members, so it receives placementFile before the path is moved into m_placementFile.
TFrmResource::TFrmResource(EditMode mode, TResourceDataObject& data, std::filesystem::path placementFile,
                           Prompter& prompter, QWidget* parent)
    : TFrmBaseEdit(mode, QStringLiteral("Resource"), placementFile, prompter, parent), m_data(data),
      m_placementFile(std::move(placementFile)) {
    setObjectName(QStringLiteral("FrmResource"));

    auto* general = new QGroupBox(QStringLiteral("General"), this);
    auto* generalForm = new QFormLayout(general);
    generalForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_name = AddTextRow(*generalForm, QStringLiteral("&Name:"), QStringLiteral("Name"), "eName");
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * kFieldWidthInCharacters);
    m_email = AddTextRow(*generalForm, QStringLiteral("&E-Mail:"), QStringLiteral("E-Mail"), "eEMail");
    m_address = AddTextRow(*generalForm, QStringLiteral("&Address:"), QStringLiteral("Address"), "eAdress");
    m_phone = AddTextRow(*generalForm, QStringLiteral("&Phone:"), QStringLiteral("Phone"), "ePhone");
    m_jobTitle = AddTextRow(*generalForm, QStringLiteral("&Job Title:"), QStringLiteral("Job Title"), "eJobTitle");
    m_department = new QComboBox(general);
    m_department->setObjectName(QStringLiteral("eDepartment"));
    m_department->setAccessibleName(QStringLiteral("Department"));
    m_department->setEditable(true);
    // The recent entries are kept by the editor itself, newest first.
    m_department->setInsertPolicy(QComboBox::NoInsert);
    m_department->setMaxVisibleItems(kMaxDepartments);
    m_department->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* departmentLabel = new QLabel(QStringLiteral("&Department:"), general);
    departmentLabel->setBuddy(m_department);
    generalForm->addRow(departmentLabel, m_department);
    ContentLayout()->addWidget(general);

    auto* other = new QGroupBox(QStringLiteral("Other settings"), this);
    auto* otherLayout = new QVBoxLayout(other);
    auto* otherForm = new QFormLayout;
    otherForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_fileName =
        AddTextRow(*otherForm, QStringLiteral("&FTP File Name:"), QStringLiteral("FTP File Name"), "eTodoFileName");
    m_fileName->setValidator(new LowerCaseValidator(
        QRegularExpression(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9_]+"))), m_fileName));
    connect(m_fileName, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    otherLayout->addLayout(otherForm);
    auto* explanation =
        new QLabel(QStringLiteral("The name of the file in which this resource's to-do list is published"), other);
    explanation->setObjectName(QStringLiteral("lExplanation"));
    explanation->setWordWrap(true);
    otherLayout->addWidget(explanation);
    ContentLayout()->addWidget(other);
    ContentLayout()->addStretch(1);

    // Both forms line their boxes up in one column.
    const int labelWidth = std::max(generalForm->itemAt(0, QFormLayout::LabelRole)->sizeHint().width(),
                                    otherForm->itemAt(0, QFormLayout::LabelRole)->sizeHint().width());
    for (QFormLayout* form : {generalForm, otherForm}) {
        for (int row = 0; row < form->rowCount(); ++row) {
            if (QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole); label != nullptr && label->widget()) {
                label->widget()->setMinimumWidth(labelWidth);
            }
        }
    }

    // The buttons were made first; the boxes come first, from the top.
    QWidget* previous = m_name;
    for (QWidget* next : std::initializer_list<QWidget*>{m_email, m_address, m_phone, m_jobTitle, m_department,
                                                         m_fileName, OkButton(), CancelButton()}) {
        setTabOrder(previous, next);
        previous = next;
    }
    m_name->setFocus(Qt::OtherFocusReason);

    // editTextChanged also fires when code sets the text, unlike the textEdited signal used for
    // the line edits. Code that changes this box therefore blocks its signals first, or the
    // resource would count as modified.
    connect(m_department, &QComboBox::editTextChanged, this, &TFrmResource::SetModified);
    connect(m_department->lineEdit(), &QLineEdit::editingFinished, this, &TFrmResource::DepartmentCommitted);
    connect(m_department, &QComboBox::activated, this, &TFrmResource::DepartmentCommitted);
    // The first entry added to an empty combo box becomes its current one and fills the edit text.
    // The history is therefore read before SetEditData, so that it cannot replace the resource's
    // own department.
    ReadHistory();
    SetEditData();
}

QLineEdit* TFrmResource::AddTextRow(QFormLayout& form, const QString& label, const QString& name,
                                    const char* objectName) {
    // generalForm already sits on its group box, which becomes the owner. otherForm has no parent
    // widget until it is added to otherLayout, so its row starts out as a child of the dialog and
    // moves to the group box then.
    QWidget* owner = form.parentWidget() != nullptr ? form.parentWidget() : this;
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setAccessibleName(name);
    auto* caption = new QLabel(label, owner);
    caption->setBuddy(edit);
    form.addRow(caption, edit);
    connect(edit, &QLineEdit::textEdited, this, &TFrmResource::SetModified);
    return edit;
}

void TFrmResource::GetEditorCaption(QString& caption) const {
    caption = GetEditMode() == emNew ? QStringLiteral("Create Resource") : QStringLiteral("Edit Resource");
}

void TFrmResource::InitControls() {
    for (QLineEdit* edit : {m_name, m_email, m_address, m_phone, m_jobTitle, m_fileName}) {
        edit->clear();
    }
    // Only the edit text is emptied; the recent entries stay in the list.
    const QSignalBlocker quiet(m_department);
    m_department->setEditText(QString());
    m_committedDepartment.clear();
}

void TFrmResource::DataToControls() {
    m_name->setText(ToDisplayText(m_data.Name));
    m_email->setText(ToDisplayText(m_data.EMail));
    m_address->setText(ToDisplayText(m_data.Address));
    m_phone->setText(ToDisplayText(m_data.Phone));
    m_jobTitle->setText(ToDisplayText(m_data.JobTitle));
    // A name stored by another program is shown as it is and kept unless the user edits it.
    const QValidator* validator = m_fileName->validator();
    // The box does not own its validator, so taking it out does not delete it and the same object
    // can be put back.
    m_fileName->setValidator(nullptr);
    m_fileName->setText(ToDisplayText(m_data.TodoFileName));
    m_fileName->setValidator(validator);
    const QSignalBlocker quiet(m_department);
    m_committedDepartment = ToDisplayText(m_data.Department);
    m_department->setEditText(m_committedDepartment);
}

void TFrmResource::ControlsToData() {
    // A department whose editing has not been finished yet still gets into the recent entries this
    // way.
    DepartmentCommitted();
    TakeText(m_name->text(), m_data.Name);
    TakeText(m_email->text(), m_data.EMail);
    TakeText(m_address->text(), m_data.Address);
    TakeText(m_phone->text(), m_data.Phone);
    TakeText(m_jobTitle->text(), m_data.JobTitle);
    TakeText(m_fileName->text(), m_data.TodoFileName);
    TakeText(m_department->currentText(), m_data.Department);
}

// Only ever sets ok to false, so the caller must pass it in as true. The name is checked first,
// and when both boxes are blank only the name is reported. Text of nothing but spaces counts as
// blank, though ControlsToData stores what was typed untrimmed. The focus moves only when
// interactive is set.
void TFrmResource::ValidateData(bool& ok, std::string& message, bool interactive) {
    QLineEdit* faulty = nullptr;
    if (m_name->text().trimmed().isEmpty()) {
        message = "You must fill 'Name'";
        faulty = m_name;
    } else if (m_email->text().trimmed().isEmpty()) {
        message = "You must fill 'E-Mail'.";
        faulty = m_email;
    }
    if (faulty == nullptr) {
        return;
    }
    ok = false;
    if (interactive) {
        faulty->setFocus(Qt::OtherFocusReason);
    }
}

QStringList TFrmResource::DepartmentHistory() const {
    QStringList entries;
    for (int i = 0; i < m_department->count(); ++i) {
        entries.append(m_department->itemText(i));
    }
    return entries;
}

void TFrmResource::DepartmentCommitted() {
    const QString value = m_department->currentText();
    // Leaving the box and pressing Enter both report the end of editing, often for the same text.
    // Typing "Sales", pressing Enter and then Tab adds one entry: the second call finds "Sales"
    // already committed. DataToControls sets the same member, so merely opening a resource adds
    // nothing.
    if (value == m_committedDepartment) {
        return;
    }
    m_committedDepartment = value;
    // The same value may stand twice; the box keeps what is being edited.
    const QSignalBlocker quiet(m_department);
    // With ten entries the insertion makes eleven and the oldest, at index 10, is dropped. Entry 0
    // holds the committed value, so selecting it keeps that text in the box.
    m_department->insertItem(0, value);
    while (m_department->count() > kMaxDepartments) {
        m_department->removeItem(m_department->count() - 1);
    }
    m_department->setCurrentIndex(0);
}

void TFrmResource::ReadHistory() {
    if (m_placementFile.empty()) {
        return;
    }
    try {
        TSettings file(m_placementFile.string());
        SettingsTable stored(ResourceEditorFile::kTable);
        stored.Read(file);
        const QSignalBlocker quiet(m_department);
        // Stored newest first, so when the file holds more than ten entries the oldest are left
        // out.
        for (const std::string& entry : SplitCommaText(stored.Text(ResourceEditorFile::kDepartments))) {
            if (m_department->count() >= kMaxDepartments) {
                break;
            }
            m_department->addItem(ToDisplayText(entry));
        }
    } catch (const std::exception&) {
        // A history that cannot be read starts empty.
    }
}

void TFrmResource::WriteHistory() const {
    if (m_placementFile.empty()) {
        return;
    }
    std::vector<std::string> entries;
    for (const QString& entry : DepartmentHistory()) {
        entries.push_back(FromDisplayText(entry));
    }
    try {
        SettingsTable stored(ResourceEditorFile::kTable);
        stored.Set(ResourceEditorFile::kDepartments, JoinCommaText(entries));
        TSettings file(m_placementFile.string());
        stored.Write(file);
    } catch (const std::exception&) {
        // Remembering is not worth a message.
    }
}

// Runs for accepting and cancelling alike, so a department committed before a cancel is still
// remembered.
void TFrmResource::done(int result) {
    WriteHistory();
    TFrmBaseEdit::done(result);
}

} // namespace listora
