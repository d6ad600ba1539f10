#include "harness/servercontrol.h"

// No bash, signals or /proc here: a test built for Windows drives its servers
// through the control service on the Linux side.
std::unique_ptr<ServerControl> localServerControl(const QString &)
{
    return nullptr;
}
