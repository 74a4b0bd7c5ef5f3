#include "ui/views/menu_layout.h"

#include "ui/actions/command_set.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace listora {

namespace {

const std::array<BarLayout, 8> kMenus = {{
    {"MenuFile",
     "&File",
     {"ActionNewDatabase",
      "ActionOpenDatabase",
      "@RecentFiles",
      "ActionSaveDatabase",
      "ActionSaveAs",
      "ActionDatabaseSaveCopyAs",
      "|",
      ">&Import",
      "ActionImportCSV",
      "<",
      ">&Export",
      "ActionExportCSV",
      "ActionExportViewToExcel",
      "ActionExportViewToHTML",
      "ActionExportViewToText",
      "ActionExportViewToXML",
      "ActionExportData_XML",
      "<",
      "|",
      "ActionPrintPreview",
      "ActionPrint",
      "|",
      "!0:ActionRestoreBackup",
      "|",
      "ActionExit"}},
    {"MenuEdit",
     "&Edit",
     {"ActionUndo", "ActionRedo", "|", "ActionTaskView_CopyTasks", "ActionTaskView_PasteTasks",
      "ActionPasteFromClipboard", "|", "ActionFindTasks"}},
    {"MenuView",
     "&View",
     {"@StyleSheets",
      "ActionShowNotes",
      "ActionAlwaysExpand",
      "ActionExpandAll",
      "ActionCollapseAll",
      "|",
      "ActionActivateTaskView",
      "ActionActivateResourceView",
      "|",
      "ActionMinimizeToTray",
      "|",
      "ActionColumns",
      "ActionTaskListColumns",
      "ActionResourceColumns",
      ">Column &Layouts",
      "@LayoutList",
      "ActionSaveColumnLayoutAs",
      "ActionDeleteCurrentLayout",
      "<",
      "@Toolbars",
      "@Panels",
      "|",
      ">Look And &Feel",
      "ActionLookAndFeel_Standard",
      "ActionLookAndFeel_Flat",
      "ActionLookAndFeel_UltraFlat",
      "<"}},
    {"MenuTasks",
     "&Tasks",
     {"ActionNewTask",
      "ActionEditTask",
      "ActionDeleteTask",
      "ActionTaskView_DuplicateTask",
      "|",
      "ActionTaskMoveUp",
      "ActionTaskMoveDown",
      "ActionPriorityUp",
      "ActionDecreasePriority",
      "|",
      ">Task &Filter",
      "ActionFilterClear",
      "@FilterPresets",
      "ActionFilterPresetNew",
      "ActionFilterPresetDelete",
      "<",
      "|",
      "ActionSetDueDateForTasks",
      "@ChangeCategory",
      "@ChangeStatus",
      "|",
      "ActionSendTaskToResource"}},
    {"MenuCategories",
     "&Categories",
     {"ActionAddCategory",
      "ActionAddSubCategory",
      "ActionEditCategory",
      "ActionDeleteCategory",
      "|",
      "ActionCategoryOutdent",
      "ActionCategoryIndent",
      "|",
      "ActionCategoryMoveUp",
      "ActionCategoryMoveDown",
      "ActionSortCategories",
      "|",
      "ActionSetFilterByCategory",
      "ActionCategoryTree_SetFilterByParentOnly",
      "ActionCategoryFilterClear",
      "|",
      ">E&xport Category",
      "ActionExportCategoryToExcel",
      "ActionExportCategoryToHTML",
      "ActionExportCategoryToTxt",
      "<",
      "ActionCategoryPreview",
      "ActionCategoryPrint"}},
    {"MenuResources",
     "&Resources",
     {"ActionNewResource", "ActionEditResource", "ActionDeleteResource", "|", "ActionSendToDoList",
      "ActionPutToDoListToFTP"}},
    {"MenuTools", "T&ools", {"ActionOptions", "=0:ActionRestoreBackup"}},
    {"MenuHelp", "&Help", {"ActionHelp", "ActionShowTips", "ActionAbout", "|", "ActionWebPage"}},
}};

const std::array<BarLayout, 5> kToolBars = {{
    {"ToolBarMain",
     "Main",
     {"ActionNewDatabase", "ActionOpenDatabase", "ActionSaveDatabase", "|", "ActionUndo", "ActionRedo", "|",
      "ActionPrint", "ActionPrintPreview"}},
    {"ToolBarTasks",
     "Tasks",
     {"ActionNewTask", "ActionEditTask", "ActionDeleteTask", "|", "ActionFindTasks", "|", "ActionTaskMoveDown",
      "ActionTaskMoveUp", "|", "ActionDecreasePriority", "ActionPriorityUp", "ActionSendTaskToResource", "|",
      "ActionShowNotes"}},
    {"ToolBarResource",
     "Resource",
     {"ActionNewResource", "ActionEditResource", "ActionDeleteResource", "ActionSendToDoList",
      "ActionPutToDoListToFTP"}},
    {"ToolBarViews", "Views", {"ActionActivateTaskView", "ActionActivateResourceView"}},
    {"ToolBarColumnLayouts", "Column Layouts", {"@LayoutBox", "ActionSaveColumnLayoutAs", "ActionDeleteCurrentLayout"}},
}};

// The mark of a submenu filled on opening, with its enabled rule; it lives as the menu's child.
class FilledOnOpening final : public QObject {
public:
    FilledOnOpening(std::function<bool()> canAct, QMenu& menu) : QObject(&menu), m_canAct(std::move(canAct)) {}
    bool CanAct() const { return !m_canAct || m_canAct(); }

private:
    std::function<bool()> m_canAct;
};

const FilledOnOpening* FilledOnOpeningMark(const QMenu& menu) {
    for (const QObject* child : menu.children()) {
        if (const auto* mark = dynamic_cast<const FilledOnOpening*>(child)) {
            return mark;
        }
    }
    return nullptr;
}

bool StartsWith(const char* text, char c) {
    return text[0] == c;
}

// A menu shows when one of its entries (or of its submenus) can show, or when it is filled on opening.
bool HasVisibleEntry(QMenu* menu) {
    if (FilledOnOpeningMark(*menu) != nullptr) {
        return true;
    }
    bool any = false;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        if (QMenu* sub = action->menu()) {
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

void FillMenu(QMenu& top, std::span<const char* const> items, const CommandSet& commands, const BarPlaces& places) {
    UpdateSubmenusOnOpening(top);
    std::vector<QMenu*> stack{&top};
    for (const char* item : items) {
        QMenu* menu = stack.back();
        if (std::string_view(item) == "|") {
            menu->addSeparator();
        } else if (StartsWith(item, '>')) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(item + 1));
            sub->setObjectName(QLatin1StringView("Menu") +
                               QString::fromUtf8(item + 1).remove(QLatin1Char('&')).remove(QLatin1Char(' ')));
            UpdateSubmenusOnOpening(*sub);
            stack.push_back(sub);
        } else if (StartsWith(item, '<')) {
            stack.pop_back();
        } else if (StartsWith(item, '@')) {
            const auto found = places.menus.find(item + 1);
            if (found != places.menus.end() && found->second != nullptr) {
                menu->addMenu(found->second);
            }
        } else if (StartsWith(item, '=')) {
            // "=K:Name": the command has this place in edition K only (it has another in the other editions).
            const std::string_view rest(item + 1);
            const std::size_t colon = rest.find(':');
            if (colon != std::string_view::npos &&
                rest.substr(0, colon) == std::to_string(commands.ApplicationKind())) {
                if (QAction* action = commands.Action(rest.substr(colon + 1))) {
                    menu->addAction(action);
                }
            }
        } else if (StartsWith(item, '!')) {
            // "!K:Name": the command has this place in every edition but K.
            const std::string_view rest(item + 1);
            const std::size_t colon = rest.find(':');
            if (colon != std::string_view::npos &&
                rest.substr(0, colon) != std::to_string(commands.ApplicationKind())) {
                if (QAction* action = commands.Action(rest.substr(colon + 1))) {
                    menu->addAction(action);
                }
            }
        } else if (QAction* action = commands.Action(item)) {
            menu->addAction(action);
        }
    }
}

void HideEmptySubmenus(QMenu& menu) {
    HasVisibleEntry(&menu);
}

void SetFilledOnOpening(QMenu& submenu, std::function<bool()> canAct) {
    new FilledOnOpening(std::move(canAct), submenu);
}

void UpdateSubmenusOnOpening(QMenu& holder) {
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
        for (const char* item : layout.items) {
            if (std::string_view(item) == "|") {
                bar->addSeparator();
            } else if (StartsWith(item, '@')) {
                const auto found = places.widgets.find(item + 1);
                if (found != places.widgets.end()) {
                    bar->addWidget(found->second(bar));
                }
            } else if (QAction* action = commands.Action(item)) {
                bar->addAction(action);
            }
        }
        window.addToolBar(Qt::TopToolBarArea, bar);
        bars.push_back(bar);
    }
    return bars;
}

} // namespace listora
