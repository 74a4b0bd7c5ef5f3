/*
 * Renders to-do lists into temporary HTML pages and queues them for upload, with an optional mail
 * carrying the link. QueueToDoLists works in two passes: it writes all the pages first, then fills
 * the upload and mail queues. PublishToDoLists calls it and then runs the queues, uploads before
 * mails. The temporary files belong to the operation until the queues have taken them over.
 */
#include "exchange/to_do_list_publisher.h"

#include "core/itm_assignment_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/ports/prompter.h"
#include "exchange/mail_queue.h"
#include "exchange/task_to_html.h"
#include "exchange/temporary_files.h"
#include "exchange/to_do_list.h"
#include "exchange/upload_queue.h"

#include <exception>
#include <string_view>

namespace listora {

namespace {

constexpr std::string_view kUnsafeNameCharacters = " .,<>\\/)(";

// Carries a written page from the first pass to the second. The resource is only borrowed from the
// caller's list, for its address and title.
struct PendingPage {
    std::string localFile;
    std::string remoteFile;
    const ITMResource* resource;
};

} // namespace

// A to-do file name set on the resource is used as it stands. Otherwise each listed character is
// replaced one for one: "Room 2 (East)" gives "Room_2__East_.html".
std::string RemoteToDoFileName(const ITMResource& resource) {
    std::string name = resource.GetTodoFileName();
    if (name.empty()) {
        name = resource.GetName();
        for (char& c : name) {
            if (kUnsafeNameCharacters.find(c) != std::string_view::npos)
                c = '_';
        }
    }
    return name + ".html";
}

std::string ToDoListLink(const std::string& httpAddress, const std::string& remoteName) {
    if (!httpAddress.empty() && httpAddress.back() != '/')
        return httpAddress + "/" + remoteName;
    return httpAddress + remoteName;
}

ToDoListPublisher::ToDoListPublisher(ITMKernel& kernel, const ModelContext& context, Prompter& prompter,
                                     UploadQueue& uploads, MailQueue& mail)
    : m_kernel(kernel), m_context(context), m_prompter(prompter), m_uploads(uploads), m_mail(mail) {}

void ToDoListPublisher::PublishToDoLists(const std::vector<ITMResource*>& resources, const PublishOptions& options) {
    // True does not mean that pages were added: when each resource had nothing to do, the queues
    // are still run with whatever they already held.
    if (!QueueToDoLists(resources, options)) {
        return;
    }
    // Uploading comes first so that the new pages are in place before the mails that link to them
    // go out.
    m_uploads.UploadQueuedFiles();
    if (options.sendNotify) {
        m_mail.SendQueuedMessages();
    }
}

bool ToDoListPublisher::QueueToDoLists(const std::vector<ITMResource*>& resources, const PublishOptions& options) {
    ITMAssignmentManager* assignments = m_kernel.GetAssignmentManager();
    if (assignments == nullptr)
        return false;
    const TTaskToHTML renderer(options.messageFields, m_context, assignments);

    // Every page is written before anything is queued, so a page that cannot be written leaves
    // neither a partial publish in the queues nor the pages already written on disk.
    TemporaryFiles files(options.tempFolder);
    std::vector<PendingPage> pages;
    try {
        for (ITMResource* resource : resources) {
            const std::vector<ITMTask*> tasks = ToDoListTasks(*assignments, *resource);
            // An empty list must be skipped, as RenderHtml would add no lines and an empty page
            // would be published.
            if (tasks.empty()) {
                m_prompter.ShowInformation(NothingToDoMessage(*resource));
                continue;
            }
            TextLines lines;
            renderer.RenderHtml(lines, tasks, ToDoListTitle(*resource));
            const std::string page = files.Write("ToDo-", ".html", TTaskToHTML::PageText(lines));
            pages.push_back(PendingPage{page, RemoteToDoFileName(*resource), resource});
        }
    } catch (const std::exception& error) {
        // Nothing is queued yet at this point; on return the destructor of `files` removes the
        // pages written so far.
        m_prompter.ShowError(error.what());
        return false;
    }

    for (const PendingPage& page : pages) {
        m_uploads.QueueUpload(page.localFile, page.remoteFile);
        if (options.sendNotify) {
            // The link is built from the same remote name that was queued for the upload, so the
            // mail and the page agree.
            m_mail.QueueMessage("", page.resource->GetEMail(), ToDoListTitle(*page.resource) + " has been updated",
                                {"Click to link below for view your new to do list:",
                                 ToDoListLink(options.httpAddress, page.remoteFile)},
                                "");
        }
    }
    // Must follow the queueing: without it the destructor would delete the pages on return, before
    // the upload could read them.
    files.Release();
    return true;
}

} // namespace listora
