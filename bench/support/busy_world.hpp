#pragma once

#include <string>

namespace bench {

// A world file of 300 bodies (balls and boxes over a chain floor) and 100 revolute joints, the
// busy world of the physics benchmark.
std::string busyWorldText();

} // namespace bench
