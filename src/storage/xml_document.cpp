/*
 * Builds XML in two ways behind one element handle: as a pugixml tree that is serialized at the
 * end, or as text appended to a buffer that drains into an atomic file. XmlElement picks the way
 * by whether it carries a writer. The stream keeps its position in a stack of open element names
 * plus a flag for an unfinished start tag; each addition first closes the stack down to its
 * parent's depth. Escaping, indentation and empty elements follow what pugixml prints, so a change
 * to one path needs its match in the other.
 */
#include "storage/xml_document.h"

#include "core/atomic_file.h"
#include "core/xml_text.h"
#include "storage/xml_values.h"

#include <pugixml.hpp>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace listora {

namespace {

pugi::xml_node NodeOf(pugi::xml_node_struct* node) {
    return pugi::xml_node(node);
}

// The name is copied because pugixml needs a terminated string, which a view does not promise. A
// null child is reported as an allocation failure.
pugi::xml_node AppendChild(pugi::xml_node parent, std::string_view name) {
    pugi::xml_node child = parent.append_child(std::string(name).c_str());
    if (!child) {
        throw std::bad_alloc();
    }
    return child;
}

// Empty character content adds no node, so the element is written in the short " />" form; an
// empty CDATA value still gets its section.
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

// Collects the pieces pugixml hands over during a save, in order.
class StringWriter final : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace

struct XmlDocument::Impl {
    pugi::xml_document document;
};

// A stream handle holds only a depth: the root has 1, and its children have 2.
XmlElement XmlElement::AddElement(std::string_view name) {
    if (m_writer != nullptr) {
        return m_writer->Open(m_depth, name);
    }
    return XmlElement(AppendChild(NodeOf(m_node), name).internal_object());
}

XmlElement XmlElement::AddText(std::string_view name, std::string_view modelText) {
    if (m_writer != nullptr) {
        m_writer->Leaf(m_depth, name, modelText, false);
        // The leaf was written whole and never entered the writer's stack, so this depth lies one
        // past its parent's.
        return XmlElement(m_writer, m_depth + 1);
    }
    pugi::xml_node element = AppendChild(NodeOf(m_node), name);
    AppendValue(element, pugi::node_pcdata, modelText);
    return XmlElement(element.internal_object());
}

XmlElement XmlElement::AddCData(std::string_view name, std::string_view modelText) {
    if (m_writer != nullptr) {
        m_writer->Leaf(m_depth, name, modelText, true);
        return XmlElement(m_writer, m_depth + 1);
    }
    pugi::xml_node element = AppendChild(NodeOf(m_node), name);
    AppendValue(element, pugi::node_cdata, modelText);
    return XmlElement(element.internal_object());
}

XmlElement XmlElement::AddBase64CData(std::string_view name, std::string_view bytes) {
    if (m_writer != nullptr) {
        m_writer->Base64Leaf(m_depth, name, bytes);
        return XmlElement(m_writer, m_depth + 1);
    }
    return AddCData(name, EncodeBase64(bytes));
}

std::string XmlElement::Name() const {
    if (m_writer != nullptr) {
        // Depth counts from 1, the stack from 0. Right after a leaf is written its depth exceeds
        // the stack size, which gives an empty name.
        return m_depth <= m_writer->m_open.size() ? m_writer->m_open[m_depth - 1] : std::string();
    }
    return NodeOf(m_node).name();
}

XmlDocument::XmlDocument() : m_impl(std::make_unique<Impl>()) {
    Clear();
}

XmlDocument::~XmlDocument() = default;

// Resetting frees the nodes, so element handles taken earlier must not be used afterwards.
void XmlDocument::Clear() {
    m_impl->document.reset();
    pugi::xml_node declaration = m_impl->document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
}

XmlElement XmlDocument::AddRoot(std::string_view name) {
    // The declaration node is not an element and does not count here.
    if (m_impl->document.document_element()) {
        throw std::logic_error("The XML document has a root element already");
    }
    return XmlElement(AppendChild(m_impl->document, name).internal_object());
}

std::string XmlDocument::ToText() const {
    StringWriter writer;
    // The tree already holds a declaration node, so pugixml adds none of its own.
    m_impl->document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(writer.text);
}

void XmlDocument::SaveToFile(const std::string& path) const {
    WriteFileAtomically(path, ToText());
}

namespace {

constexpr std::size_t kStreamBufferSize = 64 * 1024;
// Must stay equal to what the declaration built in XmlDocument::Clear prints as.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Printable ASCII, tab and line ends: the same bytes in UTF-8, and all of them allowed in XML.
bool IsPlainText(std::string_view text) {
    bool plain = true;
    // Without an early exit the loop is short enough for the compiler to do many bytes at once.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        plain &= byte < 0x80 && (byte >= 0x20 || c == '\t' || c == '\n' || c == '\r');
    }
    return plain;
}

bool NeedsEscape(char c) {
    return c == '&' || c == '<' || c == '>' ||
           (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n' && c != '\r');
}

// As the document escapes character content: the markup characters and the control characters other
// than tab and line ends (ModelTextToXmlUtf8 has replaced those already; this keeps the two forms equal).
void AppendEscaped(std::string& out, std::string_view text) {
    // Copies the longest run without special characters in one append, then replaces the single
    // character that stopped it. "a<b" gives "a", "&lt;" and "b".
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        while (run < text.size() && !NeedsEscape(text[run])) {
            ++run;
        }
        out.append(text.substr(i, run - i));
        if (run == text.size()) {
            return;
        }
        const char c = text[run];
        i = run + 1;
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            const auto code = static_cast<unsigned char>(c);
            out += "&#";
            // Only codes below 32 get here, so two digits suffice: code 7 becomes "&#07;" and code
            // 31 becomes "&#31;".
            out += static_cast<char>('0' + code / 10);
            out += static_cast<char>('0' + code % 10);
            out += ';';
        }
    }
}

