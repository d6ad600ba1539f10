#include "base/platform/instance.h"

#include <string>
#include <windows.h>

namespace Platform
{

void markRunning()
{
    // Both names: the setup program of this session finds the local one, an
    // all-users setup in another session the global one (which Windows may
    // refuse; the local one is enough then). The handles close when the
    // process ends, whichever way it ends.
    const std::wstring local = std::wstring(L"Local\\") + runningMarkName;
    const std::wstring global = std::wstring(L"Global\\") + runningMarkName;
    CreateMutexW(nullptr, FALSE, local.c_str());
    CreateMutexW(nullptr, FALSE, global.c_str());
}

} // namespace Platform
