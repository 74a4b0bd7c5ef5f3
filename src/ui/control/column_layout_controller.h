#pragma once

#include "ui/control/base_ctrl.h"

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace listora {

class TSTColumnList;
class TSTColumnListList;

class ColumnLayoutTarget;
class Prompter;

// The saved column layouts of one grid view at a time: fills the layout chooser with the view's layouts,
// applies the one chosen to the grid, saves the grid's arrangement under a name and deletes layouts.
// A changed arrangement is stored into the current layout before the database is written (the controller
// hears the kernel's saves through its model signals), and the chooser is filled anew after a database is
// read.
//
// Neither the layout list, the view nor the chooser is owned. The list outlives the controller (or is
// detached first with Attach(nullptr)); a view that goes away is unbound first.
class TTMColumnLayoutController final : public TTMBaseCtrl {
    Q_OBJECT

public:
    // Asks the user for a layout name, offering the proposed one: the accepted name, or none when cancelled.
    using NameAsker = std::function<std::optional<std::string>(const std::string& proposed)>;

    static constexpr const char* kDefaultTaskLayoutName = "Default Task View Layout";
    static constexpr const char* kDefaultResourceLayoutName = "Default Resource View Layout";

    explicit TTMColumnLayoutController(Prompter& prompter, QObject* owner = nullptr);
    ~TTMColumnLayoutController() override;

    // Also makes ShowCurrentLayout follow the list's current-layout changes of this controller's view.
    void Attach(TSTColumnListList* layouts);
    void SetView(ColumnLayoutTarget* view);
    void SetViewNumber(std::int32_t viewNumber);
    // The chooser's changes of selection reach ChooserChanged.
    void SetChooser(QComboBox* chooser);
    void SetNameAsker(NameAsker asker) { m_askName = std::move(asker); }

    // Binds the controller to the grid now shown (none while there is none): a changed arrangement of the
    // view bound so far is offered for saving first (that view must still exist); then the chooser lists
    // the new view's layouts, its current one is applied and the changed flag is cleared.
    void BindView(ColumnLayoutTarget* view, std::int32_t viewNumber);

    ColumnLayoutTarget* View() const { return m_view; }
    std::int32_t ViewNumber() const { return m_viewNumber; }
    QComboBox* Chooser() const { return m_chooser; }

    void RefreshChooser();
    void ShowCurrentLayout();
    // n counts the layouts of the controller's view; an n out of range does nothing.
    void ApplyLayout(std::int32_t n);
    void CaptureLayout(std::int32_t n);
    void SaveLayoutAs(const std::string& name);
    void SaveCurrentLayoutAs();
    void DeleteSelectedLayout();
    void SaveIfChanged(bool ask);

    // The window calls this when the user moves, resizes or groups the grid's columns; the controller's
    // own changes to the grid do not count.
    void MarkChanged();
    bool IsChanged() const { return m_changed; }

    // The enabled rules, but for "a database is open", which the command binding adds.
    bool CanSaveLayoutAs() const;
    bool CanDeleteLayout() const;

    void OnBeforeSave(Stream* stream) override;
    void OnAfterLoad(Stream* stream, bool sameVersion) override;

private:
    void ChooserChanged(int index);
    void ConnectChooser();
    void DisconnectChooser();
    void Capture(TSTColumnList& layout) const;
    void Apply(const TSTColumnList& layout);
    void MakeCurrent(TSTColumnList* layout);
    void CreateDefaultLayout();
    std::string DefaultLayoutName() const;

    Prompter& m_prompter;
    TSTColumnListList* m_layouts = nullptr;
    ColumnLayoutTarget* m_view = nullptr;
    std::int32_t m_viewNumber = 0;
    QPointer<QComboBox> m_chooser;
    QMetaObject::Connection m_chooserConnection;
    NameAsker m_askName;
    bool m_changed = false;
    // While the controller itself rearranges the grid or makes a layout current.
    bool m_applying = false;
    bool m_quiet = false;
};

} // namespace listora
