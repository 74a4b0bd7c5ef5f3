#pragma once

#include "kernel/backup_restore.h"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <vector>

class QTreeWidget;

namespace listora {

// "Restore from Backup": the copies of the database, newest first, with the day and time each was made, its
// number of tasks, its size and the folder it is in. OK takes the chosen one.
class TFrmRestoreBackup final : public QDialog {
    Q_OBJECT
public:
    TFrmRestoreBackup(std::vector<BackupListing> copies, QWidget* parent = nullptr);

    // The copy chosen; none when none is.
    std::optional<std::filesystem::path> Chosen() const;
    QTreeWidget* List() const { return m_list; }

private:
    std::vector<BackupListing> m_copies;
    QTreeWidget* m_list;
};

// Shows the dialog; the copy chosen, or none when the user cancelled.
std::optional<std::filesystem::path> AskBackupToRestore(std::vector<BackupListing> copies, QWidget* parent);

} // namespace listora
