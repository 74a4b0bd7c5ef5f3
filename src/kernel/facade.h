#pragma once

#include "core/application_kind.h"
#include "core/event_manager.h"
#include "core/itm_kernel.h"
#include "core/model_context.h"
#include "core/observer_list.h"
#include "io/stream.h"
#include "kernel/prepared_database.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace listora {

class ITMKernelListener;
class TSTColumnListList;
class TTMAssignmentManager;
class TTMCategoryManager;
class TTMFilter;
class TTMFilterManager;
class TTMFilterStruct;
class TTMRecurrenceRuleFactory;
class TTMResourceManager;
class TTMTaskManager;

class ClipboardPort;
class FileBytes;
class Clock;
class Prompter;
struct DatabaseBlocks;
class UndoHistory;

// The one kernel of the program: owns the event bus, every manager, the filter structure and the
// saved column layouts; holds the open database file, loads and saves the whole database, batches
// updates and tells its listeners.
//
// Opening a database: OpenFile(path) (locks the file; shows "Error while reading file." when it is in
// use or cannot be opened), then Load(saveIfOld). Save() writes the whole database into a new file
// beside the old one and renames it over it; the kernel then holds the new file. CloseFile() (or
// SetStream(nullptr)) releases it.
//
// Saving without holding up the user-interface thread: PrepareSave() builds the file's bytes there (the
// model is read only on that thread), WritePreparedDatabase writes them on a worker, and
// AdoptSavedFile() back on the kernel's thread makes the kernel hold the new file. While such a write is
// under way nothing else may write, close or replace the database file (listora::DatabaseSaver keeps
// that order).
class TTMFacade final : public ITMKernel {
public:
    TTMFacade(const listora::Clock& clock, listora::Prompter& prompter, listora::LocaleFormats locale = {},
              TApplicationKind kind = akSingleUser);
    ~TTMFacade() override;

    TTMEventManager* GetEventManager() const override { return m_eventManager.get(); }
    ITMFilterManager* GetFilterManager() const override;
    ITMFilterStruct* GetFilterStruct() const override;
    ITMTaskManager* GetTaskManager() const override;
    ITMCategoryManager* GetCategoryManager() const override;
    ITMResourceManager* GetResourceManager() const override;
    ITMAssignmentManager* GetAssignmentManager() const override;
    bool GetPasswordRejected() const override { return m_passwordRejected; }
    void SetPasswordCheck(listora::PasswordCheckCallback check) override { m_passwordCheck = std::move(check); }
    void AddListener(ITMKernelListener* listener) override { m_listeners.Add(listener); }
    void RemoveListener(ITMKernelListener* listener) override { m_listeners.Remove(listener); }
    // Without a clipboard port copying does nothing and nothing can be pasted.
    void CopyTasksToClipboard(const std::vector<ITMTask*>& tasks, const std::string& text = {}) override;
    void PasteTasksFromClipboard(ITMCategory* category, std::vector<ITMTask*>& tasks) override;
    bool CanPasteTasks() const override;
    bool IsOpen() const override { return m_stream != nullptr; }
    bool IsBusy() const override { return m_busy; }
    bool IsIdle() const override { return m_updateCount == 0; }
    void BeginUpdate() override;
    void EndUpdate() override;
    // False when the file could not be read (the error has been shown, the file is closed).
    bool Load(bool saveIfOld) override;
    // Throws listora::DatabaseFileError (or the stream's error for a stream that is not a file) when the
    // database cannot be written; the file on disk and the model are then as they were.
    void Save() override;
    void ExportXML(listora::XmlDocument* document) override;

    // What Save would write into the database file, built in memory, with the listeners told OnBeforeSave
    // and OnAfterSave around it (their stream is the memory the bytes are built in). The stored password
    // takes its saved form as in Save. Returns an empty PreparedDatabase, and does nothing, when the kernel
    // holds no stream or is busy, and for a stream that is not a file: use Save for that one.
    // The bytes are built in room when given (a block of an earlier save), else in fresh memory that
    // another thread backs just ahead of the building, so that this thread seldom waits for a page fault;
    // room is let go instead when it is smaller than SaveRoomSize() or far larger.
    listora::PreparedDatabase PrepareSave(listora::BulkMemory room = {});
    // The whole database as Save would write it now (with the password in its stored form), built in memory;
    // neither the file nor any listener is touched.
    std::string SaveToMemory() const;
    // The room PrepareSave makes for the bytes: the length of the database file now plus an eighth
    // (0 without a database file).
    std::size_t SaveRoomSize() const;
    // Makes the kernel hold the new database file that WritePreparedDatabase returned, in place of the one
    // it replaced: only the stream changes (no default category, no listener is told). A file that is no
    // longer the one at the kernel's database path (the kernel has been given another file, or none, or
    // the file has since been replaced again), or one offered while the kernel is busy, is closed instead.
    // Returns true when the kernel now holds the file.
    bool AdoptSavedFile(std::unique_ptr<listora::FileStream> file);

