#pragma once

// A loopback TCP proxy in front of a server: delays each direction (a far
// server's stand-in), counts round trips, and can cut a connection in the
// middle of a reply, strip TLS from the greeting, or trickle the replies. Lives in the thread that
// creates it; that thread must run its event loop (the program's waits do; a blocking client needs
// the proxy on a thread of its own, see TcpProxyThread).

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <deque>

class QTcpServer;
class QTcpSocket;
class QTimer;

class TcpProxy : public QObject
{
    Q_OBJECT
public:
    TcpProxy(const QString &host, int port, QObject *parent = nullptr);
    ~TcpProxy() override;
    // Listens on 127.0.0.1, any free port. False when it cannot.
    bool listen();
    int port() const { return m_port; }

    // Each direction is held back this long.
    std::atomic<int> delayMs{0};
    // An attacker on the way: clears the TLS flag in each server greeting.
    std::atomic<bool> stripTls{false};
    // A trickle: what the server sends reaches the client one byte every
    // dripMs (0: as it comes), once dripAfter bytes of the connection have
    // passed as they came (the greeting, say).
    std::atomic<int> dripMs{0};
    std::atomic<qint64> dripAfter{0};
    // The next reply (after the client's next request, on any connection) is
    // cut after this many bytes and both sides closed; `times` replies in turn.
    void cutNextReply(qint64 afterBytes, int times = 1)
    {
        m_cutTimes = times;
        m_cutAfter = afterBytes;
    }

    // Round trips seen since the last reset: a connection opened, and every
    // request that was answered.
    int roundTrips() const { return m_roundTrips.load(); }
    int connections() const { return m_connections.load(); }
    // Bytes the clients sent, over all connections.
    qint64 clientBytes() const { return m_clientBytes.load(); }
    void resetCounts()
    {
        m_roundTrips = 0;
        m_connections = 0;
        m_clientBytes = 0;
    }

private:
    struct Pipe;
    void accept();
    void forward(Pipe *p, bool fromClient);
    void flush(Pipe *p);
    void drop(Pipe *p);

    QString m_host;
    int m_targetPort;
    int m_port = 0;
    QTcpServer *m_server = nullptr;
    QList<Pipe *> m_pipes;
    std::atomic<qint64> m_cutAfter{-1};
    std::atomic<int> m_cutTimes{0};
    std::atomic<int> m_roundTrips{0};
    std::atomic<int> m_connections{0};
    std::atomic<qint64> m_clientBytes{0};
};

// A proxy on a thread of its own, for clients that block the calling thread.
class TcpProxyThread
{
public:
    TcpProxyThread(const QString &host, int port);
    ~TcpProxyThread();
    TcpProxy *proxy() { return m_proxy; }
    int port() const { return m_port; }

private:
    QThread m_thread;
    TcpProxy *m_proxy = nullptr;
    int m_port = 0;
};
