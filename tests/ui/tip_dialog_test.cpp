/*
 * Opens the tip window on small text files and checks which tip it shows, how its buttons step
 * through them and what closing it stores. The tests share a temporary folder, which holds both
 * the tips and the settings file. Closed windows are deleted through DeleteClosedWindows, so they
 * are held by QPointer, which shows when they are gone.
 */
#include "ui/dialogs/tip_dialog.h"

#include "app/application_prop_manager.h"
#include "modal_dialog.h"
#include "support/temp_dir.h"
#include "ui/widget_lookup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace listora::test {
namespace {

class TipDialogTest : public ::testing::Test {
protected:
    // The window deletes itself when it closes; the pointer then turns null.
    QPointer<TFrmTip> Open(const std::string& tipsText) {
        return new TFrmTip(dir.WriteFile("tips.txt", tipsText), settings);
    }
    static QString Tip(const TFrmTip& tip) { return Control<QLabel>(tip, QStringLiteral("Tip"))->text(); }
    static QPushButton* Button(const TFrmTip& tip, const char* name) {
        return Control<QPushButton>(tip, QString::fromLatin1(name));
    }

    // Clears away windows that a test has closed, while the settings they refer to still exist.
    void TearDown() override { DeleteClosedWindows(); }

    // Has to be declared before the settings, whose paths are built from it.
    TempDir dir;
    TTMApplicationPropManager settings{akSingleUser, dir.File("listora.dsk"), dir.File("Data"), dir.File("secret.key")};
};

TEST_F(TipDialogTest, ShowsOneTipWithItsHeadingAndButtons) {
    QPointer<TFrmTip> tip = Open("First tip\nSecond tip\n");
    EXPECT_EQ(tip->windowTitle(), QStringLiteral("The Tip of the Day"));
    EXPECT_TRUE(tip->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(tip->isModal());
    bool heading = false;
    for (const QLabel* label : tip->findChildren<QLabel*>()) {
        heading = heading || label->text() == QStringLiteral("Did you know...");
    }
    EXPECT_TRUE(heading);
    for (const char* name : {"Previous", "Next Tip", "Close"}) {
        EXPECT_NE(Button(*tip, name), nullptr);
    }
    // Which tip comes up first is not fixed, so only its range is checked: 0 or 1 for two lines.
    // ShowTip(1) then selects a known one.
    EXPECT_GE(tip->TipIndex(), 0);
    EXPECT_LT(tip->TipIndex(), 2);
    tip->ShowTip(1);
    EXPECT_EQ(Tip(*tip), QStringLiteral("   Second tip"));
    tip->close();
}

TEST_F(TipDialogTest, OneLineDisablesBothButtons) {
    QPointer<TFrmTip> tip = Open("The only tip\n");
    EXPECT_EQ(tip->TipIndex(), 0);
    EXPECT_EQ(Tip(*tip), QStringLiteral("   The only tip"));
    // With a single tip both buttons would lead back to it, so they are disabled.
    EXPECT_FALSE(Button(*tip, "Previous")->isEnabled());
    EXPECT_FALSE(Button(*tip, "Next Tip")->isEnabled());
    tip->close();
}

TEST_F(TipDialogTest, NextAndPreviousWrapRound) {
    // Covers Windows line ends and a last line without one: still three tips, with no stray
    // carriage return in their text.
    QPointer<TFrmTip> tip = Open("one\r\ntwo\r\nthree");
    ASSERT_EQ(tip->TipCount(), 3);
    EXPECT_TRUE(Button(*tip, "Previous")->isEnabled());
    EXPECT_TRUE(Button(*tip, "Next Tip")->isEnabled());
    struct Step {
        const char* button;
        const char* shown;
    };
    tip->ShowTip(1);
    // Starting at index 1 of three, the steps lead to 2, 0, 2, 1, 0 and 2, so the list wraps once
    // forwards and twice backwards.
    const Step steps[] = {{"Next Tip", "   three"}, {"Next Tip", "   one"}, {"Previous", "   three"},
                          {"Previous", "   two"},   {"Previous", "   one"}, {"Previous", "   three"}};
    for (const Step& step : steps) {
        Button(*tip, step.button)->click();
        EXPECT_EQ(Tip(*tip), QString::fromLatin1(step.shown)) << step.button;
    }
    tip->close();
}

// A missing file is treated like an empty one: the window opens with no tips, and both buttons are
// disabled as there is nothing to step to.
TEST_F(TipDialogTest, AnEmptyOrMissingFileShowsAnEmptyTip) {
    const std::function<std::filesystem::path()> files[] = {
        [&] { return std::filesystem::path(dir.WriteFile("empty.txt", "")); },
        [&] { return dir.Path() / "missing.txt"; },
    };
    for (const auto& file : files) {
        QPointer<TFrmTip> tip = new TFrmTip(file(), settings);
        EXPECT_EQ(tip->TipCount(), 0);
        EXPECT_TRUE(Tip(*tip).trimmed().isEmpty());
        EXPECT_FALSE(Button(*tip, "Previous")->isEnabled());
        EXPECT_FALSE(Button(*tip, "Next Tip")->isEnabled());
        tip->close();
    }
}

TEST_F(TipDialogTest, ClosingStoresTheCheckBoxAndSavesTheSettings) {
    const std::function<void(TFrmTip&)> closings[] = {
        [](TFrmTip& tip) { Button(tip, "Close")->click(); }, [](TFrmTip& tip) { tip.reject(); }, // Esc
        [](TFrmTip& tip) { tip.close(); }, // the window's close button
    };
    // Flips after every round, so the box is both cleared and ticked in the course of the three
    // ways of closing.
    bool show = true;
    for (const auto& closeIt : closings) {
        settings.SetShowTipsAtStartup(show);
        QPointer<TFrmTip> tip = Open("tip\n");
        tip->show();
        auto* box = Control<QCheckBox>(*tip, QStringLiteral("Show tips at startup"));
        EXPECT_EQ(box->isChecked(), show);
        box->click();
        closeIt(*tip);
        // Deletion is deferred when the window closes, so it is carried out here before the
        // pointer is checked.
        DeleteClosedWindows();
        EXPECT_TRUE(tip.isNull());
        EXPECT_EQ(settings.ShowTipsAtStartup(), !show);
        // Reads the file itself, since the settings object would show the new value even if it had
        // never been saved.
        const std::string saved = TempDir::ReadFile(dir.File("listora.dsk"));
        EXPECT_NE(saved.find(show ? "ShowTipsAtStartup=N\n" : "ShowTipsAtStartup=Y\n"), std::string::npos);
        show = !show;
    }
}

TEST_F(TipDialogTest, StepsAsideWhileAModalWindowIsOpen) {
    // Above all others, the window would cover the modal window while it cannot be used itself.
    QWidget mainWindow;
    mainWindow.show();
    struct Case {
        const char* name;
        bool shownBefore;
    };
    const Case cases[] = {{"shown before the dialog opened", true}, {"asked for while the dialog is open", false}};
    for (const Case& c : cases) {
        QPointer<TFrmTip> tip = Open("One\nTwo\n");
        if (c.shownBefore) {
            tip->Show();
        }
        bool shownWhileModal = true;
        WhileModalDialogIsOpen(&mainWindow, [&] {
            if (!c.shownBefore) {
                // Show is called while the dialog is open, so the request must be remembered: the
                // window stays hidden for now and appears once the dialog has closed.
                tip->Show();
            }
            shownWhileModal = tip->isVisible();
        });
        EXPECT_FALSE(shownWhileModal) << c.name;
        EXPECT_TRUE(tip->isVisible()) << c.name;
        tip->close();
    }
}

} // namespace
} // namespace listora::test
