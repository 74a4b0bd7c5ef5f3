#include "ui/views/task_grid/task_grid_popup_menu.h"

#include "ui/actions/command_set.h"
#include "ui/qt_date_time.h"

#include <QCalendarWidget>
#include <QDate>
#include <QMenu>
#include <QSignalBlocker>
#include <QWidgetAction>

#include <string_view>

namespace listora {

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
        const QSignalBlocker quiet(calendar);
        calendar->setSelectedDate(ToQDate(today()));
    });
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
    QObject::connect(calendar, &QCalendarWidget::activated, menu, choose);
    return menu;
}

QMenu* CreateTaskGridPopupMenu(const CommandSet& commands, QMenu* changeStatus, QMenu* changeCategory, QMenu* dueDate,
                               QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("TaskGridPopupMenu"));
    menu->setAccessibleName(QStringLiteral("Task menu"));
    const std::string_view items[] = {
        "ActionNewTask", "ActionEditTask", "ActionDeleteTask", "ActionTaskView_DuplicateTask", "|",
        "ActionTaskView_CopyTasks", "ActionTaskView_PasteTasks", "|", "ActionTaskMoveUp", "ActionTaskMoveDown", "|",
        "ActionPriorityUp", "ActionDecreasePriority", "|", "ActionSendTaskToResource", "|", "ActionPasteFromClipboard",
        "|", "@ChangeStatus", "@ChangeCategory", "@DueDate", "|", "ActionAlwaysExpand", "ActionExpandAll",
        "ActionCollapseAll"};
    for (const std::string_view item : items) {
        if (item == "|") {
            menu->addSeparator();
        } else if (item == "@ChangeStatus") {
            if (changeStatus != nullptr) {
                menu->addMenu(changeStatus);
            }
        } else if (item == "@ChangeCategory") {
            if (changeCategory != nullptr) {
                menu->addMenu(changeCategory);
            }
        } else if (item == "@DueDate") {
            if (dueDate != nullptr) {
                menu->addMenu(dueDate);
            }
        } else if (commands.IsOffered(item)) {
            menu->addAction(commands.Action(item));
        }
    }
    return menu;
}

} // namespace listora
