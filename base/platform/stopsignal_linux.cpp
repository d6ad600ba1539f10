#include "base/platform/stopsignal.h"

#include <csignal>
#include <initializer_list>

namespace Platform
{
namespace
{
volatile std::sig_atomic_t zatrzymano = 0;

void zanotuj(int sygnal)
{
    zatrzymano = sygnal;
}
} // namespace

void watchStopSignals()
{
    struct sigaction sa {
    };
    sa.sa_handler = zanotuj;
    sigemptyset(&sa.sa_mask);
    // The next one is the system's again: a program stuck anyway still ends.
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}

int stopSignal()
{
    return zatrzymano;
}

} // namespace Platform
