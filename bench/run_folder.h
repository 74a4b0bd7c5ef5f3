#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace listora::bench {

// The run's own folder in the temporary folder ("listora-bench-<pid>"), made on first use and removed with
// what it holds when the program ends, unless LISTORA_BENCH_KEEP is set.
inline const std::filesystem::path& RunFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("listora-bench-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            if (std::getenv("LISTORA_BENCH_KEEP") == nullptr) {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        }
    };
    static const Folder folder;
    return folder.path;
}

} // namespace listora::bench
