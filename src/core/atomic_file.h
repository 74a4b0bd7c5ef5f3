#pragma once

#include <string>
#include <string_view>

namespace listora {

// Replaces the file at `path` with `bytes` so that a reader sees either the old file or the whole
// new one, never a mixture: the bytes go to a temporary file in the same folder, are flushed to
// disk and the temporary file is renamed over the old one. An existing file keeps its mode bits
// (and, where permitted, its owner); a symbolic link is followed and its target replaced.
// Throws std::system_error naming the file and the failed step; the old file is then untouched
// and no temporary file is left behind.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace listora
