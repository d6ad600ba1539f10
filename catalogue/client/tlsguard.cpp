#include "catalogue/client/tlsguard.h"

#include "catalogue/client/readhook.h"
#include "catalogue/platform/sockets.h"

#include <mysql.h>
#include <sys/types.h>

namespace TlsGuard
{
namespace
{
// CLIENT_SSL in the lower half of the capability flags.
constexpr unsigned tlsFlag = 0x0800;
// A greeting is a hundred bytes or so; this much without a decision is no greeting.
constexpr qsizetype najwiecej = 64 * 1024;

thread_local Watch *obserwowany = nullptr;
} // namespace

Greeting readGreeting(const QByteArray &start)
{
    const auto bajt = [&](qsizetype i) { return unsigned(static_cast<unsigned char>(start[i])); };
    if (start.size() < 5)
        return Greeting::Incomplete;
    const qsizetype koniec = 4 + qsizetype(bajt(0) | bajt(1) << 8 | bajt(2) << 16);
    if (bajt(4) == 0xff)
        return Greeting::ServerError;
    // Protocol 10 is the one with capability flags; anything else cannot offer TLS.
    if (bajt(4) != 10)
        return Greeting::NoTls;
    // Server version (ended by NUL), connection id (4), first scramble part
    // (8), filler (1), then the lower half of the capability flags.
    const qsizetype nul = start.indexOf('\0', 5);
    if (nul < 0 || nul >= koniec)
        return start.size() >= koniec ? Greeting::NoTls : Greeting::Incomplete;
    const qsizetype flagi = nul + 1 + 4 + 8 + 1;
    if (flagi + 2 > koniec)
        return Greeting::NoTls;
    if (start.size() < flagi + 2)
        return Greeting::Incomplete;
    return (bajt(flagi) | bajt(flagi + 1) << 8) & tlsFlag ? Greeting::OffersTls : Greeting::NoTls;
}

void libraryRead(int mode, st_mysql *mysql, const unsigned char *buffer, size_t length)
{
    Watch *w = obserwowany;
    // Only reads (mode 0) of the watched attempt, until the greeting is decided.
    if (!w || w->m_decided || mode != 0 || mysql != w->m_handle || !buffer)
        return;
    const auto n = static_cast<ssize_t>(length); // -1 for a failed read
    if (n <= 0)
        return;
    w->m_seen.append(reinterpret_cast<const char *>(buffer), qsizetype(n));
    Greeting g = readGreeting(w->m_seen);
    if (g == Greeting::Incomplete && w->m_seen.size() > najwiecej)
        g = Greeting::NoTls;
    if (g == Greeting::Incomplete)
        return;
    w->m_decided = true;
    w->m_seen.clear();
    if (g == Greeting::NoTls) {
        w->m_refused = true;
        // Nothing more can be sent: the login goes nowhere. The number is the
        // library's own, read while it reads from it: still that socket.
        Platform::shutdownSocket(qintptr(mysql_get_socket(mysql)));
    }
}

Watch::Watch(st_mysql *handle) : m_handle(handle), m_outer(obserwowany)
{
    obserwowany = this;
}

Watch::~Watch()
{
    obserwowany = m_outer;
}

} // namespace TlsGuard
