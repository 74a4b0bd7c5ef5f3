/*
 * Builds the list as the panel's child and swaps it in for the widget the panel held.
 */
#include "ui/views/search_result_list.h"

#include <QDockWidget>
#include <QListView>

namespace listora {

QListView* CreateSearchResultList(QDockWidget& panel) {
    auto* list = new QListView(&panel);
    list->setObjectName(QStringLiteral("SearchResultList"));
    list->setAccessibleName(QStringLiteral("Found tasks"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    QWidget* placeholder = panel.widget();
    panel.setWidget(list);
    // setWidget does not delete the widget it replaces; deleting null does nothing.
    delete placeholder;
    return list;
}

} // namespace listora
