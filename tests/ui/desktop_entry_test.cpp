/*
 * Checks the text of a desktop entry rewritten for the place where the program is installed.
 * MakeDesktopEntry gets the shipped entry, the executable's path, the icon's path and the
 * product's name, and returns the new text, so whole strings can be compared without touching any
 * files.
 */
#include "ui/platform/desktop_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace listora::test {
namespace {

TEST(DesktopEntry, ExecRunsTheProgramAtItsFullPathWithTheShippedArguments) {
    // A quoted program name is replaced as one word and its arguments stay. A space in the path
    // calls for quotes, while "%" is doubled without them. "$" and backslash are escaped twice,
    // once for the quotes and once for the entry's string value: "$" ends up behind two
    // backslashes in the file, and one backslash becomes four. The C++ literals double each of
    // these again.
    const struct {
        const char* shippedExec;
        const char* executable;
        const char* exec;
    } cases[] = {
        {"Exec=listora %f", "/opt/app/bin/listora", "Exec=/opt/app/bin/listora %f"},
        {"Exec=listora", "/opt/app/bin/listora", "Exec=/opt/app/bin/listora"},
        {"Exec=\"list ora\" --new %f", "/opt/app/bin/listora", "Exec=/opt/app/bin/listora --new %f"},
        {"Exec=listora %f", "/opt/my apps/listora", "Exec=\"/opt/my apps/listora\" %f"},
        {"Exec=listora %f", "/opt/100%/listora", "Exec=/opt/100%%/listora %f"},
        {"Exec=listora", "/opt/$HOME/listora", "Exec=\"/opt/\\\\$HOME/listora\""},
        {"Exec=listora", "/opt/back\\slash/listora", "Exec=\"/opt/back\\\\\\\\slash/listora\""},
    };
    for (const auto& c : cases) {
        const std::string shipped = std::string("[Desktop Entry]\nName=Listora\n") + c.shippedExec + "\n";
        // An icon path is passed, but the shipped text has no Icon line, and none is added.
        EXPECT_EQ(MakeDesktopEntry(shipped, c.executable, "/i.svg", "Listora"),
                  std::string("[Desktop Entry]\nName=Listora\n") + c.exec + "\n")
            << c.shippedExec << " with " << c.executable;
    }
}

TEST(DesktopEntry, IconTryExecAndActionsNameFullPathsAndTheRestIsKept) {
    const std::string shipped = "# shipped\n"
                                "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Planora\n"
                                "TryExec=planora\n"
                                "Exec=planora %f\n"
                                "Icon=planora\n"
                                "MimeType=application/x-tqdb;\n"
                                "Actions=new;\n"
                                "\n"
                                "[Desktop Action new]\n"
                                "Name=New database\n"
                                "Exec=planora --new\n";
    // Four lines differ from the shipped text: TryExec, Icon and both Exec lines, including the
    // one in the action group. The comment, the blank line and the order stay.
    const std::string expected = "# shipped\n"
                                 "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=Planora\n"
                                 "TryExec=/usr/local/bin/planora\n"
                                 "Exec=/usr/local/bin/planora %f\n"
                                 "Icon=/usr/local/share/planora/icons/planora.svg\n"
                                 "MimeType=application/x-tqdb;\n"
                                 "Actions=new;\n"
                                 "\n"
                                 "[Desktop Action new]\n"
                                 "Name=New database\n"
                                 "Exec=/usr/local/bin/planora --new\n";
    EXPECT_EQ(
        MakeDesktopEntry(shipped, "/usr/local/bin/planora", "/usr/local/share/planora/icons/planora.svg", "Planora"),
        expected);
}

TEST(DesktopEntry, AnEntryWithoutANameGetsTheProductsName) {
    // The action's own Name does not count for the main group, so the product's name is inserted
    // right below the "[Desktop Entry]" header.
    EXPECT_EQ(
        MakeDesktopEntry("[Desktop Entry]\nExec=teamora\n[Desktop Action x]\nName=X\n", "/t", "/t.svg", "Teamora"),
        "[Desktop Entry]\nName=Teamora\nExec=/t\n[Desktop Action x]\nName=X\n");
}

} // namespace
} // namespace listora::test
