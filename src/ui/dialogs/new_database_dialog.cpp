/*
 * Lets the user pick a folder and a name and joins them into the path of a database file. The
 * proposed path is split by FolderOf and NameOf to fill the fields, and DatabasePath puts the
 * parts together again. UpdateOk looks only at the name; a blank folder is caught in accept(),
 * with a message. The dialog creates nothing on disk itself.
 */
#include "ui/dialogs/new_database_dialog.h"

#include "core/ports/prompter.h"

#include "ui/views/folder_chooser.h"
#include "ui/views/ok_cancel_buttons.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace listora {

namespace {

const QString kExtension = QStringLiteral(".tqdb");

} // namespace

TFrmNewDatabase::TFrmNewDatabase(const QString& proposed, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter) {
    setObjectName(QStringLiteral("FrmNewDatabase"));
    setWindowTitle(tr("Create a new database"));

    m_folder = new QLineEdit(FolderOf(proposed), this);
    m_folder->setObjectName(QStringLiteral("Path"));
    m_folder->setAccessibleName(tr("Path"));
    m_folder->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    QHBoxLayout* folderRow = FolderChooserRow(*m_folder, tr("Choose the folder"), *this);

    m_name = new QLineEdit(NameOf(proposed), this);
    m_name->setObjectName(QStringLiteral("DatabaseName"));
    m_name->setAccessibleName(tr("Database name"));
    // The pattern may match nothing at all, so the field can be emptied while editing.
    m_name->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_-]*")), m_name));
    int at = 0;
    QString initialName = m_name->text();
    // Setting a validator does not check the text already there. A proposed name such as "my list"
    // has a blank in it, fails here and is cleared.
    if (m_name->validator()->validate(initialName, at) != QValidator::Acceptable) {
        m_name->clear();
    }
    connect(m_name, &QLineEdit::textChanged, this, &TFrmNewDatabase::UpdateOk);

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    m_ok = buttons.ok;

    auto* pathLabel = new QLabel(tr("&Path:"), this);
    pathLabel->setBuddy(m_folder);
    auto* nameLabel = new QLabel(tr("Database &name:"), this);
    nameLabel->setBuddy(m_name);
    auto* form = new QFormLayout;
    form->addRow(pathLabel, folderRow);
    form->addRow(nameLabel, m_name);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons.box);

    m_name->setFocus();
    UpdateOk();
}

// "/data/work.tqdb" gives "/data", "/work.tqdb" gives "/" and "work.tqdb" gives an empty text.
QString TFrmNewDatabase::FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        return {};
    }
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString TFrmNewDatabase::NameOf(const QString& path) {
    // Without a slash lastIndexOf() gives -1, so mid(0) takes the whole path.
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.endsWith(kExtension)) {
        name.chop(kExtension.size());
    }
    return name;
}

QString TFrmNewDatabase::DatabasePath() const {
    QString folder = m_folder->text();
    // The root already ends with a slash: "/" and "work" give "/work.tqdb", not "//work.tqdb".
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder + m_name->text() + kExtension;
}

// Returning without the base call keeps the dialog open, with the focus in the field to fill. An
// empty name needs no message, as "OK" is disabled for it.
void TFrmNewDatabase::accept() {
    if (m_name->text().isEmpty()) {
        m_name->setFocus();
        return;
    }
    if (m_folder->text().trimmed().isEmpty()) {
        m_folder->setFocus();
        m_prompter.ShowInformation("You must fill 'Path'");
        return;
    }
    QDialog::accept();
}

void TFrmNewDatabase::UpdateOk() {
    m_ok->setEnabled(!m_name->text().isEmpty());
}

} // namespace listora
