#pragma once

#include "core/date_time.h"

#include <cstdint>
#include <string>
#include <vector>

namespace listora {

class TTMArch;

// The single filter record of databases older than format 19. It is read so that the fields after it
// can be, and is never written or used otherwise: such a database opens with an empty work filter.
class TTMFilter {
public:
    // A byte, a double, a byte, then an int32 count and that many texts. A count the remaining bytes
    // cannot hold throws listora::ArchiveError.
    void LoadFromArchive(TTMArch& archive);
    void Clear();

    std::uint8_t GetFirstByte() const { return m_firstByte; }
    listora::DateTime GetDate() const { return m_date; }
    std::uint8_t GetSecondByte() const { return m_secondByte; }
    const std::vector<std::string>& GetTexts() const { return m_texts; }

private:
    std::uint8_t m_firstByte = 0;
    listora::DateTime m_date = 0.0;
    std::uint8_t m_secondByte = 0;
    std::vector<std::string> m_texts;
};

} // namespace listora
