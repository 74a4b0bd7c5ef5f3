#include "ui/dialogs/options_sync_page.h"

#include "app/application_prop_manager.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

class OptionsSyncPageTest : public ::testing::Test {
protected:
    TempDir folder;
    TTMApplicationPropManager settings{akOrganizer, folder.File("planora.dsk"), folder.File("data"),
                                       folder.File("secret.key")};
};

TEST_F(OptionsSyncPageTest, ShowsTheSettingsAndStoresWhatWasTyped) {
    settings.SetCalDavUsing(true);
    settings.SetCalDavServer("https://dav.example.com/");
    settings.SetCalDavUser("anna");
    settings.SetCalDavPassword("secret");
    settings.SetCalDavCalendar("Work");
    settings.SetCalDavSyncMin(30);
    OptionsSyncPage page;
    page.Load(settings);
    EXPECT_TRUE(page.syncing->isChecked());
    EXPECT_EQ(page.server->text(), QStringLiteral("https://dav.example.com/"));
    EXPECT_EQ(page.user->text(), QStringLiteral("anna"));
    EXPECT_EQ(page.password->text(), QStringLiteral("secret"));
    EXPECT_EQ(page.password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page.calendar->text(), QStringLiteral("Work"));
    EXPECT_EQ(page.minutes->value(), 30);

    page.server->setText(QStringLiteral("http://127.0.0.1:5232/"));
    page.calendar->setText(QString());
    page.minutes->setValue(5);
    page.syncing->setChecked(false);
    page.Store(settings);
    EXPECT_FALSE(settings.CalDavUsing());
    EXPECT_EQ(settings.CalDavServer(), "http://127.0.0.1:5232/");
    EXPECT_EQ(settings.CalDavUser(), "anna");
    EXPECT_EQ(settings.CalDavCalendar(), "");
    EXPECT_EQ(settings.CalDavSyncMin(), 5);
}

TEST_F(OptionsSyncPageTest, TheFieldsAreEnabledWhileSynchronisingIsOn) {
    OptionsSyncPage page;
    page.Load(settings);
    EXPECT_FALSE(page.syncing->isChecked());
    EXPECT_FALSE(page.server->isEnabled());
    EXPECT_FALSE(page.minutes->isEnabled());
    page.syncing->setChecked(true);
    EXPECT_TRUE(page.server->isEnabled());
    EXPECT_TRUE(page.password->isEnabled());
    EXPECT_TRUE(page.minutes->isEnabled());
}

} // namespace
} // namespace listora::test
