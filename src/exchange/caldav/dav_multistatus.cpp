/*
 * Turns a WebDAV multistatus body into plain values. ParseMultistatus walks the root's children,
 * keeping the sync token and one DavResponse for each response element, and ReadProperty sorts the
 * properties of successful propstats into its fields. Elements are matched by namespace and local
 * name, not by prefix, because servers choose their own prefixes. Unknown elements are passed
 * over, while a broken structure throws TransferError, so the caller gets a complete result or
 * none.
 */
#include "exchange/caldav/dav_multistatus.h"

#include <cctype>

#include <pugixml.hpp>

#include "core/text_toolkit.h"
#include "exchange/transfer_error.h"

namespace listora {

namespace {

constexpr std::string_view kDav = "DAV:";
constexpr std::string_view kCalDav = "urn:ietf:params:xml:ns:caldav";

[[noreturn]] void Malformed(const std::string& why) {
    throw TransferError("The server's answer is no valid WebDAV multistatus: " + why);
}

std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The namespace a prefixed (or unprefixed) element name stands for, from the nearest declaration.
std::string_view NamespaceOf(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    // pugixml does not resolve namespaces itself. For "d:href" the attribute sought is "xmlns:d",
    // for a plain "href" it is "xmlns".
    std::string attribute = "xmlns";
    if (colon != std::string_view::npos) {
        attribute += ':';
        attribute += name.substr(0, colon);
    }
    for (pugi::xml_node at = node; at; at = at.parent()) {
        if (const pugi::xml_attribute declaration = at.attribute(attribute.c_str())) {
            // This view points into the parsed document and must not outlive it.
            return declaration.value();
        }
    }
    return {};
}

bool Is(const pugi::xml_node& node, std::string_view ns, std::string_view local) {
    return node.type() == pugi::node_element && LocalName(node) == local && NamespaceOf(node) == ns;
}

// Gives an empty node when nothing matches. pugixml lets that be read like a node without children
// or text, so lookups can be chained unchecked.
pugi::xml_node Child(const pugi::xml_node& parent, std::string_view ns, std::string_view local) {
    for (pugi::xml_node child : parent.children()) {
        if (Is(child, ns, local)) {
            return child;
        }
    }
    return {};
}

// Reads the first text child only, which suits short values such as hrefs and ETags.
std::string Text(const pugi::xml_node& node) {
    return std::string(TrimmedAscii(node.child_value()));
}

// The text of every text and CDATA child, untrimmed: calendar data keeps its line ends.
std::string WholeText(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

void ReadProperty(const pugi::xml_node& property, DavResponse& response) {
    const std::string_view ns = NamespaceOf(property);
    const std::string_view local = LocalName(property);
    if (ns == kDav) {
        if (local == "getetag") {
            response.etag = Text(property);
        } else if (local == "displayname") {
            response.displayName = Text(property);
        } else if (local == "resourcetype") {
            // Both flags come from the same element, so an empty resourcetype, as a plain object
            // has, leaves both false.
            response.collection = static_cast<bool>(Child(property, kDav, "collection"));
            response.calendar = static_cast<bool>(Child(property, kCalDav, "calendar"));
        } else if (local == "supported-report-set") {
            // Reports are nested as supported-report, report, then an element whose own name is
            // the value, such as "sync-collection".
            for (pugi::xml_node supported : property.children()) {
                const pugi::xml_node report = Child(supported, kDav, "report");
                for (pugi::xml_node kind : report.children()) {
                    if (kind.type() == pugi::node_element) {
                        response.reports.emplace_back(LocalName(kind));
                    }
                }
            }
        } else if (local == "current-user-principal") {
            response.principal = Text(Child(property, kDav, "href"));
        }
    } else if (ns == kCalDav) {
        if (local == "calendar-data") {
            response.calendarData = WholeText(property);
        } else if (local == "calendar-home-set") {
            response.calendarHome = Text(Child(property, kDav, "href"));
        } else if (local == "supported-calendar-component-set") {
            for (pugi::xml_node comp : property.children()) {
                if (Is(comp, kCalDav, "comp")) {
                    response.components.emplace_back(comp.attribute("name").value());
                }
            }
        }
    }
}

} // namespace

// "HTTP/1.1 404 Not Found" has its first space at 8, so the digits at 9 to 11 build 4, 40, 404.
// Whatever does not fit gives 0, which ParseMultistatus treats as invalid.
long StatusLineCode(std::string_view line) {
    const std::string text = std::string(TrimmedAscii(line));
    if (!text.starts_with("HTTP/")) {
        return 0;
    }
    const auto space = text.find(' ');
    // Makes sure that three characters follow the space: "HTTP/1.1 20" has 11 characters, and 8 +
    // 4 is more, so it gives 0 and the loop stays within the text.
    if (space == std::string::npos || space + 4 > text.size()) {
        return 0;
    }
    long code = 0;
    for (std::size_t i = space + 1; i < space + 4; ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
            return 0;
        }
        code = code * 10 + (text[i] - '0');
    }
    return code;
}

DavMultistatus ParseMultistatus(std::string_view body) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(body.data(), body.size(), pugi::parse_default);
    if (!parsed) {
        Malformed(std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));
    }
    const pugi::xml_node root = document.document_element();
    if (!Is(root, kDav, "multistatus")) {
        Malformed("the root element is not DAV:multistatus");
    }
    DavMultistatus result;
    for (pugi::xml_node node : root.children()) {
        if (Is(node, kDav, "sync-token")) {
            result.syncToken = Text(node);
            continue;
        }
        if (!Is(node, kDav, "response")) {
            continue;
        }
        DavResponse response;
        const pugi::xml_node href = Child(node, kDav, "href");
        response.href = Text(href);
        if (response.href.empty()) {
            Malformed("a response without href");
        }
        // Hrefs go into later request addresses, where a line break has no place. The unsigned
        // type keeps bytes from 0x80 up from comparing as negative and being rejected here.
        for (unsigned char c : response.href) {
            if (c < 0x20 || c == 0x7f) {
                Malformed("a control character in an href");
            }
        }
        if (const pugi::xml_node status = Child(node, kDav, "status")) {
            response.status = StatusLineCode(status.child_value());
            // Zero already stands for a response without a status of its own, so an unreadable
            // status cannot be stored as such.
            if (response.status == 0) {
                Malformed("the status \"" + Text(status) + "\"");
            }
        }
        for (pugi::xml_node propstat : node.children()) {
            if (!Is(propstat, kDav, "propstat")) {
                continue;
            }
            const long code = StatusLineCode(Child(propstat, kDav, "status").child_value());
            if (code == 0) {
                Malformed("a propstat without a valid status");
            }
            // A 404 propstat names properties the resource lacks, often as empty elements. Reading
            // them could overwrite values from the successful propstat.
            if (code < 200 || code > 299) {
                continue;
            }
            for (pugi::xml_node property : Child(propstat, kDav, "prop").children()) {
                if (property.type() == pugi::node_element) {
                    ReadProperty(property, response);
                }
            }
        }
        // Without either part, nothing tells whether the member exists, changed or was removed.
        if (response.status == 0 && !Child(node, kDav, "propstat")) {
            Malformed("the response for " + response.href + " has neither status nor propstat");
        }
        result.responses.push_back(std::move(response));
    }
    return result;
}

} // namespace listora
