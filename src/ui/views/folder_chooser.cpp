/*
 * Joins a folder box, its completer and a browse button into one row; the model and the completer
 * belong to the box and go with it, while the returned layout has no parent until the caller
 * installs it.
 */
#include "ui/views/folder_chooser.h"

#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace listora {

QHBoxLayout* FolderChooserRow(QLineEdit& edit, const QString& caption, QWidget& owner) {
    auto* folders = new QFileSystemModel(&edit);
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath(QDir::rootPath());
    auto* completer = new QCompleter(folders, &edit);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    edit.setCompleter(completer);

    auto* browse = new QToolButton(&owner);
    browse->setText(QStringLiteral("..."));
    browse->setAccessibleName(caption);
    browse->setToolTip(caption);
    QObject::connect(browse, &QToolButton::clicked, &edit, [&edit, &owner, caption] {
        const QString chosen = QFileDialog::getExistingDirectory(&owner, caption, edit.text());
        // Cancelling the dialog yields an empty path, which must not wipe out what was typed.
        if (!chosen.isEmpty()) {
            edit.setText(chosen);
        }
    });

    auto* row = new QHBoxLayout;
    row->addWidget(&edit, 1);
    row->addWidget(browse);
    return row;
}

} // namespace listora
