/*
 * Describes the main menus and toolbars as flat lists of entries and builds the Qt objects from
 * them. BuildMenuBar creates each top menu, lets FillMenu turn the list into nested submenus, and
 * finally hides menus with nothing to show. Commands come from the CommandSet, while the window
 * supplies the contents of named places through BarPlaces. Submenus whose entries appear only on
 * opening carry a child object as a mark; the hiding code reads it to leave them visible, and the
 * aboutToShow handler reads it to enable or disable them.
 */
#include "ui/views/menu_layout.h"

#include "ui/actions/command_set.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <array>
#include <utility>

namespace listora {

namespace {

// List order is display order, and each Submenu needs its kEndSubmenu, since FillMenu nests by
// these two alone. RestoreBackup is listed twice with opposite edition rules, so akSingleUser has
// it under Tools and other editions under File. Where it drops out of File, two separators meet,
// which QMenu shows as one by default.
const std::array<BarLayout, 8> kMenus = {{
    {"MenuFile",
     "&File",
     {CommandId::NewDatabase,
      CommandId::OpenDatabase,
      Place("RecentFiles"),
      CommandId::SaveDatabase,
      CommandId::SaveAs,
      CommandId::DatabaseSaveCopyAs,
      kSeparator,
      Submenu("&Import"),
      CommandId::ImportCSV,
      CommandId::ImportICalendar,
      kEndSubmenu,
      Submenu("&Export"),
      CommandId::ExportCSV,
      CommandId::ExportICalendar,
      CommandId::ExportViewToExcel,
      CommandId::ExportViewToHTML,
      CommandId::ExportViewToText,
      CommandId::ExportViewToXML,
      CommandId::ExportDataXML,
      kEndSubmenu,
      kSeparator,
      CommandId::PrintPreview,
      CommandId::Print,
      kSeparator,
      NotIn(akSingleUser, CommandId::RestoreBackup),
      kSeparator,
      CommandId::Exit}},
    {"MenuEdit",
     "&Edit",
     {CommandId::Undo, CommandId::Redo, kSeparator, CommandId::TaskViewCopyTasks, CommandId::TaskViewPasteTasks,
      CommandId::PasteFromClipboard, kSeparator, CommandId::FindTasks}},
    {"MenuView",
     "&View",
     {Place("StyleSheets"),
      CommandId::ShowNotes,
      CommandId::AlwaysExpand,
      CommandId::ExpandAll,
      CommandId::CollapseAll,
      kSeparator,
      CommandId::ActivateTaskView,
      CommandId::ActivateResourceView,
      kSeparator,
      CommandId::MinimizeToTray,
      kSeparator,
      CommandId::Columns,
      CommandId::TaskListColumns,
      CommandId::ResourceColumns,
      Submenu("Column &Layouts"),
      Place("LayoutList"),
      CommandId::SaveColumnLayoutAs,
      CommandId::DeleteCurrentLayout,
      kEndSubmenu,
      Place("Toolbars"),
      Place("Panels"),
      kSeparator,
      Submenu("Look And &Feel"),
      CommandId::LookAndFeelStandard,
      CommandId::LookAndFeelFlat,
      CommandId::LookAndFeelUltraFlat,
      kEndSubmenu}},
    {"MenuTasks",
     "&Tasks",
     {CommandId::NewTask,
      CommandId::EditTask,
      CommandId::DeleteTask,
      CommandId::TaskViewDuplicateTask,
      kSeparator,
      CommandId::TaskMoveUp,
      CommandId::TaskMoveDown,
      CommandId::PriorityUp,
      CommandId::DecreasePriority,
      kSeparator,
      Submenu("Task &Filter"),
      CommandId::FilterClear,
      Place("FilterPresets"),
      CommandId::FilterPresetNew,
      CommandId::FilterPresetDelete,
      kEndSubmenu,
      kSeparator,
      CommandId::SetDueDateForTasks,
      Place("ChangeCategory"),
      Place("ChangeStatus"),
      kSeparator,
      CommandId::SendTaskToResource}},
    {"MenuCategories",
     "&Categories",
     {CommandId::AddCategory,
      CommandId::AddSubCategory,
      CommandId::EditCategory,
      CommandId::DeleteCategory,
      kSeparator,
      CommandId::CategoryOutdent,
      CommandId::CategoryIndent,
      kSeparator,
      CommandId::CategoryMoveUp,
      CommandId::CategoryMoveDown,
      CommandId::SortCategories,
      kSeparator,
      CommandId::SetFilterByCategory,
      CommandId::CategoryTreeSetFilterByParentOnly,
      CommandId::CategoryFilterClear,
      kSeparator,
      Submenu("E&xport Category"),
      CommandId::ExportCategoryToExcel,
      CommandId::ExportCategoryToHTML,
      CommandId::ExportCategoryToTxt,
      kEndSubmenu,
      CommandId::CategoryPreview,
      CommandId::CategoryPrint}},
    {"MenuResources",
     "&Resources",
     {CommandId::NewResource, CommandId::EditResource, CommandId::DeleteResource, kSeparator, CommandId::SendToDoList,
      CommandId::PutToDoListToFTP}},
    {"MenuTools",
     "T&ools",
     {CommandId::ToolsImportICalendar, CommandId::ToolsExportICalendar, OnlyIn(akSingleUser, CommandId::RestoreBackup),
      kSeparator, CommandId::Options, CommandId::SynchronizeNow}},
    {"MenuHelp", "&Help", {CommandId::Help, CommandId::ShowTips, CommandId::About, kSeparator, CommandId::WebPage}},
}};

// These lists hold only plain commands, separators and places, the kinds BuildToolBars acts on; it
// does not look at the edition fields.
const std::array<BarLayout, 5> kToolBars = {{
    {"ToolBarMain",
     "Main",
     {CommandId::NewDatabase, CommandId::OpenDatabase, CommandId::SaveDatabase, kSeparator, CommandId::Undo,
      CommandId::Redo, kSeparator, CommandId::Print, CommandId::PrintPreview}},
    {"ToolBarTasks",
     "Tasks",
     {CommandId::NewTask, CommandId::EditTask, CommandId::DeleteTask, kSeparator, CommandId::FindTasks, kSeparator,
      CommandId::TaskMoveDown, CommandId::TaskMoveUp, kSeparator, CommandId::DecreasePriority, CommandId::PriorityUp,
      CommandId::SendTaskToResource, kSeparator, CommandId::ShowNotes}},
    {"ToolBarResource",
     "Resource",
     {CommandId::NewResource, CommandId::EditResource, CommandId::DeleteResource, CommandId::SendToDoList,
      CommandId::PutToDoListToFTP}},
    {"ToolBarViews", "Views", {CommandId::ActivateTaskView, CommandId::ActivateResourceView}},
    {"ToolBarColumnLayouts",
     "Column Layouts",
     {Place("LayoutBox"), CommandId::SaveColumnLayoutAs, CommandId::DeleteCurrentLayout}},
}};

// The mark of a submenu filled on opening, with its enabled rule; it lives as the menu's child.
class FilledOnOpening final : public QObject {
public:
    FilledOnOpening(std::function<bool()> canAct, QMenu& menu) : QObject(&menu), m_canAct(std::move(canAct)) {}
    // An empty function means the submenu can always act; calling it unchecked would throw
    // std::bad_function_call.
    bool CanAct() const { return !m_canAct || m_canAct(); }

private:
    std::function<bool()> m_canAct;
};

// Looks at direct children only, so a mark on a nested submenu is not taken for this menu's own.
// The class has no Q_OBJECT macro, hence dynamic_cast instead of qobject_cast. If a menu was
// marked twice, the first mark found counts.
const FilledOnOpening* FilledOnOpeningMark(const QMenu& menu) {
    for (const QObject* child : menu.children()) {
        if (const auto* mark = dynamic_cast<const FilledOnOpening*>(child)) {
            return mark;
        }
    }
    return nullptr;
}

// A menu shows when one of its entries (or of its submenus) can show, or when it is filled on opening.
bool HasVisibleEntry(QMenu* menu) {
    // This has to come before the entries are examined: until it is first opened such a menu may
    // be empty and would be hidden for good.
    if (FilledOnOpeningMark(*menu) != nullptr) {
        return true;
    }
    bool any = false;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        if (QMenu* sub = action->menu()) {
            // The recursive call stands on its own line because it also sets visibility further
            // down. Written after any || it would be skipped once an entry was found, leaving
            // later submenus untouched. Setting the result both ways lets a submenu reappear when
            // its commands do.
            const bool visible = HasVisibleEntry(sub);
            action->setVisible(visible);
            any = any || visible;
        } else {
            any = any || action->isVisible();
        }
    }
    return any;
}

} // namespace

