/*
 * Runs an edit in three steps: the resource's texts are copied into a data object, the dialog
 * works on that object alone, and only OK brings the texts back to the manager's resource. Show is
 * the one place where the user is asked, so a new and an existing resource treat Cancel alike, by
 * returning false before anything is changed.
 */
#include "ui/control/resource_edit_controller.h"

#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/scoped_update.h"

#include <QApplication>

#include <string>

namespace listora {

namespace {

TResourceDataObject ReadResource(const ITMResource& resource) {
    TResourceDataObject data;
    data.Name = resource.GetName();
    data.Phone = resource.GetPhone();
    data.JobTitle = resource.GetJobTitle();
    data.EMail = resource.GetEMail();
    data.Address = resource.GetAddress();
    data.TodoFileName = resource.GetTodoFileName();
    data.Department = resource.GetDepartment();
    return data;
}

void WriteResource(ITMResource& resource, const TResourceDataObject& data) {
    resource.SetName(data.Name);
    resource.SetEMail(data.EMail);
    resource.SetAddress(data.Address);
    resource.SetPhone(data.Phone);
    resource.SetJobTitle(data.JobTitle);
    resource.SetTodoFileName(data.TodoFileName);
    resource.SetDepartment(data.Department);
}

} // namespace

TTMResourceEditController::TTMResourceEditController(ITMResourceManager* resources, Prompter& prompter)
    : m_resources(resources), m_prompter(prompter) {}

bool TTMResourceEditController::Show(TFrmBaseEdit::EditMode mode, TResourceDataObject& data) {
    // A set editor replaces the form completely; the parent and the placement file then play no
    // part.
    if (m_editor) {
        return m_editor(mode, data);
    }
    QWidget* owner = QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : m_parent.data();
    TFrmResource form(mode, data, m_placementFile, m_prompter, owner);
    form.exec();
    return form.Accepted();
}

bool TTMResourceEditController::EditResource(ITMResource* resource) {
    if (resource == nullptr || m_resources == nullptr) {
        return false;
    }
    TResourceDataObject data = ReadResource(*resource);
    // Taken before the editor opens: a resource deleted meanwhile could no longer be asked for its
    // id.
    const std::string id = resource->GetId();
    if (!Show(TFrmBaseEdit::emEdit, data)) {
        return false;
    }
    // The resource may have gone while the editor was open.
    resource = m_resources->FindById(id);
    if (resource == nullptr) {
        return false;
    }
    // The batch lasts until the return, so the setters and the notice fall inside it. Old and new
    // texts are not compared: OK counts as a change even when nothing was typed.
    ScopedUpdate batch(m_resources->GetKernel());
    WriteResource(*resource, data);
    m_resources->NotifyResourceChanged(resource);
    return true;
}

bool TTMResourceEditController::NewResource() {
    if (m_resources == nullptr) {
        return false;
    }
    TResourceDataObject data;
    if (!Show(TFrmBaseEdit::emNew, data)) {
        return false;
    }
    ScopedUpdate batch(m_resources->GetKernel());
    // Made only after OK, so Cancel leaves no empty resource behind. The notice waits until the
    // texts are written, so that a listener reading the resource then finds them filled in.
    ITMResource* resource = m_resources->CreateResource();
    WriteResource(*resource, data);
    m_resources->NotifyResourceAdded(resource);
    return true;
}

} // namespace listora
