/*
 * Runs the CalDAV options page against a local Radicale server: finding calendars, making one,
 * reporting failures, and moving values between controls and settings. A search or creation is
 * started by a button and ends with the CalendarsArrived signal, so the tests wait for that signal
 * before they read the list or the status. The last test takes the same path through the whole
 * dialog, down to the settings file and back.
 */
#include "ui/dialogs/options_sync_page.h"

#include "app/application_prop_manager.h"
#include "exchange/caldav/caldav_client.h"
#include "exchange/caldav/http_client.h"
#include "support/radicale_server.h"
#include "support/facade_harness.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/widget_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace listora::test {
namespace {

// The members are public because the failure cases below reach them through a plain
// OptionsSyncPageTest reference, which protected access would not allow from a test's derived
// class.
class OptionsSyncPageTest : public ::testing::Test {
public:
    OptionsSyncPageTest() {
        page.syncing->setChecked(true);
        page.server->setText(QString::fromStdString(server.Url()));
        page.user->setText(QString::fromLatin1(RadicaleServer::kUser));
        page.password->setText(QString::fromLatin1(RadicaleServer::kPassword));
    }

    // A calendar made by another client; events (VEVENT) only when todo is false.
    std::string MakeCalendar(const std::string& segment, const std::string& name, bool todo = true) {
        HttpClient http({RadicaleServer::kUser, RadicaleServer::kPassword, 10, {}}, nullptr);
        if (todo) {
            CalDavClient client(http);
            return client.MakeCalendar(server.Url() + RadicaleServer::kUser + "/", segment, name);
        }
        // An events calendar is requested by hand, with VEVENT as its only component, so the page
        // has something on the server that it must leave out.
        HttpRequest request;
        request.method = "MKCALENDAR";
        request.url = server.CalendarUrl(segment);
        request.headers = {"Content-Type: application/xml; charset=utf-8"};
        request.body = "<?xml version=\"1.0\"?><C:mkcalendar xmlns:D=\"DAV:\" "
                       "xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:set><D:prop><D:displayname>" +
                       name +
                       "</D:displayname><C:supported-calendar-component-set><C:comp name=\"VEVENT\"/>"
                       "</C:supported-calendar-component-set></D:prop></D:set></C:mkcalendar>";
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a string. 201 is the HTTP status for "Created".
        EXPECT_EQ(http.Perform(request).status, 201);
        return request.url;
    }

    // Clicks the button and waits for the answer, checking that the page shows it is busy meanwhile.
    void ClickAndWait(QPushButton* button) {
        // The spy must exist before the click, or a signal sent during the click would be missed.
        QSignalSpy arrived(&page, &OptionsSyncPage::CalendarsArrived);
        button->click();
        // If the answer came during the click, the page is no longer busy and these checks would
        // fail wrongly.
        if (arrived.count() == 0) {
            EXPECT_TRUE(page.IsBusy());
            EXPECT_FALSE(page.busy->isHidden());
            EXPECT_FALSE(page.findCalendars->isEnabled());
            EXPECT_FALSE(page.newCalendar->isEnabled());
        }
        // A failed ASSERT leaves only this method; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(WaitUntil([&arrived] { return arrived.count() > 0; }));
        EXPECT_EQ(arrived.count(), 1);
        EXPECT_TRUE(page.busy->isHidden());
        EXPECT_TRUE(page.findCalendars->isEnabled());
    }

    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < page.calendar->count(); ++i) {
            items << page.calendar->itemText(i);
        }
        return items;
    }

    // The server is given the folder, and the constructor reads the server's address, so both come
    // before the page. On the way out the page goes first, while the server still exists.
    TempDir folder;
    RadicaleServer server{folder};
    OptionsSyncPage page;
};

TEST_F(OptionsSyncPageTest, FindCalendarsListsTheCalendarsThatTakeTasks) {
    const std::string work = MakeCalendar("work", "Work");
    const std::string home = MakeCalendar("home", "Home");
    MakeCalendar("events", "Events", false);
    // Chosen before the search, to show that filling the list does not move the choice to another
    // entry.
    page.SetCalendar(home);

    ClickAndWait(page.findCalendars);

    // Three calendars are on the server, but the events one must not be listed, which leaves 2.
    EXPECT_EQ(page.calendar->count(), 2) << Items().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(Items().filter(QStringLiteral("Work (")).size() == 1);
    EXPECT_TRUE(Items().filter(QStringLiteral("Events")).isEmpty());
    // The calendar chosen before stays chosen.
    EXPECT_EQ(page.Calendar(), home);
    EXPECT_EQ(page.status->text(), QStringLiteral("2 calendars for tasks found."));
}

