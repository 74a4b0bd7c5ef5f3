#include "storage/xml_document.h"

#include "core/atomic_file.h"
#include "storage/xml_text.h"

#include <pugixml.hpp>

#include <new>
#include <stdexcept>
#include <utility>

namespace listora {

namespace {

pugi::xml_node NodeOf(pugi::xml_node_struct* node) {
    return pugi::xml_node(node);
}

pugi::xml_node AppendChild(pugi::xml_node parent, std::string_view name) {
    pugi::xml_node child = parent.append_child(std::string(name).c_str());
    if (!child) {
        throw std::bad_alloc();
    }
    return child;
}

void AppendValue(pugi::xml_node element, pugi::xml_node_type type, std::string_view modelText) {
    if (type == pugi::node_pcdata && modelText.empty()) {
        return;
    }
    // pugixml writes a CDATA value containing "]]>" as two sections split inside that sequence.
    pugi::xml_node value = element.append_child(type);
    if (!value || !value.set_value(ModelTextToXmlUtf8(modelText).c_str())) {
        throw std::bad_alloc();
    }
}

class StringWriter final : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace

struct XmlDocument::Impl {
    pugi::xml_document document;
};

XmlElement XmlElement::AddElement(std::string_view name) {
    return XmlElement(AppendChild(NodeOf(m_node), name).internal_object());
}

XmlElement XmlElement::AddText(std::string_view name, std::string_view modelText) {
    pugi::xml_node element = AppendChild(NodeOf(m_node), name);
    AppendValue(element, pugi::node_pcdata, modelText);
    return XmlElement(element.internal_object());
}

XmlElement XmlElement::AddCData(std::string_view name, std::string_view modelText) {
    pugi::xml_node element = AppendChild(NodeOf(m_node), name);
    AppendValue(element, pugi::node_cdata, modelText);
    return XmlElement(element.internal_object());
}

std::string XmlElement::Name() const {
    return NodeOf(m_node).name();
}

XmlDocument::XmlDocument() : m_impl(std::make_unique<Impl>()) {
    Clear();
}

XmlDocument::~XmlDocument() = default;

void XmlDocument::Clear() {
    m_impl->document.reset();
    pugi::xml_node declaration = m_impl->document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
}

XmlElement XmlDocument::AddRoot(std::string_view name) {
    if (m_impl->document.document_element()) {
        throw std::logic_error("The XML document has a root element already");
    }
    return XmlElement(AppendChild(m_impl->document, name).internal_object());
}

std::string XmlDocument::ToText() const {
    StringWriter writer;
    m_impl->document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(writer.text);
}

void XmlDocument::SaveToFile(const std::string& path) const {
    WriteFileAtomically(path, ToText());
}

} // namespace listora
