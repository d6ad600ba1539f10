#pragma once

// Memory the process's allocator keeps after a large piece of work
// (memory_linux.cpp, memory_windows.cpp; CMake builds the one of the system).
namespace Platform
{

// Gives the pages the allocator holds free back to the system, so that the
// resident size falls back once the work's data is gone.
void returnFreedMemory();

} // namespace Platform