// "]]>" cannot stand inside a section: it is split after "]]" and the ">" opens the next one.
void AppendCData(std::string& out, std::string_view text) {
    // Runs at least once, so empty text still yields an empty section. For "a]]>b" the match is at
    // 1 and take is 3: the first section holds "a]]" and the second ">b".
    do {
        const std::size_t end = text.find("]]>");
        const std::size_t take = end == std::string_view::npos ? text.size() : end + 2;
        out += "<![CDATA[";
        out.append(text.substr(0, take));
        out += "]]>";
        text.remove_prefix(take);
    } while (!text.empty());
}

} // namespace

XmlStreamWriter::XmlStreamWriter(const std::string& path, AtomicFileOptions options) : m_file(path, options) {
    // Twice the drain threshold leaves room for a piece that overshoots it without growing the
    // buffer.
    m_buffer.reserve(kStreamBufferSize * 2);
    Put(kDeclaration);
}

XmlStreamWriter::~XmlStreamWriter() = default;

XmlElement XmlStreamWriter::AddRoot(std::string_view name) {
    if (!m_open.empty()) {
        throw std::logic_error("The XML document has a root element already");
    }
    return Open(0, name);
}

// The order matters: the end tags must be in the buffer before it drains, and the file must hold
// every byte before the commit replaces the old one.
void XmlStreamWriter::Finish() {
    CloseTo(0);
    Drain();
    m_file.Commit();
}

XmlElement XmlStreamWriter::Open(std::size_t parentDepth, std::string_view name) {
    // Elements below the parent are closed before the parent's own start tag is finished. The
    // other way round, an empty previous sibling would get its ">" and lose the " />" form.
    CloseTo(parentDepth);
    CloseStartTag();
    Indent(parentDepth);
    Put("<");
    Put(name);
    // The ">" is held back until a child arrives or the element closes, since only then is it
    // known whether it is empty.
    m_startTagOpen = true;
    m_open.emplace_back(name);
    return XmlElement(this, m_open.size());
}

