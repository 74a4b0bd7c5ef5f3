#include "ui/rich_text/rtf_text_decoder.h"

#include "ui/rich_text/code_pages.h"

#include <algorithm>

namespace listora {

QStringView RtfTextDecoder::Flush() {
    m_decoded.resize(0);
    AppendDecoded(m_decoded, m_bytes, m_bytesCodePage);
    m_bytes.clear();
    return m_decoded;
}

bool RtfTextDecoder::DropFallbackOf(RtfToken& token) {
    switch (token.kind) {
    case RtfToken::Kind::Text: {
        // One byte counts as one character: with 1 left, "?abc" loses its "?" and "abc" is still
        // read.
        const std::size_t dropped = std::min<std::size_t>(token.text.size(), static_cast<std::size_t>(m_fallback));
        m_fallback -= static_cast<int>(dropped);
        token.text.remove_prefix(dropped);
        return token.text.empty();
    }
    case RtfToken::Kind::HexByte:
    case RtfToken::Kind::ControlSymbol:
    case RtfToken::Kind::Binary:
        --m_fallback;
        return true;
    default:
        // A brace or control word ends the fallback early and is itself still read.
        m_fallback = 0;
        return false;
    }
}

} // namespace listora
