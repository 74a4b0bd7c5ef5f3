#pragma once

#include "core/atomic_file.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace listora {

class XmlStreamWriter;

// An element of an XmlDocument or of an XmlStreamWriter, a handle valid while its document or writer
// lives. Every value goes in as element content; model text is converted to UTF-8 on the way in
// (ModelTextToXmlUtf8). An element of a stream is written as it goes: adding to an element closes every
// element opened inside it before, so elements are added in document order; an element added with
// AddText or AddCData to a stream is complete and takes nothing more.
class XmlElement {
public:
    // A new child element, empty for now.
    XmlElement AddElement(std::string_view name);
    // A new child element holding the text as character content (escaped when written).
    XmlElement AddText(std::string_view name, std::string_view modelText);
    // A new child element holding the text in a CDATA section. Text that contains "]]>" is split
    // there over two sections, so the document stays well-formed and reads back to the same text.
    XmlElement AddCData(std::string_view name, std::string_view modelText);
    // A new child element holding the bytes in Base64 (EncodeBase64) in a CDATA section.
    XmlElement AddBase64CData(std::string_view name, std::string_view bytes);

    std::string Name() const;

private:
    friend class XmlDocument;
    friend class XmlStreamWriter;
    explicit XmlElement(pugi::xml_node_struct* node) : m_node(node) {}
    XmlElement(XmlStreamWriter* writer, std::size_t depth) : m_writer(writer), m_depth(depth) {}

    pugi::xml_node_struct* m_node = nullptr;
    XmlStreamWriter* m_writer = nullptr;
    std::size_t m_depth = 0;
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

// Writes an XML document straight into a file as it is built, in the form XmlDocument gives, so memory
// stays small whatever the size. Only the first kMaxIndentLevels levels are indented: a tree nested
// thousands deep would otherwise fill the file with spaces. The file is replaced atomically by Finish;
// a writer destroyed without it leaves the old file as it was.
class XmlStreamWriter {
public:
    static constexpr std::size_t kMaxIndentLevels = 64;

    explicit XmlStreamWriter(const std::string& path, AtomicFileOptions options = {});
    ~XmlStreamWriter();
    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    XmlElement AddRoot(std::string_view name);
    // Closes every open element, writes the rest and replaces the file. Throws std::system_error.
    void Finish();

private:
    friend class XmlElement;

    XmlElement Open(std::size_t parentDepth, std::string_view name);
    void Leaf(std::size_t parentDepth, std::string_view name, std::string_view modelText, bool cdata);
    void Base64Leaf(std::size_t parentDepth, std::string_view name, std::string_view bytes);
    void StartLeaf(std::size_t parentDepth, std::string_view name);
    void EndLeaf(std::string_view name);
    void CloseTo(std::size_t depth);
    void CloseStartTag();
    void Indent(std::size_t depth);
    void Put(std::string_view text);
    void Drain();

    AtomicFile m_file;
    std::string m_buffer;
    // The UTF-8 form of the value being written, kept to reuse its memory.
    std::string m_utf8;
    std::vector<std::string> m_open;
    // The last opened element's start tag still lacks its ">": it may stay empty (" />").
    bool m_startTagOpen = false;
};

} // namespace listora
