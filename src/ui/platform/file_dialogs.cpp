/*
 * Turns a toolkit-neutral request into a modal QFileDialog and hands back one path or nothing.
 * Both public questions go through Run, differing only in the accept mode. Run has the start path,
 * the filter and the suffix converted by the three helper functions, which show no window
 * themselves and can be called alone.
 */
#include "ui/platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace listora {

namespace {

std::optional<QString> Run(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, QString(), ToQtFileFilter(request.filter));
    const FileDialogStart start = FileDialogStartOf(request.initialPath);
    if (!start.folder.isEmpty()) {
        dialog.setDirectory(start.folder);
    }
    if (!start.fileName.isEmpty()) {
        dialog.selectFile(start.fileName);
    }
    dialog.setAcceptMode(mode);
    // Saving must accept a name that does not exist yet; opening takes one existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(ToQtDefaultSuffix(request.defaultSuffix));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog without a usable path counts as cancelled, so a returned path is never
    // empty.
    if (chosen.isEmpty() || chosen.first().isEmpty()) {
        return std::nullopt;
    }
    return chosen.first();
}

} // namespace

FileDialogStart FileDialogStartOf(const QString& initialPath) {
    if (initialPath.isEmpty()) {
        return {};
    }
    FileDialogStart start;
    QString folder = initialPath;
    // A trailing "/" marks the whole path as a folder, and fileName stays empty.
    if (!initialPath.endsWith(QLatin1Char('/'))) {
        const QFileInfo file(initialPath);
        start.fileName = file.fileName();
        // For a bare "list.x" this is ".", which absolutePath below turns into the current folder.
        folder = file.path();
    }
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    // Climbs to the nearest existing folder: for "/data/old/list.x" with "old" missing it stops at
    // "/data", still proposing "list.x". The root is its own parent, so the isRoot test guarantees
    // an end.
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot()) {
        folder = QFileInfo(folder).path();
    }
    start.folder = QFileInfo(folder).isDir() ? folder : QDir::homePath();
    return start;
}

QString ToQtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        if (description.isEmpty()) {
            continue;
        }
        // A last description without a pattern half is passed on as it stands.
        if (i + 1 >= parts.size()) {
            filters << description;
            continue;
        }
        // Qt takes the patterns from the parentheses at the end; Windows keeps them in the second half.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // With open at 0 the parentheses are the whole description, and cutting them would leave
        // it empty.
        if (open > 0 && description.endsWith(QLatin1Char(')'))) {
            description = description.left(open).trimmed();
        }
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
        }
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString ToQtDefaultSuffix(const QString& suffix) {
    QString result = suffix.trimmed();
    // Strips only leading characters: "*.x" loses "*", then ".", while the inner dot of "tar.gz"
    // stays.
    while (result.startsWith(QLatin1Char('*')) || result.startsWith(QLatin1Char('.'))) {
        result.remove(0, 1);
    }
    return result;
}

std::optional<QString> QtFileDialogs::AskSaveFileName(const FileDialogRequest& request) {
    return Run(m_parent, request, QFileDialog::AcceptSave);
}

std::optional<QString> QtFileDialogs::AskOpenFileName(const FileDialogRequest& request) {
    return Run(m_parent, request, QFileDialog::AcceptOpen);
}

} // namespace listora