TEST_F(OptionsSyncPageTest, FailuresAreShownOnThePage) {
    // Each case spoils one thing through arrange and names a piece of text that the status must
    // then contain.
    struct Case {
        const char* what;
        std::function<void(OptionsSyncPageTest&)> arrange;
        QString shown;
    };
    const Case cases[] = {
        {"wrong password", [](OptionsSyncPageTest& t) { t.page.password->setText(QStringLiteral("wrong")); },
         QStringLiteral("401")},
        {"server down", [](OptionsSyncPageTest& t) { t.server.Stop(); },
         QStringLiteral("The calendars could not be found: ")},
        {"no task calendar", [](OptionsSyncPageTest& t) { t.MakeCalendar("events", "Events", false); },
         QStringLiteral("The server offers no calendar that takes tasks")},
        {"no address", [](OptionsSyncPageTest& t) { t.page.server->clear(); },
         QStringLiteral("Type the server's address first.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round starts from a working setup, so a case does not inherit the damage of the
        // one before. For example, "server down" stops the server, and the next round starts it
        // again before its arrange step makes a calendar there.
        if (!server.Running()) {
            server.Start();
        }
        page.server->setText(QString::fromStdString(server.Url()));
        page.password->setText(QString::fromLatin1(RadicaleServer::kPassword));
        c.arrange(*this);
        // Cleared so that a text left by the previous case cannot satisfy the check.
        page.status->clear();
        // Without an address the page reports at once and asks no server, so there is no answer to
        // wait for.
        if (page.server->text().isEmpty()) {
            page.findCalendars->click();
            EXPECT_FALSE(page.IsBusy());
        } else {
            ClickAndWait(page.findCalendars);
        }
        EXPECT_TRUE(page.status->text().contains(c.shown)) << page.status->text().toStdString();
        EXPECT_EQ(page.calendar->count(), 0);
    }
}

TEST_F(OptionsSyncPageTest, NewCalendarMakesOneAndChoosesIt) {
    MakeCalendar("groceries", "Groceries");
    // Replaces the question for a name. It gives the name already in use, so the page has to find
    // a free address: "groceries" is taken, and "groceries-2" is expected.
    page.SetNameAsker([](QWidget*) { return std::optional<std::string>("Groceries"); });

    ClickAndWait(page.newCalendar);

    // A second calendar of the same name gets an address of its own.
    EXPECT_EQ(page.calendar->count(), 2);
    EXPECT_EQ(page.Calendar(), server.CalendarUrl("groceries-2"));
    // It takes tasks.
    RunPeer(page.Calendar(), {"add", "milk", "Buy milk"});
    // The peer is a second client on the same calendar. It lists a task as its id, a tab and its
    // title.
    EXPECT_EQ(RunPeer(page.Calendar(), {"list"}), "milk\tBuy milk\n");

    // No name means the user cancelled: nothing is sent and the list keeps its 2 entries.
    page.SetNameAsker([](QWidget*) { return std::nullopt; });
    page.newCalendar->click();
    EXPECT_FALSE(page.IsBusy());
    EXPECT_EQ(page.calendar->count(), 2);
}

TEST_F(OptionsSyncPageTest, APageClosedWhileTheServerIsAskedLeavesTheAnswerToNobody) {
    // Takes connections and answers only when it goes.
    QTcpServer silent;
    // No port is given, so the system picks a free one, which serverPort() reports below.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    auto closing = std::make_unique<OptionsSyncPage>();
    closing->syncing->setChecked(true);
    closing->server->setText(QStringLiteral("http://127.0.0.1:") + QString::number(silent.serverPort()) +
                             QLatin1Char('/'));
    closing->findCalendars->click();
    // Without a request under way, destroying the page would test nothing.
    ASSERT_TRUE(closing->IsBusy());
    closing.reset();
    silent.close();
    // The worker ends on the closed connection and reports to nobody.
    QTest::qWait(300);
}

TEST_F(OptionsSyncPageTest, ShowsTheSettingsAndStoresWhatWasTyped) {
    TTMApplicationPropManager settings{akOrganizer, folder.File("planora.dsk"), folder.File("data"),
                                       folder.File("secret.key")};
    settings.SetCalDavUsing(true);
    settings.SetCalDavServer("https://dav.example.com/");
    settings.SetCalDavUser("anna");
    settings.SetCalDavPassword("secret");
    settings.SetCalDavCalendar("https://dav.example.com/anna/work/");
    settings.SetCalDavSyncMin(30);
    page.Load(settings);
    EXPECT_TRUE(page.syncing->isChecked());
    EXPECT_EQ(page.server->text(), QStringLiteral("https://dav.example.com/"));
    EXPECT_EQ(page.user->text(), QStringLiteral("anna"));
    EXPECT_EQ(page.password->text(), QStringLiteral("secret"));
    EXPECT_EQ(page.password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page.Calendar(), "https://dav.example.com/anna/work/");
    EXPECT_EQ(page.minutes->value(), 30);

    // The spaces around the address are there to be trimmed; the check after Store expects it
    // without them.
    page.server->setText(QStringLiteral(" http://127.0.0.1:5232/ "));
    page.calendar->clear();
    page.minutes->setValue(5);
    // Switching synchronization off must not stop the other fields from being stored, as the
    // checks on server, user and minutes show.
    page.syncing->setChecked(false);
    page.Store(settings);
    EXPECT_FALSE(settings.CalDavUsing());
    EXPECT_EQ(settings.CalDavServer(), "http://127.0.0.1:5232/");
    EXPECT_EQ(settings.CalDavUser(), "anna");
    EXPECT_EQ(settings.CalDavCalendar(), "");
    EXPECT_EQ(settings.CalDavSyncMin(), 5);
}

TEST_F(OptionsSyncPageTest, TheFieldsFollowTheOnOffBox) {
    page.syncing->setChecked(false);
    // The casts give the list one element type, which the loop needs because the controls are of
    // different classes.
    for (QWidget* field : {static_cast<QWidget*>(page.server), static_cast<QWidget*>(page.calendar),
                           static_cast<QWidget*>(page.findCalendars), static_cast<QWidget*>(page.minutes)}) {
        EXPECT_FALSE(field->isEnabled()) << field->accessibleName().toStdString();
    }
    page.syncing->setChecked(true);
    EXPECT_TRUE(page.server->isEnabled());
    EXPECT_TRUE(page.findCalendars->isEnabled());
}

// Through the whole dialog: the calendar found is what OK stores, and what the next opening shows.
TEST_F(OptionsSyncPageTest, TheChosenCalendarIsStoredByOkAndShownAgain) {
    const std::string tasks = MakeCalendar("tasks", "Tasks");
    FacadeHarness harness;
    TTMApplicationPropManager settings(akOrganizer, harness.folder.File("planora.dsk"), harness.folder.File("Data"),
                                       harness.folder.File("secret.key"));
    // Fresh settings have synchronization off and an interval of 15 minutes, which the dialog must
    // show as well.
    EXPECT_FALSE(settings.CalDavUsing());
    EXPECT_EQ(settings.CalDavSyncMin(), 15);
    {
        TFrmOptions dialog(settings, harness.kernel, {});
        OptionsSyncPage& shown = dialog.SyncOptionsPage();
        EXPECT_EQ(Control<QSpinBox>(dialog, QStringLiteral("Synchronize every"))->value(), 15);
        Control<QCheckBox>(dialog, QStringLiteral("Synchronize tasks with a CalDAV server"))->setChecked(true);
        Control<QLineEdit>(dialog, QStringLiteral("Synchronization/Server address"))
            ->setText(QString::fromStdString(server.Url()));
        Control<QLineEdit>(dialog, QStringLiteral("Synchronization/User name"))->setText(QStringLiteral("alice"));
        Control<QLineEdit>(dialog, QStringLiteral("Synchronization/Password"))->setText(QStringLiteral("secret"));
        QSignalSpy arrived(&shown, &OptionsSyncPage::CalendarsArrived);
        Control<QPushButton>(dialog, QStringLiteral("Find Calendars"))->click();
        ASSERT_TRUE(WaitUntil([&arrived] { return arrived.count() > 0; }));
        // No entry is picked by hand. The only calendar on the server must have been chosen by the
        // search itself for OK to store it.
        Control<QPushButton>(dialog, QStringLiteral("OK"))->click();
    }
    EXPECT_TRUE(settings.CalDavUsing());
    EXPECT_EQ(settings.CalDavCalendar(), tasks);
    EXPECT_EQ(settings.CalDavPassword(), "secret");

    // A second manager on the same paths knows only what was written to disk, so it proves that OK
    // saved the values and did not just change the first object.
    TTMApplicationPropManager reread(akOrganizer, harness.folder.File("planora.dsk"), harness.folder.File("Data"),
                                     harness.folder.File("secret.key"));
    reread.LoadSettings();
    EXPECT_EQ(reread.CalDavCalendar(), tasks);
    EXPECT_EQ(reread.CalDavPassword(), "secret");
    // The password is kept in the secret box, not as typed.
    EXPECT_EQ(TempDir::ReadFile(harness.folder.File("planora.dsk")).find("secret\n"), std::string::npos);
    // A new dialog shows the stored calendar without another search.
    TFrmOptions again(reread, harness.kernel, {});
    EXPECT_EQ(again.SyncOptionsPage().Calendar(), tasks);
    EXPECT_TRUE(again.SyncOptionsPage().server->isEnabled());
}

} // namespace
} // namespace listora::test
