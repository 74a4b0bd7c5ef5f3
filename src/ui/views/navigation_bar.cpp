/*
 * Builds a tool box with one page of command buttons for each entry of a fixed group table. A
 * button is bound to the QAction that the command set returns for its id, so caption, icon,
 * enabled state and triggering come from that action, while visibility is carried over separately
 * by a connected lambda. Groups marked as team only are dropped while the box is built, so a
 * change of edition needs a new box.
 */
#include "ui/views/navigation_bar.h"

#include "ui/actions/command_set.h"

#include <QAction>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace listora {

namespace {

struct NavigationGroup {
    const char* caption;
    std::vector<CommandId> commands;
    // The default lets a group leave the flag out; of the table's entries only the last one sets
    // it.
    bool teamOnly = false;
};

const std::vector<NavigationGroup>& Groups() {
    static const std::vector<NavigationGroup> groups = {
        {"General",
         {CommandId::NewDatabase, CommandId::OpenDatabase, CommandId::SaveDatabase, CommandId::Print,
          CommandId::PrintPreview}},
        {"Task Operations",
         {CommandId::NewTask, CommandId::EditTask, CommandId::DeleteTask, CommandId::TaskMoveUp,
          CommandId::TaskMoveDown, CommandId::PriorityUp, CommandId::DecreasePriority, CommandId::SendTaskToResource}},
        {"Category Operations",
         {CommandId::AddCategory, CommandId::AddSubCategory, CommandId::EditCategory, CommandId::DeleteCategory,
          CommandId::CategoryMoveUp, CommandId::CategoryMoveDown, CommandId::SortCategories, CommandId::CategoryOutdent,
          CommandId::CategoryIndent, CommandId::SetFilterByCategory}},
        {"Resource Operations",
         {CommandId::NewResource, CommandId::EditResource, CommandId::DeleteResource, CommandId::SendToDoList,
          CommandId::PutToDoListToFTP},
         true},
    };
    return groups;
}

} // namespace

QWidget* CreateNavigationBar(const CommandSet& commands, bool teamEdition, QWidget* parent) {
    auto* box = new QToolBox(parent);
    box->setObjectName(QStringLiteral("NavigationBar"));
    box->setAccessibleName(QStringLiteral("Navigation Bar"));
    for (const NavigationGroup& group : Groups()) {
        if (group.teamOnly && !teamEdition) {
            continue;
        }
        auto* page = new QWidget(box);
        auto* layout = new QVBoxLayout(page);
        layout->setSpacing(2);
        for (const CommandId id : group.commands) {
            // Must be a real action for each listed id, because its visibility is read right
            // below.
            QAction* action = commands.Action(id);
            auto* button = new QToolButton(page);
            button->setDefaultAction(action);
            // A tool button takes its command's caption and enabled state, not its visibility: a command
            // the edition does not offer (or hides for now) must not stand there disabled.
            const auto follow = [button, action] { button->setHidden(!action->isVisible()); };
            // Run once by hand, since visibleChanged reports later changes only and an already
            // hidden action would leave its button showing.
            follow();
            // With the button as context object the connection ends when the button is destroyed,
            // so the lambda cannot run on a dead one.
            QObject::connect(action, &QAction::visibleChanged, button, follow);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setAutoRaise(true);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            layout->addWidget(button);
        }
        // Takes up the spare height, which keeps the buttons together at the top of the page.
        layout->addStretch(1);
        box->addItem(page, QString::fromUtf8(group.caption));
    }
    return box;
}

} // namespace listora
