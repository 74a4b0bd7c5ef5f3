#pragma once

#include "core/date_time.h"
#include "core/guid.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace listora {

class ITMCategory;
class ITMTask;
class TTMArch;
class TTMTask;

// The format of the task records this program writes.
inline constexpr std::int32_t kTaskRecordFormat = 21;
// The first format with ids and the current record layout; older files hold legacy records.
inline constexpr std::int32_t kFirstCurrentTaskFormat = 7;

// Where a task read from a record is filed: the target category when one is given (a paste),
// otherwise the category lookup gives the one with the stored id, or none.
struct TaskRecordOptions {
    ITMCategory* targetCategory = nullptr;
    std::function<ITMCategory*(std::string_view id)> findCategory;
    // The task keeps the id it was created with; the stored one is skipped.
    bool keepNewId = false;
    // The bytes the archive's stream reads in place outlive the tasks read (their list keeps them), so the
    // notes are kept as views of them rather than copies.
    bool lastingBytes = false;
};

// The fewest bytes a task record of the format can take, so that a count can be checked against
// what remains before anything is allocated for it.
std::size_t MinimumTaskRecordSize(std::int32_t format);
std::size_t MinimumLegacyTaskRecordSize(std::int32_t format);

// One task record in the current format; fields without a getter of their own are taken from the
// concrete task when the task is one.
void WriteTaskRecord(TTMArch& archive, const ITMTask& task);
void WriteTaskRecord(TTMArch& archive, const TTMTask& task);

// The id that starts a record of the archive's format (7 and later): none when the options keep new ids or
// the stored text is not a GUID (the task read is then given a new id, as SetId would give it).
std::optional<Guid> ReadTaskRecordId(TTMArch& archive, const TaskRecordOptions& options);

// Fills a task made for the record, with the id ReadTaskRecordId gave, from the rest of the record:
// through the task's setters in record order, then puts back the four stored dates over every stamp the
// setters made. The notes are kept as stored. Damaged data raises listora::ArchiveError.
void ReadTaskRecord(TTMArch& archive, TTMTask& task, const TaskRecordOptions& options);

// Fills a task from a record of a file of format 1 to 6; categoryOfNumber gives the category of the
// stored category number, or none.
void ReadLegacyTaskRecord(TTMArch& archive, TTMTask& task,
                          const std::function<ITMCategory*(std::int32_t number)>& categoryOfNumber);

} // namespace listora
