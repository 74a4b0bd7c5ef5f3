/*
 * Renders icons through QIcon and looks for a pixel whose alpha is not zero, because a QIcon can
 * be non-null and still draw nothing. Names and edition numbers that should work are checked both
 * for being non-null and for painting. Names and numbers outside the accepted set must give a null
 * icon.
 */
#include "ui/platform/icons.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string_view>

namespace listora {
namespace {

// True when the icon draws at least one visible pixel at 24 x 24.
bool PaintsSomething(const QIcon& icon) {
    // ARGB32 gives qAlpha a real alpha value whatever format the pixmap had. A null icon yields a
    // null image here, which the next check turns into false.
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

// The list stands on its own, so an icon is covered by the test below once its command name is
// added here.
constexpr std::string_view kCommandIconNames[] = {
    "new-database",
    "open",
    "save",
    "save-as",
    "save-copy-as",
    "print",
    "print-preview",
    "new-task",
    "edit-task",
    "delete-task",
    "duplicate",
    "copy",
    "paste",
    "find",
    "move-up",
    "move-down",
    "priority-up",
    "priority-down",
    "show-notes",
    "new-category",
    "add-subcategory",
    "edit-category",
    "delete-category",
    "category-indent",
    "category-outdent",
    "sort",
    "expand-all",
    "collapse-all",
    "filter",
    "filter-clear",
    "columns",
    "send-mail",
    "ftp",
    "options",
    "help",
    "about",
    "tray",
    "exit",
    "tips",
    "resources-view",
    "task-view",
    "new-resource",
    "edit-resource",
    "delete-resource",
};

TEST(IconsTest, EveryCommandIconPaints) {
    for (const std::string_view name : kCommandIconNames) {
        const QIcon icon = CommandIcon(name);
        EXPECT_FALSE(icon.isNull()) << name;
        EXPECT_TRUE(PaintsSomething(icon)) << name;
    }
}

TEST(IconsTest, UnknownCommandNamesGiveNullIcons) {
    // Lookup is exact: another letter case, a file extension, an empty name or a path leading to
    // another icon folder must not find anything.
    for (const std::string_view name : {"no-such-command", "", "New-Task", "new-task.svg", "../applications/listora"}) {
        EXPECT_TRUE(CommandIcon(name).isNull()) << name;
    }
}

TEST(IconsTest, EachEditionHasAnApplicationIcon) {
    for (int kind = 0; kind <= 2; ++kind) {
        const QIcon icon = ApplicationIcon(kind);
        EXPECT_FALSE(icon.isNull()) << kind;
        EXPECT_TRUE(PaintsSomething(icon)) << kind;
    }
    // 3 and -1 are the nearest numbers outside the valid range 0 to 2.
    EXPECT_TRUE(ApplicationIcon(3).isNull());
    EXPECT_TRUE(ApplicationIcon(-1).isNull());
}

TEST(IconsTest, RegisteringTwiceIsHarmless) {
    InitUiResources();
    InitUiResources();
    EXPECT_FALSE(CommandIcon("save").isNull());
}

} // namespace
} // namespace listora
