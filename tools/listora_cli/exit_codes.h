#pragma once

namespace listora::cli {

inline constexpr int kExitSuccess = 0;
// The database could not be read or written, the password was wrong, or the file is damaged.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

} // namespace listora::cli
