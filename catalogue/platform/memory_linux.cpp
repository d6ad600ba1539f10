#include "catalogue/platform/memory.h"

#include <malloc.h>

namespace Platform
{

void returnFreedMemory()
{
    // glibc keeps freed chunks in its arenas; trimming also releases the free
    // pages in the middle of the heap, not only its top.
    malloc_trim(0);
}

} // namespace Platform
