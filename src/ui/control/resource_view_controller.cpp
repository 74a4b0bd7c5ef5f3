/*
 * Keeps a view's rows in step with the kernel's resource manager and turns its clicks and keys
 * into commands. The resource notices lead to RefreshList, which skips the rereading while an
 * attached kernel is not idle; OnEndUpdate then rereads regardless. Rereading can renumber the
 * rows, so focus and selection are carried over by resource id. The view knows row numbers and the
 * data source turns them into resources; GetFocusedResource and GetSelectedResources join the two
 * for the inherited commands and the enabled states.
 */
#include "ui/control/resource_view_controller.h"

#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "ui/control/resource_actions.h"
#include "ui/platform/display_text.h"
#include "ui/views/resource_grid_view.h"
#include "ui/models/model_signals.h"

#include <QDesktopServices>
#include <QTreeView>
#include <QUrl>

#include <algorithm>

namespace listora {

namespace {

// Strict mode takes the link as it was encoded; the tolerant default would try to repair a
// malformed one.
void OpenWithDesktop(const QString& link) {
    // Its failure is the desktop's to show.
    QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode));
}

// Besides letters, digits and "-._~", the characters a mailto: address may carry as they are (RFC 6068
// "qchar" less the comma, which would split it into two addresses, and the "@", which only the one before
// the domain keeps); every other byte of its UTF-8 form is percent-encoded.
constexpr char kMailtoKept[] = "!$'()*+;:";

// The address alone: a display name has no place in a mailto: URI. "Name <address>" typed into the
// field gives its address.
QString MailAddressOf(const QString& field) {
    QString address = field.trimmed();
    // The last brackets count, so others earlier in a display name do no harm. "Name <a@b>" has
    // them at 5 and 9, and mid(6, 3) gives "a@b". Without a pair in this order the trimmed field
    // stands as it is; "<>" gives an empty address, for which MailLink makes no link.
    const qsizetype open = address.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = address.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open) {
        address = address.mid(open + 1, close - open - 1).trimmed();
    }
    return address;
}

} // namespace

// The kernel must already have its resource manager, since it is dereferenced here unchecked. The
// base class takes the manager before any member exists, so it is fetched a second time for
// m_resources, which is declared before m_source and therefore ready for it.
TTMResourceViewController::TTMResourceViewController(ModelSignals& modelSignals, Prompter& prompter, bool teamKind,
                                                     QObject* owner)
    : TTMBaseCtrl(owner), ResourceListCommands(*modelSignals.Kernel().GetResourceManager(), prompter, teamKind),
      m_resources(*modelSignals.Kernel().GetResourceManager()), m_prompter(prompter), m_teamKind(teamKind),
      m_source(std::make_unique<TTMResourceDataSource>(&m_resources)), m_openLink(OpenWithDesktop) {
    SetModelSignals(&modelSignals);
    using Self = TTMResourceViewController;
    connect(&modelSignals, &ModelSignals::resourceAdded, this, &Self::ResourceAdded);
    connect(&modelSignals, &ModelSignals::resourceDeleting, this, &Self::ResourceDeleting);
    connect(&modelSignals, &ModelSignals::resourceDeleted, this, &Self::ResourceDeleted);
    connect(&modelSignals, &ModelSignals::resourceChanged, this, &Self::ResourceChanged);
}

TTMResourceViewController::~TTMResourceViewController() {
    // Disconnecting here stops the notices while m_source and m_view still exist; QObject's own
    // destructor would do it after they are gone.
    if (ModelSignals* modelSignals = GetModelSignals()) {
        disconnect(modelSignals, nullptr, this, nullptr);
    }
    SetModelSignals(nullptr);
}

void TTMResourceViewController::SetResourceView(ResourceGridView* view) {
    // The earlier view's connections go first, also when the same view is set again: connected
    // twice, one double click would run the edit command twice. A view destroyed meanwhile reads
    // as null here and needs no disconnecting.
    if (m_view != nullptr) {
        disconnect(m_view, nullptr, this, nullptr);
    }
    m_view = view;
    if (m_view == nullptr) {
        return;
    }
    connect(m_view, &ResourceGridView::mousePressed, this, &TTMResourceViewController::MouseDown);
    connect(m_view, &ResourceGridView::cellClicked, this, &TTMResourceViewController::CellClicked);
    connect(m_view, &ResourceGridView::mouseReleased, this, &TTMResourceViewController::MouseUp);
    connect(m_view, &ResourceGridView::doubleClicked, this, &TTMResourceViewController::DoubleClicked);
    connect(m_view, &ResourceGridView::enterPressed, this, &TTMResourceViewController::EnterPressed);
}

ITMResource* TTMResourceViewController::GetFocusedResource() const {
    return m_view != nullptr ? m_source->ResourceAt(m_view->FocusedRow()) : nullptr;
}

void TTMResourceViewController::FocusResource(const ITMResource* resource) {
    if (m_view == nullptr || resource == nullptr) {
        return;
    }
    const int row = m_source->RowOfId(resource->GetId());
    if (row >= 0) {
        m_view->FocusRow(row);
    }
}

void TTMResourceViewController::GetSelectedResources(std::vector<ITMResource*>& list) const {
    if (m_view == nullptr) {
        return;
    }
    // Adds to the list without clearing it, in the order the view reports its rows; a row without
    // a resource is skipped.
    for (const int row : m_view->SelectedRows()) {
        if (ITMResource* resource = m_source->ResourceAt(row)) {
            list.push_back(resource);
        }
    }
}

std::vector<ITMResource*> TTMResourceViewController::SelectedResources() const {
    std::vector<ITMResource*> selected;
    GetSelectedResources(selected);
    return selected;
}

