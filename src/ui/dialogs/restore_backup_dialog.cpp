/*
 * Shows the backup copies it is given and lets the user pick one. Each list row stands for the
 * copy at the same index in m_copies, and Chosen finds the file by that index, so the list must
 * not be sorted or filtered on its own. A copy without a task count is listed as damaged and
 * cannot be chosen. AskBackupToRestore runs the dialog and returns the chosen path, or nothing
 * after a cancel; the restoring is left to its caller.
 */
#include "ui/dialogs/restore_backup_dialog.h"

#include "core/date_time.h"
#include "ui/views/ok_cancel_buttons.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace listora {

namespace {

QString MadeText(DateTime made) {
    // "2027-01-05": the day's first copy, whose name tells only its day; "2027-01-05 14:30:00": a later copy
    // of that day, told apart by its time.
    QString text = QString::fromStdString(ToIsoText(made));
    // Nine characters are the length of "T00:00:00", the T included.
    if (text.endsWith(QStringLiteral("T00:00:00"))) {
        text.chop(9);
    }
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    return text;
}

// Kilobytes are rounded up, so that a file with any content does not show as 0 KB: 1 byte gives "1
// KB", 1500 bytes give "2 KB". From 1048576 bytes on, megabytes with one decimal are used: 1572864
// gives "1.5 MB".
QString SizeText(std::uintmax_t size) {
    if (size >= 1024 * 1024) {
        return QString::number(static_cast<double>(size) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
    }
    return QString::number((size + 1023) / 1024) + QStringLiteral(" KB");
}

} // namespace

// The parameter is empty once moved, so the body reads m_copies instead.
TFrmRestoreBackup::TFrmRestoreBackup(std::vector<BackupListing> copies, QWidget* parent)
    : QDialog(parent), m_copies(std::move(copies)), m_list(new QTreeWidget(this)) {
    setWindowTitle(QStringLiteral("Restore from Backup"));
    setAccessibleName(QStringLiteral("Restore from Backup"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(m_copies.empty() ? QStringLiteral("The database has no backups yet.")
                                              : QStringLiteral("The open database is saved as a backup first, then "
                                                               "replaced by the backup you choose:"),
                             this);
    label->setWordWrap(true);
    layout->addWidget(label);

    m_list->setObjectName(QStringLiteral("BackupList"));
    m_list->setAccessibleName(QStringLiteral("Backups"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {QStringLiteral("Made"), QStringLiteral("Tasks"), QStringLiteral("Size"), QStringLiteral("Folder")});
    for (const BackupListing& copy : m_copies) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, MadeText(copy.backup.made));
        item->setText(1, copy.taskCount ? QString::number(*copy.taskCount) : QStringLiteral("damaged"));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, SizeText(copy.backup.size));
        item->setText(3, QString::fromStdString(copy.backup.file.parent_path().string()));
        item->setToolTip(3, QString::fromStdString(copy.backup.file.string()));
        if (!copy.taskCount) {
            // A disabled row stays visible but cannot be selected by mouse or keyboard.
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setMinimumWidth(560);
    layout->addWidget(m_list);

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    buttons.ok->setText(QStringLiteral("&Restore"));
    buttons.ok->setAccessibleName(QStringLiteral("Restore"));
    buttons.ok->setEnabled(false);
    layout->addWidget(buttons.box);
    connect(m_list, &QTreeWidget::currentItemChanged, buttons.ok,
            [this, ok = buttons.ok](QTreeWidgetItem* current) { ok->setEnabled(current != nullptr && Chosen()); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (Chosen()) {
            accept();
        }
    });
    // Selects the first undamaged copy. This comes after the connections, because it is the
    // currentItemChanged handler that enables the button; if every copy is damaged, or there are
    // none, the button stays disabled.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_copies[static_cast<std::size_t>(i)].taskCount) {
            m_list->setCurrentItem(m_list->topLevelItem(i));
            break;
        }
    }
}

std::optional<std::filesystem::path> TFrmRestoreBackup::Chosen() const {
    // Without a current item the index is -1. The task count is tested here as well, so the
    // button, the double click and the final result follow one rule.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || !m_copies[static_cast<std::size_t>(row)].taskCount) {
        return std::nullopt;
    }
    return m_copies[static_cast<std::size_t>(row)].backup.file;
}

std::optional<std::filesystem::path> AskBackupToRestore(std::vector<BackupListing> copies, QWidget* parent) {
    TFrmRestoreBackup dialog(std::move(copies), parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog is only hidden after exec, so its current row can still be read.
    return dialog.Chosen();
}

} // namespace listora
