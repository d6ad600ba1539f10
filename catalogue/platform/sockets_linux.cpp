/*
 * Maps the socket operations onto POSIX calls; shutting down, holding and releasing pass over a
 * negative handle.
 */
#include "catalogue/platform/sockets.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform
{

void shutdownSocket(qintptr socket)
{
    if (socket < 0)
        return;
    ::shutdown(int(socket), SHUT_RDWR);
}

qintptr holdSocket(qintptr socket)
{
    if (socket < 0)
        return -1;
    // The copy shares the original's connection, so shutting it down ends both, and started
    // programs do not inherit it.
    return ::fcntl(int(socket), F_DUPFD_CLOEXEC, 0);
}

int waitSocket(qintptr socket, bool forReading, int timeoutMs)
{
    pollfd p{};
    p.fd = int(socket);
    p.events = forReading ? POLLIN : POLLOUT;
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc == -1 && errno == EINTR);
    if (rc == 0)
        errno = ETIMEDOUT;
    return rc;
}

void releaseSocket(qintptr held)
{
    if (held < 0)
        return;
    ::close(int(held));
}

} // namespace Platform
