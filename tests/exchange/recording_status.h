#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ports/status_sink.h"

namespace listora::test {

// Records the status texts; an optional hook runs on every KeepAlive, as the user interface
// processes its events there.
class RecordingStatus final : public StatusSink {
public:
    void Status(const std::string& text) override { texts.push_back(text); }
    void KeepAlive() override {
        ++keepAlives;
        if (onKeepAlive)
            onKeepAlive();
    }

    std::vector<std::string> texts;
    int keepAlives = 0;
    std::function<void()> onKeepAlive;
};

} // namespace listora::test
