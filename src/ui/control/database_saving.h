#pragma once

namespace listora {

// How the program writes its database. The model is read on the user-interface thread; the file is
// written, flushed and renamed on a worker, so a large database does not hold up the window.
class DatabaseSaving {
public:
    virtual ~DatabaseSaving() = default;

    // Builds the database's bytes now and writes them in the background; a save asked for while one is
    // being written waits for it. A failed write is reported to the user once; the old file stays whole.
    virtual void SaveInBackground() = 0;
    // Saves and returns when the file is written. Throws what the kernel's save throws.
    virtual void SaveAndWait() = 0;
    // Returns once no write is in progress (before the database file is closed or replaced).
    virtual void WaitForPendingWrite() = 0;
};

} // namespace listora
