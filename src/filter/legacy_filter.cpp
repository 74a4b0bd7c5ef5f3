/*
 * Reads past the old filter record field by field, replacing whatever the object held before.
 */
#include "filter/legacy_filter.h"

#include "io/archive_count.h"
#include "io/tm_archive.h"

namespace listora {

void TTMFilter::LoadFromArchive(TTMArch& archive) {
    m_firstByte = archive.ReadByte();
    m_date = archive.ReadDouble();
    m_secondByte = archive.ReadByte();
    // Each text needs at least its 4-byte length, so 20 remaining bytes allow at most five.
    const std::int32_t count = listora::ReadRecordCount(archive, 4, "legacy filter texts");
    m_texts.clear();
    m_texts.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        m_texts.push_back(archive.ReadString());
    }
}

void TTMFilter::Clear() {
    m_firstByte = 0;
    m_date = 0.0;
    m_secondByte = 0;
    m_texts.clear();
}

} // namespace listora
