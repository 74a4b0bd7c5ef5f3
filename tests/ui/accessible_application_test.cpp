/*
 * Checks how the application object presents itself on the accessibility bus: its windows are its
 * children, and a popup menu joins them only while it is open. ProgramChildren reads the list anew
 * at each stage, before opening, while open and after hiding. Events are processed after each
 * change so that pending work is done before the list is read.
 */
#include "ui/views/accessible_application.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

// The names of the program's children on the accessibility bus.
QStringList ProgramChildren() {
    QAccessibleInterface* program = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    QStringList names;
    for (int i = 0; i < program->childCount(); ++i) {
        QAccessibleInterface* child = program->child(i);
        // Both directions must agree: a screen reader goes from a child back to its position, and
        // a wrong index would lose its place.
        EXPECT_EQ(program->indexOfChild(child), i);
        names << child->text(QAccessible::Name);
    }
    return names;
}

TEST(AccessibleApplication, AnOpenPopupMenuIsAChildOfTheProgramUntilItCloses) {
    InstallApplicationAccessibility();
    QAccessibleInterface* program = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->role(), QAccessible::Application);
    QMainWindow window;
    window.setAccessibleName(QStringLiteral("Main"));
    window.show();
    QMenu menu(&window);
    menu.setAccessibleName(QStringLiteral("Task menu"));
    menu.addAction(QStringLiteral("Change Status"));
    EXPECT_TRUE(ProgramChildren().contains(QStringLiteral("Main")));
    EXPECT_FALSE(ProgramChildren().contains(QStringLiteral("Task menu"))) << "a closed menu is not read";
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    ASSERT_TRUE(ProgramChildren().contains(QStringLiteral("Task menu")));
    // The position is looked up by name because other windows may be children too, in an order
    // this test does not fix.
    QAccessibleInterface* open =
        program->child(static_cast<int>(ProgramChildren().indexOf(QStringLiteral("Task menu"))));
    EXPECT_EQ(open->role(), QAccessible::PopupMenu);
    // This must hold before child(0) is used below, or a menu without entries would crash the test
    // and not fail it.
    ASSERT_EQ(open->childCount(), 1);
    EXPECT_EQ(open->child(0)->text(QAccessible::Name), QStringLiteral("Change Status"));
    menu.hide();
    QApplication::processEvents();
    EXPECT_FALSE(ProgramChildren().contains(QStringLiteral("Task menu")));
}

} // namespace
} // namespace listora::test