    // Whether the database is held for long (on unless told otherwise), as the program holds it: the bytes of
    // a loaded file, which the model keeps views of, are then a private copy, so that unsaved work survives
    // another program writing the file, and their pages are let go from the resident memory after a load and
    // after each save, so that only what is read stays. A command that reads the file once and ends maps the
    // file itself and keeps its pages.
    void SetHoldsDatabaseLong(bool holds) { m_holdsDatabaseLong = holds; }

    // Takes the stream over (the kernel owns it from now on; none closes and frees the one held). A file
    // stream should come from listora::OpenDatabaseFile so that it is locked; saving into it replaces the
    // file at its path. Any other stream is written in place.
    void SetStream(std::unique_ptr<listora::Stream> stream);
    listora::Stream* GetStream() const { return m_stream.get(); }
    // Opens and locks the database file and attaches it. A file that cannot be opened or is held by
    // another instance shows "Error while reading file." and returns false; nothing else changes.
    bool OpenFile(const std::filesystem::path& path, bool createIfMissing = false);
    void CloseFile() { SetStream(nullptr); }
    // The database file being held; empty when the stream is none or not a file.
    const std::filesystem::path& GetFilePath() const { return m_filePath; }
    void Clear();
    TTMFilter* GetCurrentFilter() const { return m_currentFilter.get(); }

    void SetClipboard(listora::ClipboardPort* clipboard) { m_clipboard = clipboard; }

    TApplicationKind GetApplicationKind() const { return m_applicationKind; }
    std::int32_t GetFormatVersion() const { return m_formatVersion; }
    bool GetProtected() const { return m_protected != 0; }
    void SetProtected(bool isProtected) { m_protected = isProtected ? 1 : 0; }
    // The stored form: an argon2id hash string, or the plain text read from an older file until the
    // next save replaces it by its hash. Check a typed password with listora::DatabasePasswordMatches.
    const std::string& GetPassword() const { return m_password; }
    // Stores the hash of plain (empty for none).
    void SetPassword(const std::string& plain);

    // The concrete managers, for the code that reads and writes their blocks.
    TTMTaskManager& Tasks() const { return *m_taskManager; }
    TTMCategoryManager& Categories() const { return *m_categoryManager; }
    TTMResourceManager& Resources() const { return *m_resourceManager; }
    TTMAssignmentManager& Assignments() const { return *m_assignmentManager; }
    TTMFilterManager& Filters() const { return *m_filterManager; }
    TTMFilterStruct& FilterStructure() const { return *m_filterStruct; }
    TSTColumnListList& ColumnLayouts() const { return *m_columnLayouts; }
    listora::ModelContext& Context() { return m_context; }
    // The undo and redo history of the database held (see listora::UndoHistory).
    listora::UndoHistory& History() const { return *m_history; }

private:
    class BusyGuard;

    listora::DatabaseBlocks Blocks() const;
    bool LoadFromStream(bool saveIfOld, bool& rewrite);
    void RunPasswordCheck();
    void NotifyAfterLoad(bool sameVersion);
    void DropStream();
    void SaveInPlace(listora::Stream& stream, const std::string& password);
    void SaveReplacingFile(const std::string& password);
    mode_t SavedModeLimit() const;
    void WriteWhole(listora::Stream& stream, const std::string& password);
    // The model keeps views of the database file it read (the notes) and reads them only now and then: after
    // a load and after each save, which read them all, their pages are let go from the resident memory.
    void LetReadFilePagesGo() const;

    listora::ModelContext m_context;
    std::unique_ptr<TTMRecurrenceRuleFactory> m_ruleFactory;
    TApplicationKind m_applicationKind;

    std::int32_t m_updateCount = 0;
    bool m_busy = false;
    std::unique_ptr<TTMEventManager> m_eventManager;
    std::int32_t m_formatVersion;
    std::unique_ptr<listora::Stream> m_stream;
    std::filesystem::path m_filePath;
    // The bytes of the database file last read, while the model still holds views of them.
    std::weak_ptr<const listora::FileBytes> m_readBytes;
    bool m_holdsDatabaseLong = true;
    // Why the last load failed, with the file's name: empty when it did not fail for a reason of its own.
    std::string m_readFailure;
    std::uint8_t m_protected = 0;
    std::string m_password;
    listora::ObserverList<ITMKernelListener> m_listeners;
    std::unique_ptr<TTMTaskManager> m_taskManager;
    std::unique_ptr<TTMCategoryManager> m_categoryManager;
    std::unique_ptr<TTMFilter> m_currentFilter;
    listora::PasswordCheckCallback m_passwordCheck;
    bool m_passwordRejected = false;
    std::unique_ptr<TTMResourceManager> m_resourceManager;
    std::unique_ptr<TTMAssignmentManager> m_assignmentManager;
    std::unique_ptr<TSTColumnListList> m_columnLayouts;
    std::unique_ptr<TTMFilterManager> m_filterManager;
    std::unique_ptr<TTMFilterStruct> m_filterStruct;
    listora::ClipboardPort* m_clipboard = nullptr;
    // Made last and gone first: it listens to the managers.
    std::unique_ptr<listora::UndoHistory> m_history;
};

} // namespace listora
