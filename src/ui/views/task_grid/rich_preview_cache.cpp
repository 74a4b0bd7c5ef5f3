/*
 * Turns RTF into laid-out documents kept under a hash of the text; the width is no part of the
 * key, so a document is laid out again when the width changes.
 */
#include "ui/views/task_grid/rich_preview_cache.h"

#include "ui/rich_text/rtf_reader.h"

#include <functional>

namespace listora {

namespace {

constexpr std::size_t kMostNotesKept = 512;

} // namespace

QTextDocument& RichPreviewCache::Document(std::string_view rtf, int width) {
    const std::size_t key = std::hash<std::string_view>{}(rtf);
    auto found = m_documents.find(key);
    if (found == m_documents.end()) {
        if (m_documents.size() >= kMostNotesKept) {
            // Documents handed out earlier die here, so a caller must not keep the reference past
            // its next call.
            m_documents.clear();
        }
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentMargin(0);
        ReadRtf(rtf, *document);
        found = m_documents.emplace(key, std::move(document)).first;
    }
    QTextDocument& document = *found->second;
    if (document.textWidth() != width) {
        document.setTextWidth(width);
    }
    return document;
}

} // namespace listora
