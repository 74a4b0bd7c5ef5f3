#pragma once

#include "cli_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {

// A folder for one test's databases and exchange files, and the tool run in it.
class CliTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) const { return folder.WriteFile(name, bytes); }
    std::string PathOf(const std::string& name) const { return folder.File(name); }
    CliResult Run(const std::vector<std::string>& arguments) const { return RunCli(arguments, folder); }

    TempDir folder;
};

// The names of the tasks in the database file, read by a kernel of the given kind; empty when it does
// not load.
std::vector<std::string> TaskNamesIn(const std::string& path, int applicationKind);

} // namespace listora::test

namespace listora::test {

// A database file of the current format written by the kernel: taskCount tasks with a 200-byte note
// each, categories nested depth deep; returns its path.
std::string WriteGeneratedDatabase(const TempDir& folder, const std::string& name, int taskCount, int depth = 1);

// While it lives, every file this process and the processes it starts write stops growing past the
// limit (EFBIG, as a full disk gives ENOSPC); root is bound by it too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long m_old;
    void (*m_oldHandler)(int);
};

} // namespace listora::test
