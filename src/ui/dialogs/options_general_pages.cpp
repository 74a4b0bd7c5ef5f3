/*
 * Builds the controls of three settings pages and arranges them, leaving the values and the
 * reaction to clicks to the owner of the pages. Each constructor first makes its controls as
 * children of the page, then groups them in rows and stacks the rows in one vertical layout. The
 * pages connect no signals and keep no state besides the pointers to their controls.
 */
#include "ui/dialogs/options_general_pages.h"

#include "ui/dialogs/option_controls.h"
#include "ui/views/folder_chooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace listora {

// The controls are made in the initializer list because the layouts and buddy labels below need
// pointers that already exist. The page is passed as their parent, so Qt deletes them together
// with it.
OptionsGeneralPage::OptionsGeneralPage(QWidget* parent)
    : QWidget(parent),
      // The log-on run entry of the desktop session.
      autoRun(NewCheckBox(QStringLiteral("&Start automatically when I log in"), this)),
      minimizeOnStartUp(NewCheckBox(QStringLiteral("Run program &minimized"), this)),
      passwordProtection(NewCheckBox(QStringLiteral("&Password protection"), this)),
      changePassword(new QPushButton(QStringLiteral("C&hange Password..."), this)),
      autoSaveMin(NewSpinBox(1, 60, QStringLiteral("Autosave interval in minutes"), this)),
      minimizeByEsc(NewCheckBox(QStringLiteral("Minimize to &tray by the 'Esc' button"), this)),
      backupExtraFolder(NewLineEdit(QStringLiteral("Also keep backups in"), this)),
      backupExtraCopies(NewSpinBox(1, 99, QStringLiteral("Backup copies kept there"), this)) {
    // Repeats the button's text without the ampersand, which in the visible text only marks the H
    // as the Alt key.
    changePassword->setAccessibleName(QStringLiteral("Change Password..."));

    // The row layouts start without a parent and are adopted by addLayout further down. The
    // stretch closing a row takes the spare width, which keeps its controls together on the left.
    auto* password = new QHBoxLayout;
    password->addWidget(passwordProtection);
    password->addWidget(changePassword);
    password->addStretch();

    auto* autoSave = new QHBoxLayout;
    autoSave->addWidget(NewBuddyLabel(QStringLiteral("&Autosave every  "), autoSaveMin, this));
    autoSave->addWidget(autoSaveMin);
    autoSave->addWidget(new QLabel(QStringLiteral("min "), this));
    autoSave->addStretch();

    backupExtraFolder->setPlaceholderText(QStringLiteral("a synced folder or a drive (empty: none)"));
    auto* backups = new QFormLayout;
    // Only fields with an expanding size policy widen with the page, so the spin box for the
    // copies keeps its natural width.
    backups->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    backups->addRow(NewBuddyLabel(QStringLiteral("Also keep &backups in:"), backupExtraFolder, this),
                    FolderChooserRow(*backupExtraFolder, QStringLiteral("Choose the backup folder"), *this));
    backups->addRow(NewBuddyLabel(QStringLiteral("&Copies kept there:"), backupExtraCopies, this), backupExtraCopies);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(autoRun);
    layout->addWidget(minimizeOnStartUp);
    layout->addLayout(password);
    layout->addLayout(autoSave);
    layout->addLayout(backups);
    layout->addWidget(minimizeByEsc);
    // Takes the spare height, so the rows stay at the top when the dialog is taller than they
    // need.
    layout->addStretch();
}

OptionsAppearancePage::OptionsAppearancePage(QWidget* parent)
    : QWidget(parent), lookAndFeel(NewComboBox({QStringLiteral("Flat"), QStringLiteral("Standard"),
                                                QStringLiteral("Ultra Flat"), QStringLiteral("Office2003")},
                                               QStringLiteral("Look and Feel"), this)),
      nativeStyle(NewCheckBox(QStringLiteral("&Native Style"), this)) {
    auto* form = new QFormLayout;
    // Keeps the list at its natural width instead of stretching it across the page.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(NewBuddyLabel(QStringLiteral("&Look and Feel:"), lookAndFeel, this), lookAndFeel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(nativeStyle);
    layout->addStretch();
}

OptionsTasksListPage::OptionsTasksListPage(QWidget* parent)
    : QWidget(parent), gridRowHeight(NewSpinBox(0, 40, QStringLiteral("Grid Row Height"), this)),
      crossOutDone(NewCheckBox(QStringLiteral("&Strike out completed tasks"), this)),
      noteAsPlainText(NewCheckBox(QStringLiteral("Show &note as plain text"), this)),
      roundEA(NewComboBox({QStringLiteral("Default"), QStringLiteral("In Hours"), QStringLiteral("In Days")},
                          QStringLiteral("Format Estimated&Actual Time"), this)) {
    auto* height = new QFormLayout;
    height->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // 0 has to stay within the range of this spin box, since the label offers it as the value for
    // automatic height.
    height->addRow(NewBuddyLabel(QStringLiteral("&Grid Row Height (0 - AutoHeight):"), gridRowHeight, this),
                   gridRowHeight);
    auto* format = new QFormLayout;
    format->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // A doubled ampersand shows as a single one, while the one before "Format" marks the Alt key:
    // the user reads "Format Estimated&Actual Time:".
    format->addRow(NewBuddyLabel(QStringLiteral("&Format Estimated&&Actual Time:"), roundEA, this), roundEA);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(height);
    layout->addWidget(crossOutDone);
    layout->addWidget(noteAsPlainText);
    layout->addLayout(format);
    layout->addStretch();
}

} // namespace listora
