/*
 * Edits one category's name and picture in a form placed in the base editor's content area. The
 * constructor builds and connects the controls and calls SetEditData last, because the hooks it
 * runs use those controls. The values go back to m_data only in ControlsToData, once ValidateData
 * has passed. m_data is a reference to the caller's object, which must outlive the dialog.
 */
#include "ui/dialogs/category_dialog.h"

#include "ui/platform/display_text.h"
#include "ui/platform/category_pictures.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace listora {

namespace {
constexpr int kPictureSize = 24;
} // namespace

TFrmCategory::TFrmCategory(EditMode mode, TCategoryDataObject& data, std::filesystem::path placementFile,
                           Prompter& prompter, QWidget* parent)
    : TFrmBaseEdit(mode, QStringLiteral("Category"), std::move(placementFile), prompter, parent), m_data(data) {
    setObjectName(QStringLiteral("FrmCategory"));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("eName"));
    m_name->setAccessibleName(QStringLiteral("Name"));
    m_name->setMaxLength(kMaxNameLength);
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * 36);
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    nameLabel->setBuddy(m_name);
    form->addRow(nameLabel, m_name);

    m_image = new QComboBox(this);
    m_image->setObjectName(QStringLiteral("eImage"));
    m_image->setAccessibleName(QStringLiteral("Image"));
    m_image->setIconSize(QSize(kPictureSize, kPictureSize));
    // Each item carries its picture index as data, which DataToControls searches for and
    // ControlsToData reads back.
    for (int i = 0; i < CategoryPictures::Count(); ++i) {
        // A picture without words; screen readers and tool tips say what it shows.
        m_image->addItem(CategoryPictures::Icon(i), QString(), i);
        m_image->setItemData(i, CategoryPictures::Name(i), Qt::AccessibleTextRole);
        m_image->setItemData(i, CategoryPictures::Name(i), Qt::ToolTipRole);
    }
    m_image->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* imageLabel = new QLabel(QStringLiteral("&Image:"), this);
    imageLabel->setBuddy(m_image);
    form->addRow(imageLabel, m_image);
    ContentLayout()->addLayout(form);
    ContentLayout()->addStretch(1);

    // The buttons were made first; the name comes first, so that typing names the category and Enter is OK.
    setTabOrder(m_name, m_image);
    setTabOrder(m_image, OkButton());
    setTabOrder(OkButton(), CancelButton());
    m_name->setFocus(Qt::OtherFocusReason);

    // textEdited and activated fire for the user's actions only, so filling the controls from code
    // does not enable OK. The tool tip uses currentIndexChanged instead, to follow changes made by
    // code as well.
    connect(m_name, &QLineEdit::textEdited, this, &TFrmCategory::SetModified);
    connect(m_image, &QComboBox::activated, this, &TFrmCategory::SetModified);
    connect(m_image, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_image->setToolTip(CategoryPictures::Name(index)); });
    SetEditData();
}

void TFrmCategory::GetEditorCaption(QString& caption) const {
    caption = GetEditMode() == emNew ? QStringLiteral("Create Category") : QStringLiteral("Edit Category");
}

void TFrmCategory::InitControls() {
    // Restores the normal limit, which DataToControls may raise for a long name.
    m_name->setMaxLength(kMaxNameLength);
    m_name->clear();
    m_image->setCurrentIndex(0);
}

void TFrmCategory::DataToControls() {
    const QString name = ToDisplayText(m_data.Name);
    // A longer name from a file is shown whole: cutting it here would shorten it on OK.
    m_name->setMaxLength(std::max<int>(kMaxNameLength, static_cast<int>(name.size())));
    m_name->setText(name);
    // An ImageIndex without a picture, such as the default -1, is not found and leaves the list
    // with no selection.
    m_image->setCurrentIndex(m_image->findData(m_data.ImageIndex));
    // Set directly because no change is signalled when the wanted picture is already the current
    // one, as with the first picture after InitControls.
    m_image->setToolTip(CategoryPictures::Name(m_image->currentIndex()));
}

void TFrmCategory::ControlsToData() {
    // An unchanged name keeps its bytes, whatever code page they are in.
    if (m_name->text() != ToDisplayText(m_data.Name)) {
        m_data.Name = FromDisplayText(m_name->text());
    }
    // With no selection the stored index is kept, so renaming a category does not alter a picture
    // index the list could not show.
    m_data.ImageIndex = m_image->currentIndex() >= 0 ? m_image->currentData().toInt() : m_data.ImageIndex;
}

// A name of spaces alone counts as empty, but trimming serves the check only: ControlsToData
// stores the text as typed. On success ok is left untouched, relying on Ok having set it to true.
void TFrmCategory::ValidateData(bool& ok, std::string& message, bool interactive) {
    if (m_name->text().trimmed().isEmpty()) {
        ok = false;
        message = "You must fill 'Name'";
        if (interactive) {
            m_name->setFocus(Qt::OtherFocusReason);
        }
    }
}

} // namespace listora
