#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
}

namespace listora {

// An element of an XmlDocument, a handle valid while its document lives. Every value goes in as
// element content; model text is converted to UTF-8 on the way in (ModelTextToXmlUtf8).
class XmlElement {
public:
    // A new child element, empty for now.
    XmlElement AddElement(std::string_view name);
    // A new child element holding the text as character content (escaped when written).
    XmlElement AddText(std::string_view name, std::string_view modelText);
    // A new child element holding the text in a CDATA section. Text that contains "]]>" is split
    // there over two sections, so the document stays well-formed and reads back to the same text.
    XmlElement AddCData(std::string_view name, std::string_view modelText);

    std::string Name() const;

private:
    friend class XmlDocument;
    explicit XmlElement(pugi::xml_node_struct* node) : m_node(node) {}

    pugi::xml_node_struct* m_node;
};

// A UTF-8 XML document (version 1.0, declared encoding "utf-8") written with nested elements
// indented by two spaces and "\n" line ends.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Removes every element; the declaration stays.
    void Clear();
    // The document element. Throws std::logic_error when the document has one already.
    XmlElement AddRoot(std::string_view name);

    // The document as it is saved.
    std::string ToText() const;
    // Replaces the file atomically (WriteFileAtomically); throws std::system_error on failure.
    void SaveToFile(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace listora
