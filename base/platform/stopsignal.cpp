/*
 * Passes the latest signal number from handler to polling code.
 */
#include "base/platform/stopsignal.h"

#include <csignal>

namespace Platform
{
namespace
{
// Volatile, so each poll rereads it.
volatile std::sig_atomic_t zatrzymano = 0;
} // namespace

void noteStopSignal(int signal)
{
    zatrzymano = signal;
}

int stopSignal()
{
    return zatrzymano;
}

} // namespace Platform
