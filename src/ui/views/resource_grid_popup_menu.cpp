/*
 * Fills a popup menu from a fixed list of commands, separators and one place marker, in list
 * order. The marker becomes the export submenu, which has a list of its own. Commands the command
 * set does not offer are left out of both; this is decided once, when the menu is created, while
 * later changes to an action's state show in the menu because it holds the action itself.
 */
#include "ui/views/resource_grid_popup_menu.h"

#include "ui/actions/command_set.h"
#include "ui/views/menu_layout.h"

#include <QMenu>

namespace listora {

QMenu* CreateResourceGridPopupMenu(const CommandSet& commands, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ResourceGridPopupMenu"));
    menu->setAccessibleName(QStringLiteral("Resource menu"));
    const MenuItem items[] = {CommandId::NewResource,
                              CommandId::EditResource,
                              CommandId::DeleteResource,
                              kSeparator,
                              CommandId::SendToDoList,
                              CommandId::PutToDoListToFTP,
                              kSeparator,
                              Place("Export"),
                              kSeparator,
                              CommandId::AlwaysExpand,
                              CommandId::ExpandAll,
                              CommandId::CollapseAll};
    const CommandId exports[] = {CommandId::ExportCSV,        CommandId::ExportViewToExcel, CommandId::ExportViewToHTML,
                                 CommandId::ExportViewToText, CommandId::ExportViewToXML,   CommandId::ExportDataXML};
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Separator) {
            // Added even if the commands around it are left out: QMenu by default merges
            // neighbouring separators and hides those at the ends.
            menu->addSeparator();
        } else if (item.kind == MenuItem::Kind::Place) {
            // The name given to the place is not looked at, so a second marker would add another
            // export submenu.
            QMenu* submenu = menu->addMenu(QStringLiteral("&Export"));
            submenu->setObjectName(QStringLiteral("ResourceGridExportMenu"));
            for (const CommandId id : exports) {
                if (commands.IsOffered(id)) {
                    submenu->addAction(commands.Action(id));
                }
            }
        } else if (commands.IsOffered(item.command)) {
            menu->addAction(commands.Action(item.command));
        }
    }
    return menu;
}

} // namespace listora
