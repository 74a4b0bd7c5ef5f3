#pragma once

#include <cstddef>

namespace listora::test {

// Linking this probe into a test program replaces the global operator new to record the largest
// single request, so a test can prove that a damaged length was refused before anything was
// allocated for it.
void ResetLargestAllocation();
std::size_t LargestAllocation();

} // namespace listora::test
