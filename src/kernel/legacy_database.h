#pragma once

#include "kernel/database_blocks.h"

namespace listora {

class TTMArch;

// Reads the rest of a file of format 1 to 6 (the archive holds its version; the version itself has been
// read). Protected and Password (format 4 on) go into header; the categories become children of the
// root and the tasks are added to those already held. A repeated category number or damaged data
// raises listora::ArchiveError.
void ReadLegacyDatabase(TTMArch& archive, DatabaseHeader& header, DatabaseBlocks& blocks);

} // namespace listora
