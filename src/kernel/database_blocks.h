#pragma once

#include <cstdint>
#include <string>

namespace listora {

class TSTColumnListList;
class TTMArch;
class TTMAssignmentManager;
class TTMCategoryManager;
class TTMFilter;
class TTMFilterManager;
class TTMResourceManager;
class TTMTaskManager;

// Everything a database file holds besides its header, as the kernel owns it.
struct DatabaseBlocks {
    TTMCategoryManager& categories;
    TTMTaskManager& tasks;
    TTMFilter& legacyFilter;
    TTMFilterManager& filters;
    TTMResourceManager& resources;
    TTMAssignmentManager& assignments;
    TSTColumnListList& layouts;
};

// The header fields that follow the format version.
struct DatabaseHeader {
    std::uint8_t applicationKind = 0;
    std::uint8_t isProtected = 0;
    // Exactly as it goes into (or came from) the file.
    std::string password;
};

// A whole database in the current format, the version first.
void WriteDatabase(TTMArch& archive, const DatabaseHeader& header, const DatabaseBlocks& blocks);

// Protected, Password and every block of a file of format 7 or later, whose version the archive holds
// and whose kind byte has been read. Damaged data raises listora::ArchiveError.
void ReadDatabaseBlocks(TTMArch& archive, DatabaseHeader& header, DatabaseBlocks& blocks);

} // namespace listora
