#include "base/platform/stopsignal.h"

#include <csignal>
#include <initializer_list>

namespace Platform
{
namespace
{
volatile std::sig_atomic_t zatrzymano = 0;

// The C library puts the system's handler back before calling this one.
void zanotuj(int sygnal)
{
    zatrzymano = sygnal;
}
} // namespace

void watchStopSignals()
{
    for (const int s : {SIGINT, SIGTERM, SIGBREAK})
        std::signal(s, zanotuj);
}

int stopSignal()
{
    return zatrzymano;
}

} // namespace Platform
