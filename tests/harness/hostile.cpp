/*
 * Runs a loopback HTTP server on a thread of its own and reads or resets the process's peak memory
 * through /proc. The constructor starts the thread and waits until run() has stored a port. run()
 * creates the server and its sockets, and tops up a socket each time some of its bytes have gone
 * out. The port and the byte count are atomics, since other threads read them while run() works.
 */
#include "harness/hostile.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

EndlessHttpServer::EndlessHttpServer(QObject *parent) : QThread(parent)
{
    start();
    // Port 0 means run() has not got that far yet; a failed listen stores -1, which ends this wait
    // too.
    while (m_port.load() == 0 && isRunning())
        QThread::msleep(1);
}

EndlessHttpServer::~EndlessHttpServer()
{
    quit();
    // run() and its lambdas use the members, so they must have finished before the members go.
    wait();
}

QString EndlessHttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port.load());
}

void EndlessHttpServer::run()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        m_port = -1;
        return;
    }
    // 64 KiB chunks, kept at most 1 MiB ahead of what the connection has taken.
    const QByteArray chunk =
        QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, 'x') + "\r\n";
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, this, chunk] {
        while (QTcpSocket *s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            auto fill = [s, this, chunk] {
                while (s->state() == QAbstractSocket::ConnectedState &&
                       s->bytesToWrite() < 1024 * 1024) {
                    s->write(chunk);
                    // Counts bytes as they are queued, framing included: 5 + 2 + 65536 + 2 = 65545
                    // for each chunk, without the response head.
                    m_sent += chunk.size();
                }
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, fill);
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, fill] {
                if (s->property("answered").toBool()) {
                    s->readAll();
                    return;
                }
                // Peeking leaves a head that came in pieces in the buffer, so the next readyRead
                // sees it whole.
                const QByteArray head = s->peek(64 * 1024);
                if (!head.contains("\r\n\r\n"))
                    return;
                s->readAll();
                s->setProperty("answered", true);
                s->write("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                         "Transfer-Encoding: chunked\r\n\r\n");
                fill();
            });
        }
    });
    m_port = server.serverPort();
    exec();
}

namespace PeakMemory
{
bool reset()
{
    // "5" resets the peak to the present size (Linux 4.0 and later).
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

qint64 peakBytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (!line.startsWith("VmHWM:"))
            continue;
        bool ok = false;
        // For example "VmHWM:   1234 kB" gives "1234", so 1263616 bytes.
        const qint64 kb = line.mid(6).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kb * 1024 : -1;
    }
    return -1;
}
} // namespace PeakMemory
