#pragma once

// One deadline for a whole exchange with the catalogue server. The client
// library's own time-outs start again with every byte that arrives (and its
// TLS handshake waits on its own), so a link that trickles a byte a second
// would never be given up on. A watchdog thread shuts the exchange's socket
// down once its deadline has passed; the library's call then fails at once
// and the exchange counts as timed out.

#include <chrono>

struct st_mysql;

namespace DbDeadline
{

// The deadline of one exchange made on this thread with this handle, from
// construction to destruction. A handle that is not connected yet has its
// socket found as soon as the library reads the server's greeting.
class Scope
{
public:
    Scope(st_mysql *handle, int ms);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

    // The deadline has passed (and the connection was cut, if it was still waited on).
    bool timedOut() const;

private:
    friend struct Watchdog;
    st_mysql *m_handle;
    std::chrono::steady_clock::time_point m_until;
    long long m_socket = -1; // our own handle of the socket, so it cannot be reused under us
    bool m_fired = false;
    Scope *m_outer;
};

} // namespace DbDeadline
