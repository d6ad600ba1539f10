#include "base/platform/stopsignal.h"

#include <csignal>
#include <initializer_list>

namespace Platform
{
void watchStopSignals()
{
    struct sigaction sa {
    };
    sa.sa_handler = noteStopSignal;
    sigemptyset(&sa.sa_mask);
    // The next one is the system's again: a program stuck anyway still ends.
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}
} // namespace Platform
