#pragma once

#include <string>

namespace listora {

// Plays a reminder's sound file to its end before returning. User-interface events may be handled
// while it waits, so anything the user can do may happen during a call. A file that cannot be
// opened or played is ignored.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    virtual void Play(const std::string& path) = 0;
};

} // namespace listora
