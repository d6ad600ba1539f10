#pragma once

#include <QtGlobal>

// The sockets of the catalogue client library's connections
// (sockets_linux.cpp, sockets_windows.cpp; CMake builds the one of the system).
namespace Platform
{

// Shuts a connected socket down both ways, so a thread blocked reading it
// returns at once. The socket itself is closed by its owner.
void shutdownSocket(qintptr socket);
// A second handle of the same socket, so that shutting it down later can
// never hit another socket that took over a closed one's number; -1 when none.
qintptr holdSocket(qintptr socket);
void releaseSocket(qintptr held);
// Waits until the socket can be read (or written), as the catalogue client
// library waits: more than 0 when ready, 0 or less on a time-out or failure
// (errno set), timeoutMs below 0 for no limit.
int waitSocket(qintptr socket, bool forReading, int timeoutMs);

} // namespace Platform
