/*
 * Builds the submenus that change the selected tasks' status or category and that reopen a recent
 * file. Each function returns a menu without items and connects it to aboutToShow, where the items
 * are made anew from the current state. A chosen item asks for the selected ids at that moment and
 * hands them to the task manager, or passes the full path to the open callback. The kernel is held
 * by reference and must outlive the menus.
 */
#include "ui/views/task_submenus.h"

#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_task_manager.h"
#include "core/task_types.h"
#include "ui/platform/display_text.h"
#include "ui/views/menu_layout.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace listora {

namespace {

constexpr qsizetype kRecentCaptionWhole = 45;
constexpr qsizetype kRecentCaptionTail = 46;

// Walks the tree depth first, so a category's children follow directly below it. The parent passed
// in gets no item itself, which is why the root does not appear.
void AddCategoryItems(QMenu& menu, ITMKernel& kernel, ITMCategory& parent, bool firstLevelOnly,
                      const std::shared_ptr<TaskSelection>& selection, bool enabled) {
    for (std::int32_t i = 0; i < parent.GetChildCount(); ++i) {
        ITMCategory* category = parent.GetChild(i);
        // Three spaces for each level below the first: level 1 gets none, level 3 gets six.
        const QString indent(static_cast<qsizetype>(category->GetLevel() - 1) * 3, QLatin1Char(' '));
        QAction* item = menu.addAction(indent + LiteralCaption(ToDisplayText(category->GetName())));
        item->setEnabled(enabled);
        // The action keeps a copy of the id, not the category pointer, so it does not depend on
        // the category object still existing when it is chosen.
        const std::string id = category->GetId();
        QObject::connect(item, &QAction::triggered, &menu, [&kernel, selection, id] {
            kernel.GetTaskManager()->MoveTasksToCategory(selection->selectedTaskIds(), id);
        });
        if (!firstLevelOnly) {
            AddCategoryItems(menu, kernel, *category, firstLevelOnly, selection, enabled);
        }
    }
}

// Calling an empty std::function throws, so canChange is tested before its call. selectedTaskIds
// must be set too, because the items call it without a test of their own.
bool CanChange(const TaskSelection& selection) {
    return selection.canChange && selection.canChange() && selection.selectedTaskIds;
}

} // namespace

QMenu* CreateChangeStatusMenu(ITMKernel& kernel, TaskSelection selection, QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("Change &Status"), parent);
    menu->setObjectName(QStringLiteral("MenuChangeStatus"));
    // The lambdas below outlive this function, so they share ownership of one selection.
    auto shared = std::make_shared<TaskSelection>(std::move(selection));
    SetFilledOnOpening(*menu, [shared] { return CanChange(*shared); });
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &kernel, shared] {
        menu->clear();
        const bool enabled = CanChange(*shared);
        // The loop needs the statuses from tsCreated to tsOk to be consecutive numbers.
        for (int status = tsCreated; status <= tsOk; ++status) {
            const auto value = static_cast<TTaskStatus>(status);
            QAction* item = menu->addAction(ToDisplayText(StatusText(value)));
            item->setEnabled(enabled);
            QObject::connect(item, &QAction::triggered, menu, [&kernel, shared, value] {
                kernel.GetTaskManager()->SetTasksStatus(value, shared->selectedTaskIds());
            });
        }
    });
    return menu;
}

QMenu* CreateChangeCategoryMenu(ITMKernel& kernel, bool firstLevelOnly, TaskSelection selection, QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("Change &Category"), parent);
    menu->setObjectName(QStringLiteral("MenuChangeCategory"));
    auto shared = std::make_shared<TaskSelection>(std::move(selection));
    SetFilledOnOpening(*menu, [shared] { return CanChange(*shared); });
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &kernel, firstLevelOnly, shared] {
        menu->clear();
        AddCategoryItems(*menu, kernel, *kernel.GetCategoryManager()->GetRoot(), firstLevelOnly, shared,
                         CanChange(*shared));
    });
    return menu;
}

QString RecentFileCaption(const QString& path) {
    if (path.size() <= kRecentCaptionWhole) {
        return path;
    }
    // The end is kept because it holds the file name. A path of 60 characters becomes 4 + 46 = 50.
    return QStringLiteral("... ") + path.right(kRecentCaptionTail);
}

QMenu* CreateRecentFilesMenu(std::function<std::vector<std::string>()> history,
                             std::function<void(const std::string& path)> open, QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("&Recent Files"), parent);
    menu->setObjectName(QStringLiteral("MenuRecentFiles"));
    // This lambda must take its copy of history before the next one moves the function away.
    SetFilledOnOpening(*menu, [history] { return history && !history().empty(); });
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, history = std::move(history), open = std::move(open)] {
        menu->clear();
        const std::vector<std::string> paths = history ? history() : std::vector<std::string>();
        if (paths.empty()) {
            menu->addAction(QStringLiteral("(none)"))->setEnabled(false);
        }
        for (const std::string& path : paths) {
            QAction* item = menu->addAction(LiteralCaption(RecentFileCaption(QString::fromStdString(path))));
            item->setToolTip(QString::fromStdString(path));
            QObject::connect(item, &QAction::triggered, menu, [open, path] { open(path); });
        }
    });
    return menu;
}

} // namespace listora
