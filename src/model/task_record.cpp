/*
 * Turns a task into the flat sequence of fields an archive holds, and back. Nothing in the stream
 * names a field, so the writer, the readers and the two minimum sizes all have to agree on order
 * and width. The current layout is read in two steps: ReadTaskRecordId takes the leading id, the
 * caller makes the task, and ReadTaskRecord continues from where the stream then stands. The
 * archive's version decides which later fields are present. Files of format 1 to 6 go through a
 * separate reader, and nothing here writes that layout.
 */
#include "model/task_record.h"

#include "core/itm_category.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "model/task.h"
#include "model/task_note.h"
#include "io/archive_error.h"
#include "io/tm_archive.h"

namespace listora {

namespace {

// Stored widths, which the minimum sizes add up. Flags and enums both count as one byte.
constexpr std::size_t kInt32 = 4;
constexpr std::size_t kDouble = 8;
constexpr std::size_t kByte = 1;
// An empty string is its length alone.
constexpr std::size_t kString = kInt32;

// Kinds that no rule exists for make the task an ordinary one-off task rather than a recurring task
// without a rule.
TRecurrenceKind RecurrenceKindOf(std::int32_t value) {
    // Both ends are checked because the number comes straight from the file: -1 and
    // kRecurrenceKindCount itself both give rkOnce.
    return value >= 0 && value < kRecurrenceKindCount ? static_cast<TRecurrenceKind>(value) : rkOnce;
}

// Any number other than rmBefore is read as rmAt, so an unknown kind never reaches the task.
TReminderKind ReminderKindOf(std::int32_t value) {
    return value == rmBefore ? rmBefore : rmAt;
}

// The range test relies on the units being numbered without gaps from ruMinutes to ruWeeks. A
// number outside it becomes minutes.
TReminderUnit ReminderUnitOf(std::int32_t value) {
    return value >= ruMinutes && value <= ruWeeks ? static_cast<TReminderUnit>(value) : ruMinutes;
}

// A text most tasks leave empty, as a new task has it: an empty one changes nothing and makes no string.
void SetRareText(TTMTask& task, void (TTMTask::*set)(const std::string&), std::string_view text) {
    // Skipping the setter is right only for a freshly made task; on a task already in use the old
    // text would stay.
    if (!text.empty()) {
        (task.*set)(std::string(text));
    }
}

// Old files store the priority as a plain byte, mapped here by value rather than cast. A byte
// above 2 leaves the task's priority as it is.
TTaskPriority PriorityOfLegacy(std::uint8_t value, TTaskPriority current) {
    switch (value) {
    case 0:
        return tpLow;
    case 1:
        return tpNormal;
    case 2:
        return tpHigh;
    default:
        return current;
    }
}

} // namespace

// Every string counts as empty, so the result is a true lower bound: 94 bytes before format 12,
// 106 at 12, 134 at 13, 142 at 14, 146 at 17 and 162 from 18 on. A field added to the record needs
// its own step here, under the same format test as in ReadTaskRecord.
std::size_t MinimumTaskRecordSize(std::int32_t format) {
    // Id, name, note; priority, due flag, due date, done; category id; reminder flag, date, time, file,
    // e-mail, message box; complete, status; four dates; URL.
    std::size_t size = 3 * kString + 2 * kByte + kDouble + kByte + kString + kByte + 2 * kDouble + 2 * kString + kByte +
                       kInt32 + kByte + 4 * kDouble + kString;
    if (format >= 12) {
        size += kInt32 + 2 * kInt32; // an empty rule list, the two kinds
    }
    if (format >= 13) {
        size += 3 * kInt32 + 2 * kDouble;
    }
    if (format >= 14) {
        size += kDouble;
    }
    if (format >= 17) {
        size += kString;
    }
    if (format >= 18) {
        size += 2 * kDouble;
    }
    return size;
}

// Gives 48 bytes for formats 1 and 2, 52 from 3, 56 from 5 and 57 for 6, following the format
// tests of ReadLegacyTaskRecord.
std::size_t MinimumLegacyTaskRecordSize(std::int32_t format) {
    std::size_t size = kInt32 + 2 * kString + 2 * kByte + kDouble + kByte + kInt32 + kByte + 2 * kDouble + kString;
    if (format >= 3) {
        size += kInt32;
    }
    if (format >= 5) {
        size += kString;
    }
    if (format >= 6) {
        size += kByte;
    }
    return size;
}

namespace {

// A record of any task; own is the same task when it is one of this program's (then the getters need no
// virtual call, and the fields without a getter of their own are taken from it).
template <typename Task> void WriteRecord(TTMArch& archive, const Task& task, const TTMTask* own) {
    // The id's text is written from the GUID itself, so that saving makes no text a task was never asked for.
    char id[Guid::kTextLength];
    // The buffer has no room for a terminator, so the view below is given its length explicitly.
    task.GetGuid().ToChars(id);
    archive.WriteString(std::string_view(id, sizeof id));
    archive.WriteString(task.GetName());
    // Another implementation of ITMTask offers no stored bytes, so its note is written as the text
    // it gives.
    archive.WriteString(own != nullptr ? own->GetStoredNote() : task.GetNoteText());
    archive.WriteEnum(task.GetPriority());
    archive.WriteBool(task.GetIsDueDate());
    archive.WriteDouble(task.GetDueDate());
    archive.WriteBool(task.GetDone());
    archive.WriteString(task.GetCategory() != nullptr ? std::string_view(task.GetCategory()->GetId())
                                                      : std::string_view());
    archive.WriteBool(task.GetIsReminder());
    archive.WriteDouble(task.GetReminderDate());
    archive.WriteDouble(task.GetReminderTime());
    archive.WriteString(task.GetReminderFile());
    archive.WriteString(task.GetReminderEMail());
    archive.WriteBool(task.GetReminderMsgBox());
    archive.WriteInt32(task.GetComplete());
    archive.WriteEnum(task.GetStatus());
    archive.WriteDouble(task.GetDateCreated());
    archive.WriteDouble(task.GetDateOpened());
    archive.WriteDouble(task.GetDateCompleted());
    archive.WriteDouble(task.GetDateModified());
    archive.WriteString(task.GetURL());
    if (own != nullptr) {
        own->SaveRulesToArchive(archive);
    } else if (const ITMRecurrenceRuleList* rules = task.GetRecurrenceRules()) {
        rules->SaveToArchive(archive);
    } else {
        // A task without a rule list still writes a count of zero; without it the reader would
        // take the recurrence kind for the start of the list.
        archive.WriteInt32(0);
    }
    archive.WriteInt32(task.GetRecurrenceKind());
    archive.WriteInt32(task.GetLastRecurrenceKind());
    archive.WriteInt32(task.GetReminderKind());
    archive.WriteInt32(task.GetRemindRelativeValue());
    archive.WriteInt32(task.GetRemindRelativeKind());
    // The interface has no getter for this reference date or for the due date value two lines
    // below, so the due date fills both places for a foreign task.
    archive.WriteDouble(own != nullptr ? own->GetReminderDueRef() : task.GetDueDate());
    archive.WriteDouble(task.GetNextReminder());
    archive.WriteDouble(own != nullptr ? own->GetDueDateValue() : task.GetDueDate());
    archive.WriteString(own != nullptr ? own->GetStoredNoteRTF() : task.GetNoteRTFText());
    archive.WriteDouble(task.GetEstimatedTime());
    archive.WriteDouble(task.GetActualTime());
}

} // namespace

void WriteTaskRecord(TTMArch& archive, const ITMTask& task) {
    // The cast picks the template instance: a TTMTask is written through its concrete type,
    // anything else through the interface.
    if (const auto* own = dynamic_cast<const TTMTask*>(&task)) {
        WriteRecord(archive, *own, own);
    } else {
        WriteRecord(archive, task, nullptr);
    }
}

void WriteTaskRecord(TTMArch& archive, const TTMTask& task) {
    WriteRecord(archive, task, &task);
}

std::optional<Guid> ReadTaskRecordId(TTMArch& archive, const TaskRecordOptions& options) {
    const std::int32_t format = archive.GetVersion();
    // A legacy record starts with a number, not a string; read as an id, that number would be
    // taken for a text length and the rest would be misread.
    if (format < kFirstCurrentTaskFormat) {
        throw ArchiveError("A task record of format " + std::to_string(format) + " has the legacy layout");
    }
    std::string spare;
    // The id is read even when it is not wanted, because ReadTaskRecord expects the stream to
    // stand at the name. The view may point into spare, so it is parsed before spare goes away.
    const std::string_view id = archive.ReadStringView(spare);
    return options.keepNewId ? std::nullopt : Guid::Parse(id);
}

void ReadTaskRecord(TTMArch& archive, TTMTask& task, const TaskRecordOptions& options) {
    const std::int32_t format = archive.GetVersion();
    if (format < kFirstCurrentTaskFormat) {
        throw ArchiveError("A task record of format " + std::to_string(format) + " has the legacy layout");
    }

    // Scratch for the texts that are only looked at; most are looked at where the stream holds them.
    std::string spare;
    // All views below share spare, so each must be used up before the next ReadStringView, which
    // may overwrite it.
    task.SetName(archive.ReadStringView(spare));
    // The note as stored: a view of the stream's bytes when they outlive the task, otherwise a copy.
    const std::string_view note = archive.ReadStringView(spare);
    // A view that starts at spare's own buffer is scratch and must be copied, even when the
    // stream's bytes last.
    const bool noteLasts = options.lastingBytes && note.data() != spare.data();
    task.SetStoredNote(note, noteLasts);
    task.SetPriority(archive.ReadEnum<TTaskPriority>());
    task.SetIsDueDate(archive.ReadBool());
    task.SetDueDate(archive.ReadDouble());
    task.SetDone(archive.ReadBool());
    // Read even when a target category overrides it, to keep the stream in step.
    const std::string_view categoryId = archive.ReadStringView(spare);
    if (options.targetCategory != nullptr) {
        task.SetCategory(options.targetCategory);
    } else {
        task.SetCategory(options.findCategory ? options.findCategory(categoryId) : nullptr);
    }
    task.SetIsReminder(archive.ReadBool());
    task.SetReminderDate(archive.ReadDouble());
    task.SetReminderTime(archive.ReadDouble());
    SetRareText(task, &TTMTask::SetReminderFile, archive.ReadStringView(spare));
    SetRareText(task, &TTMTask::SetReminderEMail, archive.ReadStringView(spare));
    task.SetReminderMsgBox(archive.ReadBool());
    task.SetComplete(archive.ReadInt32());
    task.SetStatus(archive.ReadEnum<TTaskStatus>());
    // Held back: every setter below stamps, and the stored dates must win.
    const DateTime dateCreated = archive.ReadDouble();
    const DateTime dateOpened = archive.ReadDouble();
    const DateTime dateCompleted = archive.ReadDouble();
    const DateTime dateModified = archive.ReadDouble();
    SetRareText(task, &TTMTask::SetURL, archive.ReadStringView(spare));

    // Each test below matches a format that added fields. For an older file nothing is read, and
    // the task keeps the values it was made with.
    if (format >= 12) {
        // A false result leads to a full load from the same archive, so it must leave the stream
        // where LoadFromArchive starts. The list is completed before it is compacted.
        if (!task.LoadDefaultRules(archive)) {
            task.GetRecurrenceRules()->LoadFromArchive(archive);
            task.CompleteRuleList();
            task.CompactRuleList();
        }
        task.SetRecurrenceKind(RecurrenceKindOf(archive.ReadInt32()));
        task.SetLastRecurrenceKind(RecurrenceKindOf(archive.ReadInt32()));
    }
    if (format >= 13) {
        task.SetReminderKind(ReminderKindOf(archive.ReadInt32()));
        task.SetRemindRelativeValue(archive.ReadInt32());
        task.SetRemindRelativeKind(ReminderUnitOf(archive.ReadInt32()));
        task.SetReminderDueRef(archive.ReadDouble());
        task.SetNextReminder(archive.ReadDouble());
    }
    if (format >= 14) {
        // Comes after SetDueDate above, so the stored value has the last word.
        task.SetDueDateValue(archive.ReadDouble());
    }
    if (format >= 17) {
        const std::string_view rtf = archive.ReadStringView(spare);
        task.SetStoredNoteRTF(rtf, options.lastingBytes && rtf.data() != spare.data());
    }
    if (format >= 18) {
        task.SetEstimatedTime(archive.ReadDouble());
        task.SetActualTime(archive.ReadDouble());
    }
    // A record without a rich note, as in every file before format 17, takes the plain note's
    // bytes instead. They are the note's bytes, so noteLasts decides between view and copy, not a
    // test on the rich text.
    if (task.GetStoredNoteRTF().empty() && !task.GetStoredNote().empty()) {
        task.SetStoredNoteRTF(task.GetStoredNote(), noteLasts);
    }
    // A recurring task stored as done is opened again, with its active rule starting from now.
    // This has to wait until the rules and kinds have been read.
    if (task.IsRecurring() && task.GetDone()) {
        task.SetDone(false);
        if (ITMRecurrenceRule* rule = task.GetActiveRule()) {
            rule->SetStart(task.Now());
        }
    }
    // Must stay the last step; a setter called after it could stamp over a stored date.
    task.SetDateCreated(dateCreated);
    task.SetDateOpened(dateOpened);
    task.SetDateCompleted(dateCompleted);
    task.SetDateModified(dateModified);
}

// The caller picks this reader for formats 1 to 6. These records hold no dates, so none are put
// back and whatever the setters stamp remains.
void ReadLegacyTaskRecord(TTMArch& archive, TTMTask& task,
                          const std::function<ITMCategory*(std::int32_t number)>& categoryOfNumber) {
    const std::int32_t format = archive.GetVersion();
    // Read only to move past it; the task keeps the id it already has.
    archive.ReadInt32();
    task.SetName(archive.ReadString());
    // Split into lines here, whereas ReadTaskRecord keeps the note's bytes as stored.
    task.SetNote(NoteLines(archive.ReadString()));
    task.SetPriority(PriorityOfLegacy(archive.ReadByte(), task.GetPriority()));
    task.SetIsDueDate(archive.ReadBool());
    task.SetDueDate(archive.ReadDouble());
    task.SetDone(archive.ReadBool());
    const std::int32_t categoryNumber = archive.ReadInt32();
    task.SetCategory(categoryOfNumber ? categoryOfNumber(categoryNumber) : nullptr);
    task.SetIsReminder(archive.ReadBool());
    task.SetReminderDate(archive.ReadDouble());
    task.SetReminderTime(archive.ReadDouble());
    task.SetReminderFile(archive.ReadString());
    if (format >= 3) {
        task.SetComplete(archive.ReadInt32());
        // The status is derived from the progress: 40 makes the task open, while 0 and 100 leave
        // the status alone. The value is asked back from the task, so what counts is what
        // SetComplete made of it.
        if (task.GetComplete() >= 1 && task.GetComplete() <= 99) {
            task.SetStatus(tsOpen);
        }
    }
    if (format >= 5) {
        task.SetReminderEMail(archive.ReadString());
    }
    if (format >= 6) {
        task.SetReminderMsgBox(archive.ReadBool());
    }
}

} // namespace listora
