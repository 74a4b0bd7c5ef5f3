#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

namespace listora {

struct AtomicFileOptions {
    // A symbolic link at the path: true replaces the file it points to, so the link survives (settings,
    // the database); false replaces the link itself, so a link planted at an output path cannot send
    // the bytes anywhere else (exports).
    bool followLink = true;
    // Permission bits the file may have at most: an old file's bits (or newFileMode less the umask for a
    // new one) are cut down to these.
    mode_t modeLimit = 07777;
    mode_t newFileMode = 0666;
};

// For the files the program keeps for the user alone (settings, layouts, lists): 0600 for a new file, an
// old one's bits without the group's and others' (a stricter mode the user set stays).
inline AtomicFileOptions PrivateFileOptions() {
    return AtomicFileOptions{true, 0700, 0600};
}

// For exports: a link at the output path is replaced, not followed; modeLimit as for the database the
// export comes from.
inline AtomicFileOptions ExportFileOptions(mode_t modeLimit = 07777) {
    return AtomicFileOptions{false, modeLimit};
}

// One step of an atomic write failed; code() is the system's error.
class AtomicFileError : public std::system_error {
public:
    AtomicFileError(int errorNumber, std::string path, const char* step);
    const std::string& Path() const { return m_path; }
    // What was being done: "creating a temporary file", "writing", "replacing the old file", ...
    const char* Step() const { return m_step; }

private:
    std::string m_path;
    const char* m_step;
};

// Replaces the file at a path so that a reader sees either the old file or the whole new one, never a
// mixture:
//   AtomicFile file(path);
//   write through file.Descriptor() (or Write);
//   file.Commit();
// The bytes go to a temporary file ".NAME.XXXXXXXX.tmp" beside the target, created exclusively with the
// old file's mode (within modeLimit) and, where permitted, its owner, and locked for as long as this
// object holds it, so that RemoveStaleTemporaryFiles can tell a live writer's file from one a crash left
// behind. Commit flushes it to disk, runs the caller's last step, renames it over the target and flushes
// the folder entry. Every failure throws AtomicFileError and removes the temporary file; the old file is
// then untouched. Without a successful Commit the destructor removes the temporary file.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path, AtomicFileOptions options = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The file that is replaced (a followed link's target).
    const std::string& TargetPath() const { return m_target; }
    const std::string& TemporaryPath() const { return m_temporary; }
    // Open for reading and writing, locked exclusively; -1 once released.
    int Descriptor() const { return m_descriptor; }

    // Appends all of bytes at the descriptor's position.
    void Write(std::string_view bytes);
    // The descriptor passes to the caller (who must not close it before Commit, which keeps using it).
    int ReleaseDescriptor();
    // beforeRename runs after the flush to disk and may throw to abandon the write. After the rename a
    // folder that cannot be flushed is no failure: the new file is in place. Closes the descriptor unless
    // it was released.
    void Commit(const std::function<void(int descriptor)>& beforeRename = {});

private:
    [[noreturn]] void Fail(int error, const char* step);
    void Abandon() noexcept;

    std::string m_path;
    std::string m_target;
    std::string m_folder;
    std::string m_temporary;
    int m_descriptor = -1;
    std::uint64_t m_written = 0;
    std::uint64_t m_writebackFrom = 0;
    int m_released = -1;
    bool m_committed = false;
};

// Asks the system to start writing the bytes of descriptor from `from` up to `end` to disk once at least
// a few megabytes have gathered there, without waiting, and moves `from` on. Long writes then reach the
// disk while they are still being made, and the flush that ends an atomic write finds little left to do.
// Only a hint: errors are ignored.
void StartWritingBack(int descriptor, std::uint64_t& from, std::uint64_t end);

// Writes bytes to the path through an AtomicFile. Throws AtomicFileError (a std::system_error) naming
// the file and the failed step; the old file is then untouched and no temporary file is left behind.
void WriteFileAtomically(const std::string& path, std::string_view bytes, AtomicFileOptions options = {});

// Removes the temporary files that writes of the file at path left behind when they were killed before
// their rename: those named exactly as AtomicFile names them for that file and not locked by a live
// writer. Errors are ignored; returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& path);

} // namespace listora
