#pragma once

#include <QTextDocument>

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace listora {

// The rich readings of the notes that rows preview, so that painting a row reads its note's RTF once and
// not on every repaint. Kept by the note's text, so an edited note is read afresh; the cache is emptied
// once it holds more notes than a few screens show.
class RichPreviewCache {
public:
    // The document of the RTF text, laid out to the width.
    QTextDocument& Document(std::string_view rtf, int width);

private:
    std::unordered_map<std::size_t, std::unique_ptr<QTextDocument>> m_documents;
};

} // namespace listora
