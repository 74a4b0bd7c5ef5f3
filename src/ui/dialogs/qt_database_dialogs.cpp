/*
 * Runs each database question as a modal dialog on the stack and turns its outcome into a plain
 * return value.
 */
#include "ui/dialogs/qt_database_dialogs.h"

#include "ui/dialogs/new_database_dialog.h"
#include "ui/dialogs/password_check_dialog.h"

#include <QFile>

namespace listora {

std::optional<std::string> QtDatabaseDialogs::AskNewDatabasePath(const std::string& proposed) {
    // decodeName and encodeName convert between Qt strings and the local file name encoding, so
    // the std::string paths stay bytes as the file system takes them.
    TFrmNewDatabase dialog(QFile::decodeName(QByteArray::fromStdString(proposed)), m_prompter, m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return QFile::encodeName(dialog.DatabasePath()).toStdString();
}

bool QtDatabaseDialogs::AskDatabasePassword(const std::string& stored) {
    TFrmPasswordCheck dialog(stored, m_prompter, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace listora