void XmlStreamWriter::Leaf(std::size_t parentDepth, std::string_view name, std::string_view modelText, bool cdata) {
    // Matches the tree, where empty text leaves an element without content.
    if (!cdata && modelText.empty()) {
        CloseTo(parentDepth);
        CloseStartTag();
        Indent(parentDepth);
        m_buffer += '<';
        m_buffer.append(name);
        m_buffer += " />\n";
        return;
    }
    StartLeaf(parentDepth, name);
    std::string_view utf8 = modelText;
    // Plain text skips the conversion and is escaped straight from the caller's memory.
    if (!IsPlainText(modelText)) {
        m_utf8.clear();
        AppendModelTextAsXmlUtf8(m_utf8, modelText);
        utf8 = m_utf8;
    }
    if (cdata) {
        AppendCData(m_buffer, utf8);
    } else {
        AppendEscaped(m_buffer, utf8);
    }
    EndLeaf(name);
}

void XmlStreamWriter::Base64Leaf(std::size_t parentDepth, std::string_view name, std::string_view bytes) {
    StartLeaf(parentDepth, name);
    // Base64 is plain ASCII without "]]>": one section, nothing to convert.
    m_buffer += "<![CDATA[";
    AppendBase64(m_buffer, bytes);
    m_buffer += "]]>";
    EndLeaf(name);
}

// The name is not pushed on the stack: EndLeaf writes the end tag in the same call, so nothing can
// nest inside.
void XmlStreamWriter::StartLeaf(std::size_t parentDepth, std::string_view name) {
    CloseTo(parentDepth);
    CloseStartTag();
    Indent(parentDepth);
    m_buffer += '<';
    m_buffer.append(name);
    m_buffer += '>';
}

void XmlStreamWriter::EndLeaf(std::string_view name) {
    m_buffer += "</";
    m_buffer.append(name);
    m_buffer += ">\n";
    // Leaves append to the buffer directly, so the size is checked here, once the value is in. A
    // large value therefore sits in the buffer whole before it drains.
    if (m_buffer.size() >= kStreamBufferSize) {
        Drain();
    }
}

// Pops the innermost element first. With three open and depth 1, the third and then the second are
// closed, and the root stays open. Only the innermost can have an unfinished start tag, so at most
// the first pass writes " />".
void XmlStreamWriter::CloseTo(std::size_t depth) {
    while (m_open.size() > depth) {
        if (m_startTagOpen) {
            Put(" />\n");
            m_startTagOpen = false;
        } else {
            // The element's own indentation is one less than its depth, and it is still on the
            // stack here.
            Indent(m_open.size() - 1);
            Put("</");
            Put(m_open.back());
            Put(">\n");
        }
        m_open.pop_back();
    }
}

void XmlStreamWriter::CloseStartTag() {
    if (m_startTagOpen) {
        Put(">\n");
        m_startTagOpen = false;
    }
}

void XmlStreamWriter::Indent(std::size_t depth) {
    static constexpr std::string_view kSpaces = "                                                                "
                                                "                                                                ";
    static_assert(kSpaces.size() == 2 * kMaxIndentLevels);
    // Two spaces a level, capped at 64 levels or 128 spaces; the assertion ties the literal's
    // length to that cap, so the append cannot read past it.
    m_buffer.append(kSpaces.data(), 2 * std::min(depth, kMaxIndentLevels));
}

void XmlStreamWriter::Put(std::string_view text) {
    m_buffer.append(text);
    if (m_buffer.size() >= kStreamBufferSize) {
        Drain();
    }
}

// Clearing after the write keeps bytes from going out twice.
void XmlStreamWriter::Drain() {
    m_file.Write(m_buffer);
    m_buffer.clear();
}

} // namespace listora
