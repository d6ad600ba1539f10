#include "catalogue/platform/sockets.h"

#include <QCoreApplication>
#include <QDir>

// winsock2.h must come before windows.h, which would pull in the old winsock.h.
#include <winsock2.h>
// (kept apart so that the include sorter leaves the order)
#include <windows.h>

#include <cerrno>

namespace Platform
{

void shutdownSocket(qintptr socket)
{
    if (socket < 0)
        return;
    ::shutdown(SOCKET(socket), SD_BOTH);
}

qintptr holdSocket(qintptr socket)
{
    if (socket < 0)
        return -1;
    WSAPROTOCOL_INFOW info{};
    if (WSADuplicateSocketW(SOCKET(socket), GetCurrentProcessId(), &info) != 0)
        return -1;
    const SOCKET held =
        WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0, 0);
    return held == INVALID_SOCKET ? -1 : qintptr(held);
}

int waitSocket(qintptr socket, bool forReading, int timeoutMs)
{
    // As the client library waits there: a time-out or a failed connection is an error.
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(SOCKET(socket), &ready);
    FD_SET(SOCKET(socket), &failed);
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    int rc = ::select(0, forReading ? &ready : nullptr, forReading ? nullptr : &ready, &failed,
                      timeoutMs >= 0 ? &tv : nullptr);
    if (rc == SOCKET_ERROR) {
        errno = WSAGetLastError();
    } else if (rc == 0) {
        rc = SOCKET_ERROR;
        WSASetLastError(WSAETIMEDOUT);
        errno = ETIMEDOUT;
    } else if (FD_ISSET(SOCKET(socket), &failed)) {
        int err = 0;
        int len = sizeof(err);
        if (::getsockopt(SOCKET(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&err),
                         &len) != SOCKET_ERROR) {
            WSASetLastError(err);
            errno = err;
        }
        rc = SOCKET_ERROR;
    }
    return rc;
}

void releaseSocket(qintptr held)
{
    if (held < 0)
        return;
    ::closesocket(SOCKET(held));
}

namespace
{
// Connector/C looks for its client plugins (authentication methods) in a folder
// compiled in as a path of the build machine; they ship in plugins\mariadb beside the
// program. A folder already given in MARIADB_PLUGIN_DIR is kept.
void pointClientLibraryAtPlugins()
{
    if (!qEnvironmentVariableIsEmpty("MARIADB_PLUGIN_DIR"))
        return;
    const QString dir =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins/mariadb"));
    qputenv("MARIADB_PLUGIN_DIR", QDir::toNativeSeparators(dir).toLocal8Bit());
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(pointClientLibraryAtPlugins)

} // namespace Platform