void FillMenu(QMenu& top, std::span<const MenuItem> items, const CommandSet& commands, const BarPlaces& places) {
    UpdateSubmenusOnOpening(top);
    // The top of the stack is the menu being filled. In the File list, Submenu("&Import") pushes a
    // menu that receives the two import commands, and kEndSubmenu returns to File. A surplus
    // kEndSubmenu would pop the top menu itself, and the next entry would read an empty stack.
    std::vector<QMenu*> stack{&top};
    for (const MenuItem& item : items) {
        QMenu* menu = stack.back();
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuItem::Kind::Submenu: {
            QMenu* sub = menu->addMenu(QString::fromUtf8(item.text));
            // The object name is the caption without its ampersand and blanks: "Column &Layouts"
            // becomes "MenuColumnLayouts". Changing a caption therefore changes the name as well.
            sub->setObjectName(QLatin1StringView("Menu") +
                               QString::fromUtf8(item.text).remove(QLatin1Char('&')).remove(QLatin1Char(' ')));
            UpdateSubmenusOnOpening(*sub);
            stack.push_back(sub);
            break;
        }
        case MenuItem::Kind::EndSubmenu:
            stack.pop_back();
            break;
        case MenuItem::Kind::Place:
            // A place the window did not supply, or supplied as null, is left out without an
            // error, so a misspelt name shows only as an absent submenu.
            if (const auto found = places.menus.find(item.text);
                found != places.menus.end() && found->second != nullptr) {
                // Adding an existing QMenu does not transfer ownership; it stays with whoever made
                // it.
                menu->addMenu(found->second);
            }
            break;
        case MenuItem::Kind::Command:
            // A plain command has both flags off and passes both tests. For NotIn(akSingleUser,
            // ...) the second test fails when ApplicationKind() is akSingleUser, and for OnlyIn
            // the first fails in the other editions.
            if ((!item.inOneEditionOnly || item.edition == commands.ApplicationKind()) &&
                (!item.inAllButOneEdition || item.edition != commands.ApplicationKind())) {
                menu->addAction(commands.Action(item.command));
            }
            break;
        }
    }
}

