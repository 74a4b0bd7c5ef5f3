#pragma once

#include <string>
#include <vector>

namespace listora {

// One message waiting in the mail queue.
struct TEMailMsgInfo {
    std::string Subject;
    std::vector<std::string> Body;
    // The address list as the resource's e-mail field (or the task's reminder addresses) holds it.
    std::string Recipient;
    // Not empty: the body is HTML.
    std::string HtmlMarker;
    // Path of a temporary file to attach (removed once the message leaves the queue), or empty.
    std::string Attachment;
};

} // namespace listora
