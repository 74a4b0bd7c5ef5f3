/*
 * Switches the application between looks and reads the result back from the global QApplication
 * style and palette. Both are shared by the whole process, so the fixture's destructor puts a
 * fixed look back after each test.
 */
#include "ui/platform/look_and_feel.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

#include <gtest/gtest.h>

namespace listora {
namespace {

// Lower case makes the comparison independent of how Qt capitalises a style name.
QString StyleName() {
    return QApplication::style()->name().toLower();
}

class LookAndFeelTest : public ::testing::Test {
protected:
    // Other tests run with the look the application started with.
    ~LookAndFeelTest() override { ApplyLookAndFeel(lfUltraFlat, true); }
};

TEST_F(LookAndFeelTest, EachKindHasItsStyleAndPalette) {
    struct Case {
        int kind;
        const char* style;
    };
    // Kind 7 is no known look; it must fall back to the style and window colour of lfUltraFlat,
    // which the last comparison of colours checks.
    const Case cases[] = {
        {lfFlat, "fusion"}, {lfStandard, "windows"}, {lfUltraFlat, "fusion"}, {lfOffice2003, "fusion"}, {7, "fusion"}};
    QList<QColor> windows;
    for (const Case& c : cases) {
        ApplyLookAndFeel(c.kind, false);
        EXPECT_EQ(StyleName(), QString::fromLatin1(c.style)) << c.kind;
        windows << QApplication::palette().color(QPalette::Window);
    }
    // Flat, Ultra Flat and Office2003 share a style and differ by their colours.
    EXPECT_NE(windows[0], windows[2]);
    EXPECT_NE(windows[3], windows[2]);
    EXPECT_NE(windows[0], windows[3]);
    EXPECT_EQ(windows[4], windows[2]);
}

TEST_F(LookAndFeelTest, NativeStyleBringsBackTheStartingLook) {
    ApplyLookAndFeel(lfOffice2003, false);
    const QString native = NativeStyleName().toLower();
    ApplyLookAndFeel(lfStandard, true);
    EXPECT_EQ(StyleName(), native);
    // Taken as the reference while the native look is active. A custom look must move away from
    // this window colour and the second native call must return to it, whichever kind is passed
    // along.
    const QPalette nativePalette = QApplication::palette();
    ApplyLookAndFeel(lfOffice2003, false);
    EXPECT_NE(QApplication::palette().color(QPalette::Window), nativePalette.color(QPalette::Window));
    ApplyLookAndFeel(lfFlat, true);
    EXPECT_EQ(StyleName(), native);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), nativePalette.color(QPalette::Window));
}

} // namespace
} // namespace listora
