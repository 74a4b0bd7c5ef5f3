/*
 * Fixes the order of a database file: the header fields, then one block after another, each
 * handled by the object that owns the data. Nothing is written here to mark where a block starts,
 * so reading must follow the writing order exactly, and the stored version decides which blocks to
 * expect.
 */
#include "kernel/database_blocks.h"

#include "kernel/column_layouts.h"
#include "kernel/database_format.h"
#include "filter/filter_manager.h"
#include "filter/legacy_filter.h"
#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task_manager.h"
#include "io/tm_archive.h"

namespace listora {

void WriteDatabase(TTMArch& archive, const DatabaseHeader& header, const DatabaseBlocks& blocks) {
    archive.WriteInt32(kDatabaseFormatVersion);
    archive.WriteByte(header.applicationKind);
    archive.WriteByte(header.isProtected);
    archive.WriteString(header.password);
    blocks.categories.SaveToArchive(archive);
    blocks.tasks.SaveToArchive(archive);
    blocks.filters.SaveToArchive(archive);
    blocks.resources.SaveToArchive(archive);
    blocks.assignments.SaveToArchive(archive);
    blocks.layouts.SaveToArchive(archive);
}

void ReadDatabaseBlocks(TTMArch& archive, DatabaseHeader& header, DatabaseBlocks& blocks) {
    const std::int32_t version = archive.GetVersion();
    header.isProtected = archive.ReadByte();
    header.password = archive.ReadString();
    blocks.categories.LoadFromArchive(archive);
    blocks.tasks.LoadFromArchive(archive);
    // Formats 7 to 18 hold the single legacy filter in the place where later ones hold the filter
    // block.
    if (version < kFirstFormatWithFilterBlock) {
        blocks.legacyFilter.LoadFromArchive(archive);
    } else {
        blocks.filters.LoadFromArchive(archive);
    }
    // For format 7 neither manager is touched, so the caller must have emptied them.
    if (version >= kFirstFormatWithResources) {
        blocks.resources.LoadFromArchive(archive);
        blocks.assignments.LoadFromArchive(archive);
    }
    // Older formats have no layouts: the list is emptied all the same.
    blocks.layouts.LoadFromArchive(archive);
}

} // namespace listora
