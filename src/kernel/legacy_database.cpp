/*
 * Reads an old-format database in file order: password fields where the version has them, one
 * number that is read only to move past it, categories, then tasks. Categories come first because
 * tasks name theirs by number; an unknown number gives a null category.
 */
#include "kernel/legacy_database.h"

#include "kernel/database_format.h"
#include "model/category_manager.h"
#include "model/task_manager.h"
#include "io/tm_archive.h"

#include <map>

namespace listora {

void ReadLegacyDatabase(TTMArch& archive, DatabaseHeader& header, DatabaseBlocks& blocks) {
    if (archive.GetVersion() >= kFirstLegacyFormatWithPassword) {
        header.isProtected = archive.ReadByte();
        header.password = archive.ReadString();
    }
    archive.ReadInt32(); // not used
    std::map<std::int32_t, ITMCategory*> byNumber;
    blocks.categories.LoadLegacyFromArchive(archive, byNumber);
    blocks.tasks.ReadLegacyTasks(archive, [&byNumber](std::int32_t number) -> ITMCategory* {
        const auto found = byNumber.find(number);
        return found != byNumber.end() ? found->second : nullptr;
    });
}

} // namespace listora
