#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace listora::bench {

// Bytes of a "VmRSS:"-style line (given in kilobytes) of /proc/self/status; 0 when it is missing.
inline std::uint64_t StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::strtoull(line.c_str() + std::string(key).size(), nullptr, 10) * 1024;
        }
    }
    return 0;
}

} // namespace listora::bench
