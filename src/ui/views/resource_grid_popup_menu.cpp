/*
 * Builds the menu by walking a fixed list of entries in order and asking the command set for each
 * action, leaving out the commands it does not offer.
 */
#include "ui/views/resource_grid_popup_menu.h"

#include "ui/actions/command_set.h"

#include <QMenu>

#include <string_view>

namespace listora {

// With a parent, the menu is deleted along with it; without one, the caller has to delete it.
QMenu* CreateResourceGridPopupMenu(const CommandSet& commands, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ResourceGridPopupMenu"));
    menu->setAccessibleName(QStringLiteral("Resource menu"));
    // "|" stands for a separator and "@Export" for the submenu; the other entries are command
    // names.
    const std::string_view items[] = {"ActionNewResource",
                                      "ActionEditResource",
                                      "ActionDeleteResource",
                                      "|",
                                      "ActionSendToDoList",
                                      "ActionPutToDoListToFTP",
                                      "|",
                                      "@Export",
                                      "|",
                                      "ActionAlwaysExpand",
                                      "ActionExpandAll",
                                      "ActionCollapseAll"};
    const std::string_view exports[] = {"ActionExportCSV",        "ActionExportViewToExcel", "ActionExportViewToHTML",
                                        "ActionExportViewToText", "ActionExportViewToXML",   "ActionExportData_XML"};
    for (const std::string_view item : items) {
        if (item == "|") {
            // Added even when the commands around it are not offered: by default QMenu hides
            // leading, trailing and doubled separators when it is shown.
            menu->addSeparator();
        } else if (item == "@Export") {
            QMenu* submenu = menu->addMenu(QStringLiteral("&Export"));
            submenu->setObjectName(QStringLiteral("ResourceGridExportMenu"));
            for (const std::string_view name : exports) {
                if (commands.IsOffered(name)) {
                    submenu->addAction(commands.Action(name));
                }
            }
        } else if (commands.IsOffered(item)) {
            // The two markers are handled before this branch, so only command names reach the
            // command set.
            menu->addAction(commands.Action(item));
        }
    }
    return menu;
}

} // namespace listora
