// The program's two icon files below its folder, in the program's spelling: the platform gives
// them to every window it creates, and the picture generator writes them by these names.
#pragma once

namespace plat {

constexpr const char* kLargeIconFile = "clp\\Icons\\large.bmp";  // 32 x 32
constexpr const char* kSmallIconFile = "clp\\Icons\\small.bmp";  // 16 x 16

} // namespace plat
