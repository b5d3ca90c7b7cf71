#pragma once

namespace platform {

// Whether a window system can be reached. Where the window system is found through
// the environment (X11, Wayland), creating the application without one makes Qt abort,
// so the program checks first and explains instead.
bool displayAvailable();

// While it lives, a display that is named but cannot be reached ends the program with
// a message and status 1, where Qt would abort. Wrap the creation of the application in it.
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard &) = delete;
    DisplayFailureGuard &operator=(const DisplayFailureGuard &) = delete;
};

} // namespace platform
