#include "kernel/facade.h"

#include "kernel/column_layouts.h"
#include "core/ports/clipboard_port.h"
#include "core/clock.h"
#include "kernel/database_blocks.h"
#include "kernel/database_format.h"
#include "core/diagnostics.h"
#include "core/itm_category.h"
#include "core/itm_kernel_listener.h"
#include "core/itm_task.h"
#include "kernel/legacy_database.h"
#include "kernel/password_hash.h"
#include "core/ports/prompter.h"
#include "core/scoped_update.h"
#include "kernel/task_clipboard.h"
#include "kernel/undo_history.h"
#include "filter/filter_manager.h"
#include "filter/filter_struct.h"
#include "filter/filter_value_provider.h"
#include "filter/legacy_filter.h"
#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task_manager.h"
#include "scheduling/recurrence_rule_factory.h"
#include "io/archive_error.h"
#include "storage/database_file.h"
#include "io/file_bytes.h"
#include "io/file_stream.h"
#include "io/memory_stream.h"
#include "io/stream_error.h"
#include "io/tm_archive.h"
#include "storage/xml_export.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace listora {

namespace {

constexpr const char* kDiagnostics = "listora.kernel";
constexpr const char* kDefaultCategoryName = "My Tasks";
constexpr std::int32_t kDefaultCategoryImage = 1;
// How much larger than twice its need the room of a save may be and still be used.
constexpr std::size_t kSaveRoomSlack = std::size_t{4} << 20;

// While a database is read, every "now" the model asks for is the moment the reading began: the database
// is read at one instant, and the clock (a time-zone conversion each time) is asked once, not for every
// task made and every field stamped.
class LoadInstant {
public:
    // The real clock is noted and asked in the initializers, before the body puts the fixed one in
    // its place.
    explicit LoadInstant(listora::ModelContext& context)
        : m_context(context), m_previous(context.clock), m_instant(context.clock->Now()) {
        m_context.clock = &m_instant;
    }
    // Runs when reading throws as well; otherwise the context would keep pointing at a clock that
    // no longer exists.
    ~LoadInstant() { m_context.clock = m_previous; }
    LoadInstant(const LoadInstant&) = delete;
    LoadInstant& operator=(const LoadInstant&) = delete;

private:
    listora::ModelContext& m_context;
    const listora::Clock* m_previous;
    listora::ManualClock m_instant;
};

// True when path names the file open at descriptor.
bool NamesFile(const std::filesystem::path& path, int descriptor) {
    struct stat named {};
    struct stat held {};
    // Device and inode together identify a file, so a different file that has since taken over the
    // path gives false, as does a failed stat.
    return ::fstat(descriptor, &held) == 0 && ::stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}

} // namespace

