/*
 * Checks the About dialog: how a version string is split for display, what the labels show, where
 * the web link leads and what closes the window. The fixture gives the application a known name
 * and version and the settings a known home page, and puts the application's values back
 * afterwards. Links are followed by sending the label's own address back through its linkActivated
 * signal, with a recording opener in place of the browser. Controls are found by name through
 * Control.
 */
#include "ui/dialogs/about_dialog.h"

#include "app/application_prop_manager.h"
#include "ui/widget_lookup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace listora::test {
namespace {

const std::filesystem::path kGuide = "/opt/listora/share/listora/docs/index.html";

TEST(AboutVersionTextTest, SeparatesTheBuild) {
    struct Case {
        QString version;
        QString text;
    };
    // The number after the last dot is the build and at most three numbers before it form the
    // version: 2.5.17.1234 gives 2.5.17 and 1234. With two numbers, 3.1 becomes version 3, build
    // 1; with no dot, 7 is all version and the build stays empty.
    const Case cases[] = {
        {QStringLiteral("0.1.0.0"), QStringLiteral("Version: 0.1.0  (Build: 0) Notes")},
        {QStringLiteral("2.5.17.1234"), QStringLiteral("Version: 2.5.17  (Build: 1234) Notes")},
        {QStringLiteral("3.1"), QStringLiteral("Version: 3  (Build: 1) Notes")},
        {QStringLiteral("7"), QStringLiteral("Version: 7  (Build: ) Notes")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AboutVersionText(c.version, QStringLiteral("Notes")), c.text) << c.version.toStdString();
    }
}

class AboutDialogTest : public ::testing::Test {
protected:
    // Name and version are global to the process, so the old values are read in the initializer
    // list, before the body overwrites them. They must be set before a test builds its dialog,
    // whose title and version label depend on them.
    AboutDialogTest()
        : m_displayName(QGuiApplication::applicationDisplayName()), m_version(QCoreApplication::applicationVersion()) {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Listora"));
        QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0.7"));
        settings.SetHomePage("https://tasks.example.net/listora");
    }
    // Runs after a failed ASSERT as well, so the fixture's name and version do not leak into other
    // tests of this program.
    ~AboutDialogTest() override {
        QGuiApplication::setApplicationDisplayName(m_displayName);
        QCoreApplication::setApplicationVersion(m_version);
    }

    // No settings file: nothing is read or written.
    TTMApplicationPropManager settings{akSingleUser, "", "", "/nonexistent/secret.key"};

private:
    QString m_displayName;
    QString m_version;
};

TEST_F(AboutDialogTest, ShowsTheTitleVersionAndWebAddress) {
    TFrmAbout about(settings, kGuide);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Listora"));
    EXPECT_TRUE(Control<QLabel>(about, QStringLiteral("Version"))
                    ->text()
                    .startsWith(QStringLiteral("Version: 0.1.0  (Build: 7) ")));
    EXPECT_FALSE(Control<QLabel>(about, QStringLiteral("Application icon"))->pixmap().isNull());
    EXPECT_TRUE(Control<QLabel>(about, QStringLiteral("Web site"))
                    ->text()
                    .contains(QStringLiteral("href=\"https://tasks.example.net/listora\"")));
}

TEST_F(AboutDialogTest, TheLinkOpensTheWebSite) {
    TFrmAbout about(settings, kGuide);
    std::vector<QUrl> opened;
    // The opener takes the place of the desktop's, so no browser starts during the test and the
    // addresses can be counted and compared. It holds a reference to the vector, which must live
    // as long as links may be activated.
    about.SetUrlOpener([&opened](const QUrl& url) { opened.push_back(url); });
    QLabel* link = Control<QLabel>(about, QStringLiteral("Web site"));
    // The address is taken from the label's rich text and handed back as Qt does on a real click.
    // A wrong href in the text therefore fails the test just as a wrong handler does.
    const QRegularExpressionMatch href = QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(link->text());
    ASSERT_TRUE(href.hasMatch());
    emit link->linkActivated(href.captured(1));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://tasks.example.net/listora")));
}

TEST_F(AboutDialogTest, WithoutAWebPageTheUserGuideStandsInForIt) {
    struct Case {
        const char* homePage;
        QUrl opened;
        QString shown;
    };
    // An empty home page leads to the guide as a file URL, shown under the title "Listora User
    // Guide", whose first word is the fixture's display name; a set address is both opened and
    // shown as it is.
    const Case cases[] = {
        {"", QUrl::fromLocalFile(QStringLiteral("/opt/listora/share/listora/docs/index.html")),
         QStringLiteral("Listora User Guide")},
        {"https://tasks.example.net/listora", QUrl(QStringLiteral("https://tasks.example.net/listora")),
         QStringLiteral("https://tasks.example.net/listora")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HomePageUrl(c.homePage, kGuide), c.opened) << c.homePage;
        settings.SetHomePage(c.homePage);
        // A new dialog is built after each change of the home page, so it cannot show the link
        // text of the previous case.
        TFrmAbout about(settings, kGuide);
        std::vector<QUrl> opened;
        about.SetUrlOpener([&opened](const QUrl& url) { opened.push_back(url); });
        QLabel* link = Control<QLabel>(about, QStringLiteral("Web site"));
        // The first group captures the address, the second the visible text up to the next tag.
        const QRegularExpressionMatch href =
            QRegularExpression(QStringLiteral("href=\"([^\"]*)\">([^<]*)<")).match(link->text());
        ASSERT_TRUE(href.hasMatch()) << c.homePage;
        EXPECT_EQ(href.captured(2), c.shown) << c.homePage;
        emit link->linkActivated(href.captured(1));
        // Comparing whole vectors also proves that the link opened exactly one address.
        EXPECT_EQ(opened, std::vector<QUrl>{c.opened}) << c.homePage;
    }
}

TEST_F(AboutDialogTest, OkOrAClickOnTheBackgroundCloses) {
    {
        // Each way of closing gets its own visible dialog, since one already closed would pass the
        // second check without doing anything.
        TFrmAbout about(settings, kGuide);
        about.show();
        Control<QPushButton>(about, QStringLiteral("OK"))->click();
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
    {
        TFrmAbout about(settings, kGuide);
        about.show();
        const QPointF inside(2, 2);
        // The event is sent straight to the dialog, not to the child that may lie at that point,
        // so it counts as a press on the background. Two pixels in from the corner is still inside
        // the window.
        QMouseEvent press(QEvent::MouseButtonPress, inside, about.mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&about, &press);
        EXPECT_FALSE(about.isVisible());
    }
}

} // namespace
} // namespace listora::test