void HideEmptySubmenus(QMenu& menu) {
    // The result is dropped on purpose: whether the menu itself shows is up to its holder, and
    // only the submenus inside are changed.
    HasVisibleEntry(&menu);
}

void SetFilledOnOpening(QMenu& submenu, std::function<bool()> canAct) {
    // The menu owns the mark through QObject parentage and deletes it, so the pointer need not be
    // kept.
    new FilledOnOpening(std::move(canAct), submenu);
}

void UpdateSubmenusOnOpening(QMenu& holder) {
    // The holder is also the connection's context, so the captured reference cannot outlive it.
    // Actions are walked at each opening, which covers submenus added or marked after this call.
    QObject::connect(&holder, &QMenu::aboutToShow, &holder, [&holder] {
        for (QAction* action : holder.actions()) {
            if (const QMenu* sub = action->menu(); sub != nullptr) {
                if (const FilledOnOpening* mark = FilledOnOpeningMark(*sub)) {
                    action->setEnabled(mark->CanAct());
                }
            }
        }
    });
}

std::span<const BarLayout> MainMenuLayout() {
    return kMenus;
}

std::span<const BarLayout> ToolBarLayout() {
    return kToolBars;
}

void BuildMenuBar(QMenuBar& menuBar, const CommandSet& commands, const BarPlaces& places) {
    for (const BarLayout& layout : kMenus) {
        QMenu* menu = menuBar.addMenu(QString::fromUtf8(layout.caption));
        menu->setObjectName(QLatin1StringView(layout.objectName));
        FillMenu(*menu, layout.items, commands, places);
    }
    // Visibility can be judged only once the menus are filled. If commands are shown or hidden
    // later, HideEmptyMenus has to run again.
    HideEmptyMenus(menuBar);
}

void HideEmptyMenus(QMenuBar& menuBar) {
    for (QAction* action : menuBar.actions()) {
        if (QMenu* menu = action->menu()) {
            action->setVisible(HasVisibleEntry(menu));
        }
    }
}

std::vector<QToolBar*> BuildToolBars(QMainWindow& window, const CommandSet& commands, const BarPlaces& places) {
    std::vector<QToolBar*> bars;
    for (const BarLayout& layout : kToolBars) {
        auto* bar = new QToolBar(QString::fromUtf8(layout.caption), &window);
        bar->setObjectName(QLatin1StringView(layout.objectName));
        bar->setAccessibleName(bar->windowTitle() + QStringLiteral(" toolbar"));
        for (const MenuItem& item : layout.items) {
            if (item.kind == MenuItem::Kind::Separator) {
                bar->addSeparator();
            } else if (item.kind == MenuItem::Kind::Place) {
                // As in menus, a place without a supplier is skipped. Otherwise the supplier is
                // called here to make the widget, with the bar as the parent it is given.
                const auto found = places.widgets.find(item.text);
                if (found != places.widgets.end()) {
                    bar->addWidget(found->second(bar));
                }
            } else if (item.kind == MenuItem::Kind::Command) {
                bar->addAction(commands.Action(item.command));
            }
        }
        // Bars are added in the order of the list. The window is their parent and deletes them, so
        // the returned pointers are for use only, not for ownership.
        window.addToolBar(Qt::TopToolBarArea, bar);
        bars.push_back(bar);
    }
    return bars;
}

} // namespace listora
