#include "ui/dialogs/restore_backup_dialog.h"

#include "core/date_time.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

BackupListing Copy(const char* file, int year, int month, int day, int hour, int minute,
                   std::optional<std::int32_t> tasks) {
    BackupListing listing;
    listing.backup.file = file;
    listing.backup.made = EncodeDate(year, month, day) + EncodeTime(hour, minute, 0, 0);
    listing.backup.size = 2048;
    listing.taskCount = tasks;
    return listing;
}

QPushButton* RestoreButton(const TFrmRestoreBackup& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("&Restore")) {
            return button;
        }
    }
    return nullptr;
}

TEST(RestoreBackupDialog, ListsTheDayOfADaysFirstCopyTheTimeOfALaterOneAndOffersOnlyReadableCopies) {
    TFrmRestoreBackup dialog({Copy("/b/tasks-2027-01-05-143000.tqdb", 2027, 1, 5, 14, 30, 12),
                              Copy("/b/tasks-2027-01-05.tqdb", 2027, 1, 5, 0, 0, 10),
                              Copy("/b/tasks-2027-01-04.tqdb", 2027, 1, 4, 0, 0, std::nullopt)});
    QTreeWidget& list = *dialog.List();
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("2027-01-05 14:30:00"));
    EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("2027-01-05"));
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("12"));
    EXPECT_EQ(list.topLevelItem(2)->text(1), QStringLiteral("damaged"));

    QPushButton* restore = RestoreButton(dialog);
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->accessibleName(), QStringLiteral("Restore"));
    list.setCurrentItem(list.topLevelItem(1));
    EXPECT_TRUE(restore->isEnabled());
    EXPECT_EQ(dialog.Chosen(), std::filesystem::path("/b/tasks-2027-01-05.tqdb"));
    // A damaged copy cannot be chosen.
    EXPECT_FALSE(list.topLevelItem(2)->flags() & Qt::ItemIsEnabled);
    list.setCurrentItem(list.topLevelItem(2));
    EXPECT_EQ(dialog.Chosen(), std::filesystem::path("/b/tasks-2027-01-05.tqdb"));
}

} // namespace
} // namespace listora::test
