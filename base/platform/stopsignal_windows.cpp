#include "base/platform/stopsignal.h"

#include <csignal>
#include <initializer_list>

namespace Platform
{
void watchStopSignals()
{
    // The C library puts the system's handler back before calling this one.
    for (const int s : {SIGINT, SIGTERM, SIGBREAK})
        std::signal(s, noteStopSignal);
}
} // namespace Platform
