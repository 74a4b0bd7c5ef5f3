#pragma once

#include "database_generator.h"
#include "ui/platform/program_folders.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace listora::bench {

// Planora's folders in a home of its own below root, for the benchmarks that start the whole program: the
// data and settings folders are root/data and root/config, and the environment says so too.
inline ProgramFolders PlanoraFoldersIn(const std::filesystem::path& root) {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
    return ProgramFolders::ForEdition("planora", root / "bin" / "planora", [root](const char* name) {
        const std::string variable(name);
        if (variable == "XDG_DATA_HOME") {
            return (root / "data").string();
        }
        return variable == "HOME" ? root.string() : std::string();
    });
}

// The realistic database of count tasks: kept in LISTORA_BENCH_DATABASES when that is set (written there
// once), otherwise written into scratch.
inline std::filesystem::path RealisticDatabaseOf(int count, const std::filesystem::path& scratch) {
    const char* kept = std::getenv("LISTORA_BENCH_DATABASES");
    const std::filesystem::path folder = kept != nullptr ? std::filesystem::path(kept) : scratch;
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / ("realistic-" + std::to_string(count) + ".dat");
    if (!std::filesystem::exists(file)) {
        WriteRealisticDatabase(file, count);
    }
    return file;
}

} // namespace listora::bench
