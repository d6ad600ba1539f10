/*
 * Relays bytes between clients and one target server through a queue of timed chunks. accept()
 * sets up a Pipe for each client; forward() reads a socket, applies the stripping, cutting and
 * trickling, and queues the data with a due time; flush() writes what is due and sets the timer
 * for the rest. drop() takes a pipe down, but only once its queue is empty. The pipes belong to
 * the proxy's thread, while the settings and counters are atomics that another thread may use.
 */
#include "tcpproxy.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <utility>

// One client connection and its link to the server. The sockets and the timer are children of the
// proxy; the struct itself is deleted by drop() or by the proxy's destructor.
struct TcpProxy::Pipe {
    QTcpSocket *client = nullptr;
    QTcpSocket *server = nullptr;
    struct Chunk {
        // In milliseconds on proxyClock().
        qint64 due;
        bool toServer;
        QByteArray data;
    };
    // Both directions share this queue and it is sent from the front, so a chunk waits for those
    // queued before it, whichever way they go.
    std::deque<Chunk> queue;
    QTimer *timer = nullptr;
    bool lastFromClient = false;
    bool seenReply = false;
    // Cutting: armed by the next request, counts the reply's bytes.
    bool cutArmed = false;
    // Bytes of the reply that may still pass; it counts only while cutArmed is set.
    qint64 cutLeft = -1;
    // Nothing more is read, and the pipe is dropped once its queue has been sent.
    bool closing = false;
    // Deletion is already scheduled, so it must not be scheduled again.
    bool dropping = false;
    // Stripping: the greeting is held until its capability flags have come.
    QByteArray greeting;
    bool greetingPassed = false;
    // Trickling: bytes the server sent so far, and when the last one is due.
    qint64 fromServer = 0;
    qint64 lastDue = 0;
};

namespace
{
QElapsedTimer &proxyClock()
{
    static QElapsedTimer c = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return c;
}

// Clears CLIENT_SSL in a complete enough handshake; false while more is needed.
bool stripTlsFlag(QByteArray &greeting)
{
    // A MySQL greeting has a 4-byte packet header, a version byte and a NUL-terminated version
    // text, then 4 bytes of thread id, 8 of scramble and 1 filler before the flags. With a text of
    // six characters the NUL is at 11 and the flags at 25, so 27 bytes are needed.
    const qsizetype nul = greeting.indexOf('\0', 5);
    const qsizetype flags = nul + 1 + 4 + 8 + 1;
    if (nul < 0 || greeting.size() < flags + 2)
        return false;
    // CLIENT_SSL is 0x0800 and the flags are little-endian, so its bit lies in the second byte.
    greeting[flags + 1] = char(greeting[flags + 1] & ~0x08);
    return true;
}
} // namespace

TcpProxy::TcpProxy(const QString &host, int port, QObject *parent)
    : QObject(parent), m_host(host), m_targetPort(port)
{
}

TcpProxy::~TcpProxy()
{
    for (Pipe *p : std::as_const(m_pipes))
        delete p;
}

bool TcpProxy::listen()
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &TcpProxy::accept);
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return false;
    m_port = m_server->serverPort();
    return true;
}

void TcpProxy::accept()
{
    while (QTcpSocket *c = m_server->nextPendingConnection()) {
        auto *p = new Pipe;
        p->client = c;
        // The socket comes as a child of the listening server; here it gets the same owner as the
        // rest of the pipe.
        c->setParent(this);
        p->server = new QTcpSocket(this);
        p->timer = new QTimer(this);
        p->timer->setSingleShot(true);
        p->timer->setTimerType(Qt::PreciseTimer);
        c->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        p->server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_pipes << p;
        ++m_connections;
        ++m_roundTrips; // the connection's own handshake
        connect(p->timer, &QTimer::timeout, this, [this, p] { flush(p); });
        connect(c, &QTcpSocket::readyRead, this, [this, p] { forward(p, true); });
        connect(p->server, &QTcpSocket::readyRead, this, [this, p] { forward(p, false); });
        connect(c, &QTcpSocket::disconnected, this, [this, p] { drop(p); });
        connect(p->server, &QTcpSocket::disconnected, this, [this, p] { drop(p); });
        p->server->connectToHost(m_host, quint16(m_targetPort));
    }
}

