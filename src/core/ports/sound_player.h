#pragma once

#include <string>

namespace listora {

// Plays reminder sounds without waiting for them: Play starts the file, or queues it behind the sound
// playing now, and returns at once, so nothing the user does can happen during the call. Sounds play
// one after another in the order asked for. A file that cannot be opened or played is skipped.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    virtual void Play(const std::string& path) = 0;
};

} // namespace listora
