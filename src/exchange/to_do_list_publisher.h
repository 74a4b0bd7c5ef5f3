#pragma once

#include "core/message_field_list.h"

#include <string>
#include <vector>

namespace listora {

class ITMKernel;
class ITMResource;

class MailQueue;
class Prompter;
class UploadQueue;
struct ModelContext;

// The publishing options, copied from the settings by the command set when it runs the command.
struct PublishOptions {
    // MessageFieldList: the fields the pages show.
    TTaskColumnList messageFields;
    // FtpHttpAddress: the web address under which the remote folder is seen.
    std::string httpAddress;
    // FtpSendNotify: mail each resource the link to its page.
    bool sendNotify = false;
    // The user's temporary folder, where the pages are written (and removed once uploaded).
    std::string tempFolder;
};

// The file name of a resource's page in the remote folder: its to-do file name when it has one,
// else its name with spaces, dots, commas, angle brackets, slashes and parentheses made "_";
// ".html" is appended in both cases.
std::string RemoteToDoFileName(const ITMResource& resource);

// The web address of a published page: the address and the remote name with one "/" between them
// (none added when the address is empty or already ends in "/").
std::string ToDoListLink(const std::string& httpAddress, const std::string& remoteName);

// Publishes to-do lists as HTML pages on the FTP server and mails the resources the link.
class ToDoListPublisher {
public:
    // Nothing is owned; everything must outlive the publisher.
    ToDoListPublisher(ITMKernel& kernel, const ModelContext& context, Prompter& prompter, UploadQueue& uploads,
                      MailQueue& mail);

    // Each resource in order: its open to-do list rendered into a temporary page and queued for
    // upload under its remote name, and with notification on a plain-text mail with the link. A
    // resource with nothing left to do is told to the user and skipped. Then the pages are
    // uploaded and, with notification on, the mails sent whatever the upload's outcome.
    void PublishToDoLists(const std::vector<ITMResource*>& resources, const PublishOptions& options);
    // The pages and notifications, only queued: for a caller that transfers them its own way. False
    // when they could not be built (the user has been told).
    bool QueueToDoLists(const std::vector<ITMResource*>& resources, const PublishOptions& options);

private:
    ITMKernel& m_kernel;
    const ModelContext& m_context;
    Prompter& m_prompter;
    UploadQueue& m_uploads;
    MailQueue& m_mail;
};

} // namespace listora
