#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace listora::test {

// Hands check every proper prefix of bytes, from none to all but the last byte, each traced with its
// length: a reader must refuse every one of them as damaged.
template <class Check> void ForEveryTruncation(const std::string& bytes, Check check) {
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        check(bytes.substr(0, length));
    }
}

} // namespace listora::test
