#include "platform/display.h"

#include <QtGlobal>

namespace platform {

bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // A platform plugin chosen by name (offscreen, vnc...) needs no server.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    // Windows and macOS always have their own window system.
    return true;
#endif
}

} // namespace platform