void TcpProxy::forward(Pipe *p, bool fromClient)
{
    if (p->closing || p->dropping)
        return;
    QTcpSocket *from = fromClient ? p->client : p->server;
    QByteArray data = from->readAll();
    if (data.isEmpty())
        return;
    if (!fromClient && stripTls.load() && !p->greetingPassed) {
        p->greeting += data;
        // Still incomplete: the bytes stay in p->greeting and reach the client together later.
        if (!stripTlsFlag(p->greeting))
            return;
        p->greetingPassed = true;
        data = std::exchange(p->greeting, QByteArray());
    }
    if (fromClient) {
        m_clientBytes += data.size();
        // A new request: the first bytes from the client after an answer.
        if (!p->lastFromClient && p->seenReply) {
            const qint64 cut = m_cutAfter.load();
            // fetch_sub() returns the old value: with two cuts asked for, the first request sees
            // 2, and the second sees 1, leaves 0 and switches cutting off. The server's greeting
            // counts as an answer, so a client's login can be the request that arms it.
            if (cut >= 0 && m_cutTimes.fetch_sub(1) > 0) {
                if (m_cutTimes.load() <= 0)
                    m_cutAfter = -1;
                p->cutArmed = true;
                p->cutLeft = cut;
            }
        }
    } else {
        // A round trip is a request that was answered (a closing word is not).
        if (p->lastFromClient)
            ++m_roundTrips;
        p->seenReply = true;
        if (p->cutArmed) {
            // With a cut after 100 bytes, a first read of 60 leaves 40; a second of 50 is
            // shortened to 40 and the pipe closes.
            if (data.size() >= p->cutLeft) {
                data.truncate(p->cutLeft);
                p->cutArmed = false;
                p->closing = true;
            } else {
                p->cutLeft -= data.size();
            }
        }
    }
    p->lastFromClient = fromClient;
    const qint64 due = proxyClock().elapsed() + delayMs.load();
    const int drip = dripMs.load();
    if (!fromClient && drip > 0) {
        // The part that passes undelayed by the trickle: with dripAfter 100, 80 bytes sent before
        // and 50 new ones, 20 go whole and 30 one by one.
        const qint64 whole = qBound<qint64>(0, dripAfter.load() - p->fromServer, data.size());
        if (whole > 0)
            p->queue.push_back({due, false, data.left(whole)});
        for (qsizetype i = whole; i < data.size(); ++i) {
            // Carrying on from the last due time keeps the pace across reads: at 5 ms, bytes due
            // from 1000 leave at 1005, 1010 and so on.
            p->lastDue = qMax(due, p->lastDue) + drip;
            p->queue.push_back({p->lastDue, false, QByteArray(1, data[i])});
        }
    } else {
        p->queue.push_back({due, fromClient, data});
    }
    // Added only now, because the split above needs the count before this data.
    if (!fromClient)
        p->fromServer += data.size();
    flush(p);
}

void TcpProxy::flush(Pipe *p)
{
    const qint64 now = proxyClock().elapsed();
    while (!p->queue.empty() && p->queue.front().due <= now) {
        const Pipe::Chunk &c = p->queue.front();
        QTcpSocket *to = c.toServer ? p->server : p->client;
        to->write(c.data);
        to->flush();
        // c refers to the front item, so it may be removed only after its last use.
        p->queue.pop_front();
    }
    if (!p->queue.empty()) {
        // The timer is single-shot and is set again for whatever is now in front.
        p->timer->start(int(qMax<qint64>(0, p->queue.front().due - now)));
        return;
    }
    if (p->closing)
        drop(p);
}

void TcpProxy::drop(Pipe *p)
{
    // The pointer is looked up before it is followed, as either socket's signal may lead here for
    // the same pipe.
    if (!m_pipes.contains(p) || p->dropping)
        return;
    // What is still queued for the side that stays goes out first.
    if (!p->queue.empty()) {
        // flush() calls drop() again when the queue has run empty.
        p->closing = true;
        return;
    }
    // Called from inside the sockets' own signals: the pipe goes later.
    p->dropping = true;
    QTimer::singleShot(0, this, [this, p] {
        m_pipes.removeAll(p);
        // abort() can emit disconnected, so the slots that hold p are detached first; after that
        // nothing refers to p and it can be deleted.
        p->client->disconnect(this);
        p->server->disconnect(this);
        p->timer->disconnect(this);
        p->client->abort();
        p->server->abort();
        p->client->deleteLater();
        p->server->deleteLater();
        p->timer->deleteLater();
        delete p;
    });
}

TcpProxyThread::TcpProxyThread(const QString &host, int port)
{
    m_thread.start();
    // Created without a parent, since an object with one cannot be moved to another thread.
    m_proxy = new TcpProxy(host, port);
    m_proxy->moveToThread(&m_thread);
    // listen() creates the QTcpServer, so it has to run in the proxy's thread. The call blocks
    // until the port is known; 0 means listening failed.
    QMetaObject::invokeMethod(
        m_proxy, [this] { m_port = m_proxy->listen() ? m_proxy->port() : 0; },
        Qt::BlockingQueuedConnection);
}

TcpProxyThread::~TcpProxyThread()
{
    // The sockets and timers must be deleted in their own thread, and before quit(), since this
    // blocking call needs the event loop still running.
    QMetaObject::invokeMethod(
        m_proxy, [this] { delete m_proxy; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}
