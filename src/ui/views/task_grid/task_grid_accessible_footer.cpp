/*
 * Exposes the footer's summaries as child texts, each tied to a column position in the model. The
 * footer object lists the positions whose summary is not empty, and makes a text object when a
 * child is asked for. Each text finds the grid through the footer's parent widget and looks its
 * column up again at each question, so it turns invalid once the column is no longer shown.
 */
#include "ui/views/task_grid/task_grid_accessible_footer.h"

#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_accessible_part.h"
#include "ui/views/task_grid/task_grid_footer.h"

#include <algorithm>

namespace listora {

// --- AccessibleFooterText

bool AccessibleFooterText::isValid() const {
    // The view is tested first because Place() uses it unchecked. A column not shown comes back
    // with the blank design, whose empty caption marks it as invalid.
    return View() != nullptr && !Place().design->caption.empty();
}

QWindow* AccessibleFooterText::window() const {
    return AccessibleWindowOf(m_footer);
}

QAccessibleInterface* AccessibleFooterText::parent() const {
    return QAccessible::queryAccessibleInterface(m_footer.data());
}

QString AccessibleFooterText::text(QAccessible::Text t) const {
    return t == QAccessible::Name && isValid() ? View()->Model().FooterText(m_position) : QString();
}

QRect AccessibleFooterText::rect() const {
    if (!isValid()) {
        return {};
    }
    const TaskGridColumnPlace place = Place();
    // The column's x is used as the footer's own x, and the text takes the footer's full height.
    return QRect(m_footer->mapToGlobal(QPoint(place.x, 0)), QSize(place.width, m_footer->height()));
}

QAccessible::State AccessibleFooterText::state() const {
    QAccessible::State s;
    s.readOnly = true;
    s.invalid = !isValid();
    return s;
}

TaskGridView* AccessibleFooterText::View() const {
    // The guarded pointer becomes null when the footer is destroyed, so a text object that
    // outlives it answers as invalid.
    return m_footer != nullptr ? qobject_cast<TaskGridView*>(m_footer->parentWidget()) : nullptr;
}

TaskGridColumnPlace AccessibleFooterText::Place() const {
    // Static, because the returned place keeps a pointer to it after this method ends.
    static const TaskColumnDesign kNone{};
    for (const TaskGridColumnPlace& place : View()->ColumnPlaces()) {
        if (place.position == m_position) {
            return place;
        }
    }
    TaskGridColumnPlace none;
    none.design = &kNone;
    return none;
}

// --- AccessibleFooter

AccessibleFooter::AccessibleFooter(TaskGridFooter* footer) : QAccessibleWidget(footer, QAccessible::Grouping) {}

QAccessibleInterface* AccessibleFooter::child(int index) const {
    const std::vector<int> shown = Shown();
    if (index < 0 || index >= static_cast<int>(shown.size())) {
        return nullptr;
    }
    const int position = shown[static_cast<std::size_t>(index)];
    auto* footer = static_cast<TaskGridFooter*>(widget());
    // Kept by column position, not by child index. With summaries at positions 1 and 4, index 1
    // gives the object for position 4, and it stays the same object when the summary at 1
    // disappears.
    return m_texts.Get({position, 0}, [footer, position] { return new AccessibleFooterText(footer, position); });
}

int AccessibleFooter::indexOfChild(const QAccessibleInterface* part) const {
    const auto* text = dynamic_cast<const AccessibleFooterText*>(part);
    if (text == nullptr) {
        return -1;
    }
    const std::vector<int> shown = Shown();
    // Turns the position back into an index in the current list; a text whose summary has since
    // gone gives -1.
    const auto found = std::find(shown.begin(), shown.end(), text->Position());
    return found != shown.end() ? static_cast<int>(found - shown.begin()) : -1;
}

QAccessibleInterface* AccessibleFooter::childAt(int x, int y) const {
    return AccessibleChildAt(*this, x, y);
}

std::vector<int> AccessibleFooter::Shown() const {
    std::vector<int> shown;
    const auto* view = qobject_cast<TaskGridView*>(widget()->parentWidget());
    if (view != nullptr) {
        for (const TaskGridColumnPlace& place : view->ColumnPlaces()) {
            if (!view->Model().FooterText(place.position).isEmpty()) {
                shown.push_back(place.position);
            }
        }
    }
    return shown;
}

} // namespace listora
