#include "catalogue/platform/memory.h"

#include <windows.h>

namespace Platform
{

void returnFreedMemory()
{
    // The process heap joins its free blocks and decommits what it can.
    HeapCompact(GetProcessHeap(), 0);
}

} // namespace Platform
