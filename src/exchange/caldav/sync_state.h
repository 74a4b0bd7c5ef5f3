#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace listora {

// One calendar object as it was when both sides last agreed on it.
struct SyncedObject {
    std::string uid;
    std::string etag;
    // Fingerprint of the task's calendar object at that moment (SyncFingerprint).
    std::string fingerprint;
    // The task's change mark at that moment (TaskChangeMark); empty when unknown. While the task's mark is
    // still this, its object is the one fingerprinted and need not be made again.
    std::string mark;

    friend bool operator==(const SyncedObject&, const SyncedObject&) = default;
};

// What the last synchronisation of one database with its calendar left behind: the calendar's address,
// the server's sync token and, per member href, the object both sides then held. Kept in a text file of
// its own beside the program's other state, never in the database:
//
//   listora-sync 2
//   collection<TAB>URL
//   token<TAB>TOKEN
//   object<TAB>HREF<TAB>UID<TAB>ETAG<TAB>FINGERPRINT<TAB>MARK      (one line per object)
//
// Fields are percent-escaped where they hold "%", a tab or a line end. Files of version 1, whose object
// lines end with the fingerprint, are read with every mark unknown.
struct SyncState {
    std::string collection;
    std::string token;
    std::map<std::string, SyncedObject> objects;

    // An empty state when the file is missing; throws std::runtime_error when it cannot be read or is
    // damaged.
    static SyncState Load(const std::filesystem::path& path);
    // Written atomically, readable by the user alone; the folder is made when missing. Throws on failure.
    void Save(const std::filesystem::path& path) const;

    friend bool operator==(const SyncState&, const SyncState&) = default;
};

// The state file of a database: in folder (…/state/<edition>/sync), named after the database file and a
// hash of its absolute path, so two databases of the same name keep apart.
std::filesystem::path SyncStatePath(const std::filesystem::path& folder, const std::filesystem::path& database);

// 16 hexadecimal digits (64-bit FNV-1a) of a calendar object's text, leaving out its DTSTAMP lines,
// which tell only when the text was made.
std::string SyncFingerprint(std::string_view calendarObject);

} // namespace listora
