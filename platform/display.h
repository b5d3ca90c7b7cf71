#pragma once

namespace platform {

// Whether a window system can be reached. Where the window system is found through
// the environment (X11, Wayland), creating the application without one makes Qt abort,
// so the program checks first and explains instead.
bool displayAvailable();

} // namespace platform