bool TTMResourceViewController::IsResourceViewActive() const {
    // Until SetViewActive has supplied the question the view counts as inactive, and so CanAdd,
    // CanChangeOrDelete and CanTransfer are all false.
    return m_view != nullptr && m_viewActive && m_viewActive();
}

void TTMResourceViewController::RefreshList() {
    // Inside an update batch the rows stay as they were, so many changes cost one rereading, in
    // OnEndUpdate. Without a kernel there is no batch to wait for.
    if (GetKernel() == nullptr || GetKernel()->IsIdle()) {
        Reread();
    }
}

void TTMResourceViewController::Reread() {
    // The ids are copied before the reload because row numbers do not survive it: with the
    // resource of row 1 gone, the one focused at row 3 is found again at row 2.
    std::string focusedId;
    std::vector<std::string> selectedIds;
    if (const ITMResource* focused = GetFocusedResource()) {
        focusedId = focused->GetId();
    }
    std::vector<ITMResource*> selected;
    GetSelectedResources(selected);
    for (const ITMResource* resource : selected) {
        selectedIds.push_back(resource->GetId());
    }
    m_source->Reload();
    if (m_view != nullptr) {
        // An empty id means that nothing was focused and must not match a row. When the resource
        // is no longer listed, no row is focused from here.
        if (const int row = m_source->RowOfId(focusedId); !focusedId.empty() && row >= 0) {
            m_view->FocusRow(row);
        }
        // Selected resources that are gone drop out. The call below is made with an empty list
        // too, so the view hears that nothing remains selected.
        std::vector<int> rows;
        for (const std::string& id : selectedIds) {
            if (const int row = m_source->RowOfId(id); row >= 0) {
                rows.push_back(row);
            }
        }
        m_view->SelectRows(rows);
    }
    Q_EMIT rowsChanged();
}

// --- Operations

bool TTMResourceViewController::CanAdd() const {
    return m_teamKind && IsResourceViewActive();
}

bool TTMResourceViewController::CanChangeOrDelete() const {
    return CanAdd() && GetFocusedResource() != nullptr;
}

bool TTMResourceViewController::CanTransfer() const {
    return CanAdd() && m_view != nullptr && !m_view->SelectedRows().empty();
}

QString TTMResourceViewController::MailLink(const ITMResource& resource) {
    const QByteArray address = MailAddressOf(ToDisplayText(resource.GetEMail())).toUtf8();
    if (address.isEmpty()) {
        return {};
    }
    // Only the "@" before the domain stays; one in a quoted local part is encoded.
    const qsizetype domainAt = address.lastIndexOf('@');
    // The "@" is not among the kept characters, so in "a@b@c" the split at the last one gives
    // "mailto:a%40b@c". Text without an "@" is encoded whole. After encoding only ASCII is left,
    // which makes the Latin-1 conversion below lossless.
    QByteArray link = "mailto:" + (domainAt < 0 ? address : address.left(domainAt)).toPercentEncoding(kMailtoKept);
    if (domainAt >= 0) {
        link += '@' + address.mid(domainAt + 1).toPercentEncoding(kMailtoKept);
    }
    return QString::fromLatin1(link);
}

// --- Mouse and keys

void TTMResourceViewController::MouseDown(bool onCell) {
    // MouseUp reads this flag to tell a click on a cell from one on empty space. CellClicked
    // clears it at its end, so the release has to be handled before the click, or the row just
    // clicked would lose its focus.
    m_clickedCell = onCell;
}

void TTMResourceViewController::CellClicked(int columnId) {
    m_clickedCell = true;
    if (columnId == TTMResourceDataSource::kEMailId) {
        // The click brings a column but no row: the link is that of the focused resource, so the
        // view must have focused the clicked row by now.
        if (const ITMResource* resource = GetFocusedResource(); resource != nullptr && m_openLink) {
            if (const QString link = MailLink(*resource); !link.isEmpty()) {
                m_openLink(link);
            }
        }
    }
    m_clickedCell = false;
}

void TTMResourceViewController::MouseUp() {
    // A click on empty space lets go of the focused row.
    if (!m_clickedCell && m_view != nullptr && m_view->FocusedRow() >= 0) {
        m_view->ClearFocus();
    }
}

void TTMResourceViewController::DoubleClicked() {
    ChangeFocusedResource();
}

void TTMResourceViewController::EnterPressed() {
    ChangeFocusedResource();
}

// --- Resource notices

void TTMResourceViewController::ResourceAdded(ITMResource*, std::int32_t) {
    RefreshList();
}

void TTMResourceViewController::ResourceDeleted(std::int32_t) {
    RefreshList();
}

void TTMResourceViewController::ResourceDeleting(ITMResource*, std::int32_t) {
    RefreshList();
}

void TTMResourceViewController::ResourceChanged(ITMResource*, std::int32_t) {
    RefreshList();
}

void TTMResourceViewController::OnAfterLoad(Stream*, bool) {
    RefreshList();
}

void TTMResourceViewController::OnBeginUpdate() {
    // Painting stops for the length of the batch, while the rows may lag behind the manager. Qt
    // does not count these switches: a single true undoes them.
    if (m_view != nullptr) {
        m_view->Table()->setUpdatesEnabled(false);
    }
}

void TTMResourceViewController::OnEndUpdate() {
    // Reread rather than RefreshList, so the rows are read whatever the kernel says about being
    // idle. Painting is allowed again only afterwards, and the table shows the finished rows,
    // focus and selection at once.
    Reread();
    if (m_view != nullptr) {
        m_view->Table()->setUpdatesEnabled(true);
    }
}

} // namespace listora