// Marks the kernel busy for a scope, exceptions included. The flag is not counted: an inner guard
// would clear it for the outer one, so callers test m_busy before making a guard.
class TTMFacade::BusyGuard {
public:
    explicit BusyGuard(TTMFacade& kernel) : m_kernel(kernel) { m_kernel.m_busy = true; }
    ~BusyGuard() { m_kernel.m_busy = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    TTMFacade& m_kernel;
};

TTMFacade::TTMFacade(const listora::Clock& clock, listora::Prompter& prompter, listora::LocaleFormats locale,
                     TApplicationKind kind)
    : m_applicationKind(kind), m_formatVersion(listora::kDatabaseFormatVersion) {
    m_context.clock = &clock;
    m_context.prompter = &prompter;
    m_context.locale = std::move(locale);
    m_ruleFactory = std::make_unique<TTMRecurrenceRuleFactory>(m_context);
    m_context.ruleFactory = m_ruleFactory.get();

    m_eventManager = std::make_unique<TTMEventManager>();
    m_taskManager = std::make_unique<TTMTaskManager>(*this, m_context);
    m_categoryManager = std::make_unique<TTMCategoryManager>(*this, m_context);
    m_currentFilter = std::make_unique<TTMFilter>();
    m_resourceManager = std::make_unique<TTMResourceManager>(*this, m_context);
    m_assignmentManager = std::make_unique<TTMAssignmentManager>(*this, m_context);
    m_columnLayouts = std::make_unique<TSTColumnListList>();
    m_filterManager = std::make_unique<TTMFilterManager>(*this, m_context);
    m_filterManager->SetValueProvider(&listora::ProvideKernelFilterValue);
    m_filterStruct = std::make_unique<TTMFilterStruct>(*this);
    m_filterStruct->AddStandardEntries();
    // The category selection is always part of the work filter.
    m_filterManager->AddFixedField(*m_filterStruct, std::string(listora::kCategoryFieldKey));
    m_categoryManager->SetCategoryForgetter(
        [this](const std::string& categoryId) { m_filterManager->ForgetCategory(categoryId); });
    m_history = std::make_unique<listora::UndoHistory>(*this);
}

TTMFacade::~TTMFacade() {
    m_history.reset();
    m_stream.reset();
    m_categoryManager->SetCategoryForgetter(nullptr);
    m_filterManager.reset();
    m_filterStruct.reset();
    m_columnLayouts.reset();
    m_assignmentManager.reset();
    m_resourceManager.reset();
    m_currentFilter.reset();
    m_categoryManager.reset();
    m_taskManager.reset();
    m_eventManager.reset();
}

ITMFilterManager* TTMFacade::GetFilterManager() const {
    return m_filterManager.get();
}

ITMFilterStruct* TTMFacade::GetFilterStruct() const {
    return m_filterStruct.get();
}

ITMTaskManager* TTMFacade::GetTaskManager() const {
    return m_taskManager.get();
}

ITMCategoryManager* TTMFacade::GetCategoryManager() const {
    return m_categoryManager.get();
}

ITMResourceManager* TTMFacade::GetResourceManager() const {
    return m_resourceManager.get();
}

ITMAssignmentManager* TTMFacade::GetAssignmentManager() const {
    return m_assignmentManager.get();
}

// Only the outermost call is announced: two nested pairs take the count through 1, 2, 1, 0 and
// give one begin and one end notice.
void TTMFacade::BeginUpdate() {
    if (m_updateCount++ == 0) {
        m_listeners.Notify(&ITMKernelListener::OnBeginUpdate);
        m_eventManager->BeginUpdate();
    }
}

void TTMFacade::EndUpdate() {
    if (m_updateCount == 0) {
        return;
    }
    if (--m_updateCount == 0) {
        m_history->BatchEnded();
        m_eventManager->EndUpdate();
        m_listeners.Notify(&ITMKernelListener::OnEndUpdate);
    }
}

void TTMFacade::SetStream(std::unique_ptr<listora::Stream> stream) {
    m_stream = std::move(stream);
    m_filePath.clear();
    if (const auto* file = dynamic_cast<const listora::FileStream*>(m_stream.get())) {
        m_filePath = file->Path();
    }
    ITMCategory* root = m_categoryManager->GetRoot();
    if (m_stream != nullptr && root->GetChildCount() == 0) {
        listora::ScopedUpdate<TTMFacade> batch(this);
        ITMCategory* category = root->AddChild();
        category->SetName(kDefaultCategoryName);
        category->SetImageIndex(kDefaultCategoryImage);
        m_categoryManager->NotifyCategoryAdded(category);
    }
    // Another database, or none: nothing done to the one before can be undone in it.
    m_history->Clear();
}

bool TTMFacade::OpenFile(const std::filesystem::path& path, bool createIfMissing) {
    std::unique_ptr<listora::FileStream> stream;
    try {
        stream = listora::OpenDatabaseFile(path, createIfMissing);
    } catch (const listora::DatabaseFileError& error) {
        listora::Diagnostic(kDiagnostics, error.what());
        // The reason names the file.
        m_context.prompter->ShowError(std::string(listora::kReadErrorMessage) + "\r" + error.what());
        return false;
    }
    SetStream(std::move(stream));
    return true;
}

// The model stays as it is; without a stream, Save and PrepareSave do nothing.
void TTMFacade::DropStream() {
    m_stream.reset();
    m_filePath.clear();
}

listora::DatabaseBlocks TTMFacade::Blocks() const {
    return listora::DatabaseBlocks{*m_categoryManager, *m_taskManager,       *m_currentFilter, *m_filterManager,
                                   *m_resourceManager, *m_assignmentManager, *m_columnLayouts};
}

void TTMFacade::NotifyAfterLoad(bool sameVersion) {
    // Null when no stream is set, since Load sends this notice then too.
    listora::Stream* stream = m_stream.get();
    m_listeners.Notify(&ITMKernelListener::OnAfterLoad, stream, sameVersion);
}

void TTMFacade::RunPasswordCheck() {
    m_passwordRejected = false;
    // Without protection or without a check installed, the database counts as accepted. Otherwise
    // the check gives its verdict through the second argument.
    if (m_protected != 0 && m_passwordCheck) {
        m_passwordCheck(m_password, m_passwordRejected);
    }
}

bool TTMFacade::Load(bool saveIfOld) {
    if (m_busy) {
        return false;
    }
    bool loaded = false;
    bool rewrite = false;
    {
        // A load replaces the model: what it does is no step, and what was done before cannot be undone.
        listora::UndoHistory::ScopedPause pause(*m_history);
        BusyGuard busy(*this);
        if (m_stream != nullptr && m_stream->Position() < m_stream->Size()) {
            loaded = LoadFromStream(saveIfOld, rewrite);
        } else {
            listora::ScopedUpdate<TTMFacade> batch(this);
            NotifyAfterLoad(false);
            loaded = true;
        }
        if (loaded) {
            m_taskManager->CheckReminders();
        } else if (m_readFailure.empty()) {
            m_context.prompter->ShowError(listora::kReadErrorMessage);
        } else {
            // Which file, and what is wrong with it.
            m_context.prompter->ShowError(std::string(listora::kReadErrorMessage) + "\r" + m_readFailure);
        }
    }
    if (rewrite) {
        // The database has been read; failing to convert it leaves the old file whole and readable, and
        // the next save tries again. The user still learns why.
        try {
            Save();
        } catch (const std::exception& error) {
            m_context.prompter->ShowError(error.what());
        }
    }
    return loaded;
}

bool TTMFacade::LoadFromStream(bool saveIfOld, bool& rewrite) {
    listora::ScopedUpdate<TTMFacade> batch(this);
    m_readFailure.clear();
    try {
        // A database file is read from its bytes taken whole, which the model may keep views of (the notes)
        // instead of copies; the file stream then stands where the reading ended.
        auto* file = dynamic_cast<listora::FileStream*>(m_stream.get());
        std::unique_ptr<listora::MemoryStream> whole;
        if (file != nullptr) {
            file->Flush();
            const std::uint64_t start = file->Position();
            std::shared_ptr<const listora::FileBytes> bytes = listora::FileBytes::Take(
                file->Descriptor(), file->Path(),
                m_holdsDatabaseLong ? listora::FileBytes::Source::PrivateCopy : listora::FileBytes::Source::Mapped);
            m_readBytes = bytes;
            whole = std::make_unique<listora::MemoryStream>(std::move(bytes));
            whole->Seek(start);
        }
        listora::Stream& source = whole ? *whole : *m_stream;
        TTMArch archive(source, listora::ArchiveMode::Read);
        const std::int32_t version = archive.ReadInt32();
        if (version < listora::kOldestDatabaseFormat || version > listora::kDatabaseFormatVersion) {
            throw listora::ArchiveError("Unknown database format " + std::to_string(version));
        }
        archive.SetVersion(version);
        listora::DatabaseHeader header;
        listora::DatabaseBlocks blocks = Blocks();
        if (version < listora::kFirstCurrentDatabaseFormat) {
            LoadInstant instant(m_context);
            listora::ReadLegacyDatabase(archive, header, blocks);
        } else {
            const std::uint8_t kind = archive.ReadByte();
            archive.SetSourceKind(kind);
            if ((static_cast<std::uint8_t>(m_applicationKind) & 0x7F) < kind) {
                DropStream();
                m_context.prompter->ShowError(listora::kForeignKindMessage);
                return false;
            }
            // These two blocks add to what their managers hold: another database's must go first.
            m_assignmentManager->ClearAssignments();
            m_resourceManager->ClearResources();
            LoadInstant instant(m_context);
            listora::ReadDatabaseBlocks(archive, header, blocks);
        }
        if (file != nullptr) {
            file->Seek(whole->Position());
        }
        m_protected = header.isProtected;
        m_password = std::move(header.password);
        RunPasswordCheck();
        if (m_passwordRejected) {
            // Whatever the format, nothing of a database whose password was not given stays in memory.
            Clear();
            NotifyAfterLoad(false);
            DropStream();
            return true;
        }
        const bool sameVersion = version == listora::kDatabaseFormatVersion;
        NotifyAfterLoad(sameVersion);
        LetReadFilePagesGo();
        rewrite = version < listora::kFirstCurrentDatabaseFormat || (!sameVersion && saveIfOld);
        return true;
    } catch (const std::exception& error) {
        listora::Diagnostic(kDiagnostics, std::string("Cannot read the database: ") + error.what());
        const auto* system = dynamic_cast<const std::system_error*>(&error);
        const std::string reason =
            system != nullptr ? system->code().message() : "the file is damaged (" + std::string(error.what()) + ")";
        m_readFailure = m_filePath.empty() ? reason : m_filePath.string() + ": " + reason;
        DropStream();
        Clear();
        return false;
    }
}

void TTMFacade::Save() {
    if (m_stream == nullptr || m_busy) {
        return;
    }
    BusyGuard busy(*this);
    // The password never reaches the file in plain text, whatever form it was read in.
    const std::string password = listora::StoredPasswordForm(m_password);
    if (m_filePath.empty()) {
        SaveInPlace(*m_stream, password);
    } else {
        SaveReplacingFile(password);
    }
    // Reached only when the write succeeded; an exception leaves the password in memory as it was.
    m_password = password;
}

std::size_t TTMFacade::SaveRoomSize() const {
    if (m_stream == nullptr || m_filePath.empty()) {
        return 0;
    }
    // The new file is about as long as the one it replaces: room for that much at once spares copying
    // the bytes as they grow.
    const std::uint64_t previous = m_stream->Size();
    // Adds an eighth for growth: a file of 8000 bytes asks for room of 9000.
    return static_cast<std::size_t>(previous + previous / 8);
}

listora::PreparedDatabase TTMFacade::PrepareSave(listora::BulkMemory room) {
    listora::PreparedDatabase prepared;
    if (m_stream == nullptr || m_busy || m_filePath.empty()) {
        return prepared;
    }
    BusyGuard busy(*this);
    const std::string password = listora::StoredPasswordForm(m_password);
    const std::size_t wanted = SaveRoomSize();
    // Room kept for a much larger database (another file was opened since) is not held on to.
    const bool fresh = room.Size() < wanted || room.Size() > 2 * wanted + kSaveRoomSlack;
    if (fresh) {
        // Ordinary pages: a huge page can keep a fault waiting while the system gathers one, ordinary
        // ones are always to be had.
        room = listora::BulkMemory(wanted, listora::BulkMemory::Pages::Small);
    }
    {
        // Fresh memory is backed on other threads just ahead of the bytes being built into it, so this
        // thread seldom waits for a page fault, and the memory is held only while a save needs it; room
        // given again is backed already.
        std::optional<listora::BulkMemoryBacker> backer;
        if (fresh) {
            backer.emplace(room);
        }
        prepared.contents = std::make_unique<listora::BulkMemoryStream>(std::move(room));
        WriteWhole(*prepared.contents, password);
    }
    prepared.target = m_filePath;
    prepared.modeLimit = SavedModeLimit();
    m_password = password;
    return prepared;
}

// Takes over the file that a caller wrote from PrepareSave. If another database was opened
// meanwhile, or the path names another file by now, the offer is refused and the current stream
// stays.
bool TTMFacade::AdoptSavedFile(std::unique_ptr<listora::FileStream> file) {
    if (file == nullptr || m_busy || m_stream == nullptr || m_filePath.empty() ||
        !NamesFile(m_filePath, file->Descriptor())) {
        return false;
    }
    m_stream = std::move(file);
    return true;
}

std::string TTMFacade::SaveToMemory() const {
    listora::MemoryStream stream;
    TTMArch archive(stream, listora::ArchiveMode::Write);
    listora::DatabaseHeader header;
    header.applicationKind = static_cast<std::uint8_t>(m_applicationKind);
    header.isProtected = m_protected;
    header.password = m_password;
    listora::WriteDatabase(archive, header, Blocks());
    return stream.TakeBytes();
}

void TTMFacade::WriteWhole(listora::Stream& stream, const std::string& password) {
    m_listeners.Notify(&ITMKernelListener::OnBeforeSave, &stream);
    TTMArch archive(stream, listora::ArchiveMode::Write);
    listora::DatabaseHeader header;
    header.applicationKind = static_cast<std::uint8_t>(m_applicationKind);
    header.isProtected = m_protected;
    header.password = password;
    listora::WriteDatabase(archive, header, Blocks());
    m_listeners.Notify(&ITMKernelListener::OnAfterSave, &stream);
    LetReadFilePagesGo();
}

void TTMFacade::LetReadFilePagesGo() const {
    if (!m_holdsDatabaseLong) {
        return;
    }
    if (const std::shared_ptr<const listora::FileBytes> bytes = m_readBytes.lock()) {
        bytes->LetPagesGo();
    }
}

void TTMFacade::SaveInPlace(listora::Stream& stream, const std::string& password) {
    stream.Seek(0);
    WriteWhole(stream, password);
    // Cuts off what remains of a longer earlier version: after 900 bytes written over 1000, the
    // last 100 go.
    stream.SetSize(stream.Position());
    stream.Flush();
}

mode_t TTMFacade::SavedModeLimit() const {
    // A protected database is nobody else's to read: others lose their access; a group the user shares the
    // file with keeps its own.
    return m_protected != 0 ? 07770 : 07777;
}

void TTMFacade::SaveReplacingFile(const std::string& password) {
    listora::DatabaseFileReplacement replacement(m_filePath, SavedModeLimit());
    try {
        WriteWhole(replacement.Stream(), password);
    } catch (const listora::StreamError& error) {
        listora::ThrowDatabaseWriteError(m_filePath, error);
    }
    m_stream = replacement.Commit();
}

void TTMFacade::Clear() {
    // Emptying is no step: the history starts again from the empty model.
    listora::UndoHistory::ScopedPause pause(*m_history);
    listora::ScopedUpdate<TTMFacade> batch(this);
    m_assignmentManager->ClearAssignments();
    m_resourceManager->ClearResources();
    m_taskManager->ClearTasks();
    m_categoryManager->ClearCategories();
    m_currentFilter->Clear();
    m_filterManager->ClearAll();
    m_columnLayouts->Clear();
    m_password.clear();
    m_protected = 0;
}

void TTMFacade::SetPassword(const std::string& plain) {
    // Only the hash is kept. The protection flag is separate, and RunPasswordCheck skips the check
    // while it is 0.
    m_password = listora::HashDatabasePassword(plain);
}

void TTMFacade::CopyTasksToClipboard(const std::vector<ITMTask*>& tasks, const std::string& text) {
    if (m_clipboard == nullptr) {
        return;
    }
    std::string payload =
        listora::BuildTaskClipboardPayload(*m_taskManager, tasks, static_cast<std::uint8_t>(m_applicationKind));
    if (text.empty()) {
        m_clipboard->SetData(listora::kTaskClipboardFormat, std::move(payload));
    } else {
        m_clipboard->SetDataAndText(listora::kTaskClipboardFormat, std::move(payload), text);
    }
}

bool TTMFacade::CanPasteTasks() const {
    return m_clipboard != nullptr && m_clipboard->HasFormat(listora::kTaskClipboardFormat);
}

void TTMFacade::PasteTasksFromClipboard(ITMCategory* category, std::vector<ITMTask*>& tasks) {
    // Emptied first, so the caller gets no stale tasks when there is nothing to paste or reading
    // fails.
    tasks.clear();
    if (category == nullptr || !CanPasteTasks()) {
        return;
    }
    const std::string payload = m_clipboard->GetData(listora::kTaskClipboardFormat);
    listora::ScopedUpdate<TTMFacade> batch(this);
    try {
        // Assigned only when the whole payload was read; an exception leaves the list empty and
        // ends the paste with a diagnostic.
        tasks = listora::ReadTaskClipboardPayload(*m_taskManager, payload, category->GetId());
    } catch (const std::exception& error) {
        listora::Diagnostic(kDiagnostics, std::string("Cannot paste tasks: ") + error.what());
        return;
    }
    // The clock is asked once, so all pasted tasks carry the same moment in all four dates in
    // place of those from the clipboard.
    const listora::DateTime now = m_context.clock->Now();
    for (ITMTask* task : tasks) {
        // The dates are set after this notice but within the same batch, so the listeners' end
        // notice comes when they are in place.
        m_taskManager->NotifyTaskAdded(task);
        task->SetDateCreated(now);
        task->SetDateOpened(now);
        task->SetDateModified(now);
        task->SetDateCompleted(now);
    }
}

void TTMFacade::ExportXML(listora::XmlDocument* document) {
    if (document == nullptr) {
        return;
    }
    listora::XmlExportHeader header;
    // The version comes from m_formatVersion, which the constructor sets to the current format,
    // not from the file that was loaded.
    header.formatVersion = m_formatVersion;
    header.applicationKind = static_cast<std::uint8_t>(m_applicationKind);
    listora::ExportDatabaseXml(*this, *document, header);
}

} // namespace listora
