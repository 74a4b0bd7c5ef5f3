/*
 * Builds two menus for the task list and leaves showing them to the caller. The due date menu
 * wraps a calendar, sets it to today on each opening and passes a chosen day to a callback. The
 * context menu is laid out from a fixed table that FillMenu matches with the commands and places,
 * after which empty submenus are hidden. Both menus belong to the parent they are given.
 */
#include "ui/views/task_grid/task_grid_popup_menu.h"

#include "ui/actions/command_set.h"
#include "ui/models/qt_date_time.h"
#include "ui/views/menu_layout.h"

#include <QCalendarWidget>
#include <QDate>
#include <QMenu>
#include <QSignalBlocker>
#include <QWidgetAction>

namespace listora {

// The menu owns the calendar and the action holding it, so deleting the menu ends the connections
// too. Both functions are copied into those connections, so whatever they refer to has to last as
// long as the menu.
QMenu* CreateDueDateMenu(std::function<DateTime()> today, std::function<void(DateTime day)> picked, QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("Set Due Date for selected tasks"), parent);
    menu->setObjectName(QStringLiteral("MenuDueDate"));
    auto* calendar = new QCalendarWidget(menu);
    calendar->setObjectName(QStringLiteral("DueDateCalendar"));
    calendar->setAccessibleName(QStringLiteral("Due date"));
    calendar->setGridVisible(true);
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(calendar);
    menu->addAction(holder);
    QObject::connect(menu, &QMenu::aboutToShow, calendar, [calendar, today] {
        // Setting the date can emit selectionChanged and currentPageChanged; the blocker holds
        // both back for a date the user did not pick.
        const QSignalBlocker quiet(calendar);
        calendar->setSelectedDate(ToQDate(today()));
    });
    // The menu closes before picked runs, so a dialog opened there does not compete with an open
    // popup. An invalid date, or one that FromQDate turns into zero or less, only closes the menu.
    const auto choose = [menu, picked](const QDate& date) {
        menu->close();
        if (date.isValid()) {
            const DateTime day = FromQDate(date);
            if (day > 0) {
                picked(day);
            }
        }
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, menu, choose);
    // The Enter key emits activated, not clicked, so the keyboard needs this second connection.
    QObject::connect(calendar, &QCalendarWidget::activated, menu, choose);
    return menu;
}

QMenu* CreateTaskGridPopupMenu(const CommandSet& commands, const BarPlaces& places, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("TaskGridPopupMenu"));
    menu->setAccessibleName(QStringLiteral("Task menu"));
    // The entries between Submenu and kEndSubmenu go into the Export submenu, so the two have to
    // stay paired.
    static constexpr MenuItem kItems[] = {CommandId::NewTask,
                                          CommandId::EditTask,
                                          CommandId::DeleteTask,
                                          CommandId::TaskViewDuplicateTask,
                                          kSeparator,
                                          CommandId::TaskViewCopyTasks,
                                          CommandId::TaskViewPasteTasks,
                                          kSeparator,
                                          CommandId::TaskMoveUp,
                                          CommandId::TaskMoveDown,
                                          kSeparator,
                                          CommandId::PriorityUp,
                                          CommandId::DecreasePriority,
                                          kSeparator,
                                          Place("FilterPresets"),
                                          kSeparator,
                                          CommandId::SendTaskToResource,
                                          kSeparator,
                                          CommandId::PasteFromClipboard,
                                          kSeparator,
                                          Place("ChangeStatus"),
                                          Place("ChangeCategory"),
                                          CommandId::SetDueDateForTasks,
                                          kSeparator,
                                          Submenu("&Export"),
                                          CommandId::ExportViewToExcel,
                                          CommandId::ExportViewToHTML,
                                          CommandId::ExportViewToText,
                                          CommandId::ExportViewToXML,
                                          kEndSubmenu,
                                          kSeparator,
                                          CommandId::AlwaysExpand,
                                          CommandId::ExpandAll,
                                          CommandId::CollapseAll};
    // Has to come before HideEmptySubmenus, which can judge a submenu only once its items are in.
    FillMenu(*menu, kItems, commands, places);
    // The exports belong to the editions with database files.
    HideEmptySubmenus(*menu);
    return menu;
}

} // namespace listora
