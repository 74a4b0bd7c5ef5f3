#pragma once

#include <string>

namespace listora {

// Full path of the running executable, or empty when the system cannot tell.
std::string ExecutablePath();

} // namespace listora
