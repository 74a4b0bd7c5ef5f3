#pragma once

#include <QObject>
#include <QPointer>

class QMenu;

namespace listora {

class TaskGridViewModel;

// The column chooser of a grid view, bound to a submenu: rebuilt each time it opens with one tick item per
// column in column order, ticked when the column shows; the Resources and Department columns are left
// out outside the team edition. Clicking an item shows or hides its column.
class TGridColumnMenuCtrl final : public QObject {
    Q_OBJECT

public:
    TGridColumnMenuCtrl(TaskGridViewModel& model, bool teamEdition, QObject* parent = nullptr);
    void SetMenu(QMenu* menu);
    QMenu* Menu() const { return m_menu; }
    // Fills the menu as it is when it opens.
    void Rebuild();

private:
    TaskGridViewModel& m_model;
    bool m_team;
    QPointer<QMenu> m_menu;
};

} // namespace listora
