/*
 * Moves column arrangements between a view and the named layouts of a list: Apply writes a stored
 * layout into the view, and Capture reads the view into a layout. The combo box holds the layouts
 * of one view number in their order, so its index is also the layout's index within that view.
 * Choosing an entry changes the current layout in the list, whose change callback then applies it.
 * Three flags keep this circle in order: m_quiet mutes the callback, m_applying marks changes made
 * by the controller itself, and m_changed marks an arrangement not yet stored.
 */
#include "ui/control/column_layout_controller.h"

#include "core/ports/prompter.h"
#include "core/replace_all.h"
#include "kernel/column_layouts.h"
#include "ui/models/column_layout_target.h"
#include "ui/platform/display_text.h"

#include <QComboBox>

#include <charconv>
#include <string_view>
#include <utility>

namespace listora {

namespace {

constexpr const char* kOtherViewMessage = "Layout with name '%s' already exists on another View.";
constexpr const char* kReplaceQuestion = "The Layout with name '%s' already exists.\rDo you want to replace it?";
constexpr const char* kDeleteQuestion = "Are you sure you want to delete this layout?\r'%s'";
constexpr const char* kSaveChangedQuestion = "The Columns Layout was changed, do you want to save it?";
constexpr const char* kProposedNamePrefix = "ColumnLayout";

// Plain text replacement, not a printf format, so a percent sign in a layout's name is not read as
// a format.
std::string WithName(const char* message, const std::string& name) {
    return ReplaceAll(message, "%s", name);
}

// One SortOrders line, "position=direction"; none for a line that is not one.
std::optional<std::pair<int, int>> ParseSortOrder(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    int position = 0;
    int direction = 0;
    const std::string_view left = line.substr(0, equals);
    const std::string_view right = line.substr(equals + 1);
    const auto parsedLeft = std::from_chars(left.data(), left.data() + left.size(), position);
    const auto parsedRight = std::from_chars(right.data(), right.data() + right.size(), direction);
    // Both numbers have to use up their whole side of the line. "3=x", "3=" and "3 =1" are
    // therefore refused instead of being read in part.
    if (parsedLeft.ec != std::errc{} || parsedLeft.ptr != left.data() + left.size() || parsedRight.ec != std::errc{} ||
        parsedRight.ptr != right.data() + right.size()) {
        return std::nullopt;
    }
    if (direction != ColumnLayoutTarget::kAscending && direction != ColumnLayoutTarget::kDescending) {
        return std::nullopt;
    }
    return std::pair{position, direction};
}

// The grid shows the changes at once, when the last of them is made.
class LayoutUpdate {
public:
    // The flag goes up before the first call to the view, so that column changes reported during
    // the update do not reach m_changed through MarkChanged.
    LayoutUpdate(ColumnLayoutTarget& view, bool& applying) : m_view(view), m_applying(applying), m_was(applying) {
        m_applying = true;
        m_view.BeginLayoutUpdate();
    }
    ~LayoutUpdate() {
        // The update ends while the flag is still up, because the view may report changes as it
        // closes the batch. The flag then gets its former value, not false, so an inner update
        // does not end an outer one.
        m_view.EndLayoutUpdate();
        m_applying = m_was;
    }
    // A copy would end the same update twice.
    LayoutUpdate(const LayoutUpdate&) = delete;
    LayoutUpdate& operator=(const LayoutUpdate&) = delete;

private:
    ColumnLayoutTarget& m_view;
    bool& m_applying;
    bool m_was;
};

} // namespace

TTMColumnLayoutController::TTMColumnLayoutController(Prompter& prompter, QObject* owner)
    : TTMBaseCtrl(owner), m_prompter(prompter) {}

TTMColumnLayoutController::~TTMColumnLayoutController() {
    DisconnectChooser();
    // Takes the callback out of the list, which is not owned here and would otherwise call a
    // controller that no longer exists.
    Attach(nullptr);
    SetModelSignals(nullptr);
}

// The former list loses its callback before the new one gets it, so at most one list reports to
// this controller.
void TTMColumnLayoutController::Attach(TSTColumnListList* layouts) {
    if (m_layouts != nullptr) {
        m_layouts->SetOnChange(nullptr);
    }
    m_layouts = layouts;
    if (m_layouts != nullptr) {
        m_layouts->SetOnChange([this](std::int32_t view) {
            // A change of another view's current layout is none of this controller's business, and
            // MakeCurrent sets m_quiet when the grid already shows the layout.
            if (view == m_viewNumber && !m_quiet) {
                ShowCurrentLayout();
            }
        });
    }
}

void TTMColumnLayoutController::SetView(ColumnLayoutTarget* view) {
    m_view = view;
}

void TTMColumnLayoutController::SetViewNumber(std::int32_t viewNumber) {
    m_viewNumber = viewNumber;
}

void TTMColumnLayoutController::SetChooser(QComboBox* chooser) {
    // Must come before the pointer changes: there is a single connection handle, and it belongs to
    // the former combo box.
    DisconnectChooser();
    m_chooser = chooser;
    ConnectChooser();
}

void TTMColumnLayoutController::ConnectChooser() {
    // A set handle means connected, so repeated calls are harmless. A second connection would run
    // ChooserChanged twice for one choice.
    if (m_chooser != nullptr && !m_chooserConnection) {
        m_chooserConnection = connect(m_chooser.data(), &QComboBox::currentIndexChanged, this,
                                      &TTMColumnLayoutController::ChooserChanged);
    }
}

void TTMColumnLayoutController::DisconnectChooser() {
    if (m_chooserConnection) {
        disconnect(m_chooserConnection);
        m_chooserConnection = {};
    }
}

void TTMColumnLayoutController::BindView(ColumnLayoutTarget* view, std::int32_t viewNumber) {
    // Unsaved changes are offered for saving while m_view and m_viewNumber still name the former
    // view. After the switch, Capture would read the new view into the wrong layout. Binding the
    // same pair again asks nothing.
    if (m_view != nullptr && (view != m_view || viewNumber != m_viewNumber)) {
        SaveIfChanged(true);
    }
    SetView(view);
    SetViewNumber(viewNumber);
    RefreshChooser();
    m_changed = false;
}

std::string TTMColumnLayoutController::DefaultLayoutName() const {
    return m_viewNumber == TSTColumnList::kResourceView ? kDefaultResourceLayoutName : kDefaultTaskLayoutName;
}

void TTMColumnLayoutController::RefreshChooser() {
    // Filling the combo box moves its index: the first entry added to an empty one becomes
    // current. Were it still connected, a view whose third layout is current would be switched to
    // its first.
    DisconnectChooser();
    // A view without layouts gets a first one here. Capture needs the view, hence the test for it.
    if (m_layouts != nullptr && m_view != nullptr && m_layouts->LayoutCount(m_viewNumber) == 0) {
        CreateDefaultLayout();
    }
    if (m_chooser != nullptr) {
        m_chooser->clear();
        // The list is tested inside the loop condition, so without one the combo box is just left
        // empty.
        for (std::int32_t n = 0; m_layouts != nullptr && n < m_layouts->LayoutCount(m_viewNumber); ++n) {
            m_chooser->addItem(ToDisplayText(m_layouts->LayoutOfView(m_viewNumber, n)->GetLayoutName()));
        }
    }
    ConnectChooser();
    ShowCurrentLayout();
}

void TTMColumnLayoutController::CreateDefaultLayout() {
    // The view's arrangement as it is becomes its first layout. Made without questions: this runs when a
    // database is read, and a layout of the other view that took the name just leaves this view without.
    const std::string name = DefaultLayoutName();
    if (m_layouts->FindLayout(name) != nullptr) {
        return;
    }
    TSTColumnList* layout = m_layouts->AddLayout(name);
    layout->SetViewNumber(m_viewNumber);
    Capture(*layout);
    MakeCurrent(layout);
    m_changed = false;
}

void TTMColumnLayoutController::ShowCurrentLayout() {
    if (m_layouts == nullptr) {
        return;
    }
    // Without a current layout of this view the index is expected to be negative: the combo box
    // then shows no choice and nothing is applied.
    const std::int32_t n = m_layouts->IndexInView(m_layouts->CurrentLayout(m_viewNumber), m_viewNumber);
    if (m_chooser != nullptr) {
        // An empty combo box ends the method before anything is applied, whereas having no combo
        // box at all does not: the layout is then still applied.
        if (m_chooser->count() == 0) {
            return;
        }
        // Setting the index from code must not count as the user's choice. The connection is
        // restored only if there was one, so a caller that had cut it finds it still cut.
        const bool connected = static_cast<bool>(m_chooserConnection);
        DisconnectChooser();
        m_chooser->setCurrentIndex(n);
        if (connected) {
            ConnectChooser();
        }
    }
    if (n >= 0) {
        ApplyLayout(n);
    }
}

void TTMColumnLayoutController::ChooserChanged(int index) {
    if (m_layouts != nullptr && index >= 0) {
        if (TSTColumnList* layout = m_layouts->LayoutOfView(m_viewNumber, index)) {
            // The layout is not applied here. The list reports the new mapping to the callback set
            // in Attach, which calls ShowCurrentLayout.
            m_layouts->SetCurrentLayout(m_viewNumber, layout);
        }
    }
    m_changed = false;
}

void TTMColumnLayoutController::ApplyLayout(std::int32_t n) {
    const TSTColumnList* layout = m_layouts != nullptr ? m_layouts->LayoutOfView(m_viewNumber, n) : nullptr;
    if (layout != nullptr && m_view != nullptr) {
        Apply(*layout);
    }
}

void TTMColumnLayoutController::Apply(const TSTColumnList& layout) {
    // Used without a test, so callers have to make sure there is a view, as ApplyLayout does.
    ColumnLayoutTarget& view = *m_view;
    const LayoutUpdate update(view, m_applying);
    // Columns the view lacks take no place: the known ones keep their stored order from the first
    // position on, and the view's columns the layout does not name follow them.
    int next = 0;
    // With view columns A, B, C, D and a layout naming D, X, B: D moves from 3 to 0, giving D, A,
    // B, C. X is unknown and next stays 1. B then moves from 2 to 1, giving D, B, A, C.
    for (std::int32_t i = 0; i < layout.GetColumnCount(); ++i) {
        const int position = view.PositionOfColumn(layout.GetColumn(i)->GetName());
        if (position < 0) {
            continue;
        }
        if (position != next) {
            view.MoveColumn(position, next);
        }
        ++next;
    }
    // A second pass, because the moves above changed the positions; each one is looked up again by
    // name.
    for (std::int32_t i = 0; i < layout.GetColumnCount(); ++i) {
        const TSTColumn& column = *layout.GetColumn(i);
        const int position = view.PositionOfColumn(column.GetName());
        if (position < 0) {
            continue;
        }
        view.SetColumnGroupIndex(position, column.GetGroupIndex());
        view.SetColumnVisible(position, column.GetVisible());
        // A width that no column can have (a damaged file) leaves the column's own.
        if (column.GetWidth() > 0) {
            view.SetColumnWidth(position, column.GetWidth());
        }
    }
    view.ClearSorting();
    // Sorting comes last, since its positions count the columns in their arranged order. Lines
    // that do not parse and positions outside the view are skipped, and without any valid line the
    // view stays unsorted.
    for (const std::string& line : layout.GetSortOrders()) {
        const auto order = ParseSortOrder(line);
        if (order && order->first >= 0 && order->first < view.ColumnCount()) {
            view.AddSortColumn(order->first, order->second);
        }
    }
}

void TTMColumnLayoutController::CaptureLayout(std::int32_t n) {
    TSTColumnList* layout = m_layouts != nullptr ? m_layouts->LayoutOfView(m_viewNumber, n) : nullptr;
    if (layout != nullptr && m_view != nullptr) {
        Capture(*layout);
    }
}

void TTMColumnLayoutController::Capture(TSTColumnList& layout) const {
    const ColumnLayoutTarget& view = *m_view;
    // The old content goes first, so saving over a layout replaces its columns instead of adding
    // to them. The order in which they are added here is the order Apply restores; hidden columns
    // are stored as well.
    layout.ClearColumns();
    for (int position = 0; position < view.ColumnCount(); ++position) {
        TSTColumn& column = layout.AddColumn();
        column.SetName(view.ColumnName(position));
        column.SetWidth(view.ColumnWidth(position));
        column.SetVisible(view.ColumnVisible(position));
        column.SetGroupIndex(view.ColumnGroupIndex(position));
    }
    layout.ClearSortOrders();
    for (const auto& [position, direction] : view.SortOrders()) {
        layout.SetSortOrder(position, direction);
    }
}

void TTMColumnLayoutController::MakeCurrent(TSTColumnList* layout) {
    // The grid shows this layout already: only the mapping changes here, the chooser follows on refresh.
    const bool was = m_quiet;
    // Without this the list's callback would apply the layout to the very view it was just
    // captured from. The former value is put back so that nested use stays quiet.
    m_quiet = true;
    m_layouts->SetCurrentLayout(m_viewNumber, layout);
    m_quiet = was;
}

void TTMColumnLayoutController::SaveLayoutAs(const std::string& name) {
    if (m_layouts == nullptr || m_view == nullptr) {
        return;
    }
    TSTColumnList* layout = m_layouts->FindLayout(name);
    // Names are looked up across views. One that belongs to another view is refused outright,
    // while one of this view may be replaced after a question.
    if (layout != nullptr && layout->GetViewNumber() != m_viewNumber) {
        m_prompter.ShowError(WithName(kOtherViewMessage, name));
        return;
    }
    if (layout != nullptr && !m_prompter.Confirm(WithName(kReplaceQuestion, name))) {
        return;
    }
    if (layout == nullptr) {
        layout = m_layouts->AddLayout(name);
        layout->SetViewNumber(m_viewNumber);
    }
    // A layout being replaced is overwritten in place, so it stays the same entry of the list.
    Capture(*layout);
    MakeCurrent(layout);
    RefreshChooser();
    m_changed = false;
}

void TTMColumnLayoutController::SaveCurrentLayoutAs() {
    if (m_layouts == nullptr || m_view == nullptr || !m_askName) {
        return;
    }
    std::string proposed = kProposedNamePrefix + std::to_string(m_layouts->GetCount());
    // The current layout's name is proposed, and accepting it leads to the replace question.
    // Without a current layout the count makes up the name: with three layouts it is
    // "ColumnLayout3".
    if (const TSTColumnList* current = m_layouts->CurrentLayout(m_viewNumber)) {
        proposed = current->GetLayoutName();
    }
    // A cancelled question gives no value; like an empty name, it saves nothing.
    if (const std::optional<std::string> name = m_askName(proposed); name && !name->empty()) {
        SaveLayoutAs(*name);
    }
}

void TTMColumnLayoutController::DeleteSelectedLayout() {
    if (m_layouts == nullptr || m_chooser == nullptr || m_chooser->currentIndex() < 0) {
        return;
    }
    const TSTColumnList* layout = m_layouts->LayoutOfView(m_viewNumber, m_chooser->currentIndex());
    if (layout == nullptr || !m_prompter.Confirm(WithName(kDeleteQuestion, layout->GetLayoutName()))) {
        return;
    }
    // That very layout: another of the same name (a file may hold two) stays.
    m_layouts->DeleteLayout(layout);
    // If that was the view's last layout, the refresh makes a default one from the arrangement on
    // screen.
    RefreshChooser();
    // The grid now shows a stored layout as it is.
    m_changed = false;
}

// With ask false the changes are stored without a question. If there is no current layout to take
// them, nothing is stored and the change mark stays.
void TTMColumnLayoutController::SaveIfChanged(bool ask) {
    if (!m_changed || m_layouts == nullptr || m_view == nullptr) {
        return;
    }
    TSTColumnList* layout = m_layouts->CurrentLayout(m_viewNumber);
    if (layout == nullptr) {
        return;
    }
    if (ask && !m_prompter.Confirm(kSaveChangedQuestion)) {
        // Declined: a later save of the database must not store it behind the user's back.
        m_changed = false;
        return;
    }
    // Into the current layout itself, not the first of its name: no question, no other view's layout.
    Capture(*layout);
    MakeCurrent(layout);
    RefreshChooser();
    m_changed = false;
}

void TTMColumnLayoutController::MarkChanged() {
    // Changes made while a layout is being applied are the controller's own and do not count as
    // the user's.
    if (!m_applying && m_view != nullptr) {
        m_changed = true;
    }
}

bool TTMColumnLayoutController::CanSaveLayoutAs() const {
    return m_chooser != nullptr && m_view != nullptr && m_layouts != nullptr;
}

// At least two layouts are needed: with one the command is off, with two it is on.
bool TTMColumnLayoutController::CanDeleteLayout() const {
    return m_chooser != nullptr && m_layouts != nullptr && m_chooser->currentIndex() >= 0 &&
           m_layouts->LayoutCount(m_viewNumber) > 1;
}

void TTMColumnLayoutController::OnBeforeSave(Stream*) {
    // Stores the arrangement in the current layout without asking, before the save takes place, so
    // that the saved layouts include it.
    SaveIfChanged(false);
}

void TTMColumnLayoutController::OnAfterLoad(Stream*, bool) {
    // The loaded database brought its own layouts.
    RefreshChooser();
    m_changed = false;
}

} // namespace listora
