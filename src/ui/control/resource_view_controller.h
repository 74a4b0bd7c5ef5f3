#pragma once

#include "ui/control/base_ctrl.h"
#include "ui/control/resource_actions.h"
#include "ui/models/resource_data_source.h"
#include "ui/views/resource_grid_view.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace listora {

class ITMResource;
class ITMResourceManager;

class Prompter;

// The resources view's controller: keeps the view's rows in step with the resource manager, opens the
// resource editor for new and focused resources, deletes the focused resource after a question and
// hands the selected resources to the to-do list transfers. Its commands exist only in the team edition.
class TTMResourceViewController final : public TTMBaseCtrl, public ResourceListCommands {
    Q_OBJECT

public:
    // Opens a mail link (the text the shell would be given, quotes included).
    using LinkOpener = std::function<void(const QString& link)>;

    // Attaches to the kernel of the model signals and hears its resource manager through them.
    TTMResourceViewController(ModelSignals& modelSignals, Prompter& prompter, bool teamKind, QObject* owner = nullptr);
    ~TTMResourceViewController() override;

    TTMResourceDataSource& DataSource() const { return *m_source; }
    bool TeamKind() const { return m_teamKind; }
    // Whether the main grid shows this view's level.
    void SetViewActive(std::function<bool()> active) { m_viewActive = std::move(active); }
    // Where mail links go; the desktop's mail program by default.
    void SetLinkOpener(LinkOpener opener) { m_openLink = std::move(opener); }

    void SetResourceView(ResourceGridView* view);
    ResourceGridView* View() const { return m_view; }

    ITMResource* GetFocusedResource() const override;
    void FocusResource(const ITMResource* resource) override;
    void GetSelectedResources(std::vector<ITMResource*>& list) const;
    std::vector<ITMResource*> SelectedResources() const override;
    bool IsResourceViewActive() const;
    void RefreshList();

    // Enabling of the view's commands.
    bool CanAdd() const;
    bool CanChangeOrDelete() const;
    bool CanTransfer() const;

    // The mail link of a resource: a mailto: URI of its address alone, percent-encoded as RFC 6068 asks,
    // whatever the name and the address field hold; empty without an address.
    static QString MailLink(const ITMResource& resource);

    // The view's mouse and keys.
    void MouseDown(bool onCell);
    void CellClicked(int columnId);
    void MouseUp();
    void DoubleClicked();
    void EnterPressed();

    // The resource notices, connected from the model signals.
    void ResourceAdded(ITMResource* resource, std::int32_t index);
    void ResourceDeleted(std::int32_t index);
    void ResourceDeleting(ITMResource* resource, std::int32_t index);
    void ResourceChanged(ITMResource* resource, std::int32_t index);

    void OnAfterLoad(Stream* stream, bool sameVersion) override;
    void OnBeginUpdate() override;
    void OnEndUpdate() override;

Q_SIGNALS:
    // The rows were read again (enabled states may have changed).
    void rowsChanged();

private:
    // Reads the rows again, keeping the focused and selected resources.
    void Reread();

    ITMResourceManager& m_resources;
    Prompter& m_prompter;
    bool m_teamKind;
    std::unique_ptr<TTMResourceDataSource> m_source;
    QPointer<ResourceGridView> m_view;
    std::function<bool()> m_viewActive;
    LinkOpener m_openLink;
    bool m_clickedCell = false;
};

} // namespace listora
