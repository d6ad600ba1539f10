/*
 * Answers HTTP GET and HEAD requests from files on disk, one request per connection. Each new
 * connection goes to serve, which gathers bytes up to the blank line that ends the head, checks
 * the request line and hands the target to answer. There the table filled by addPage is tried
 * first and the picture folder second, with fileInside checking the path. The whole reply is built
 * in memory, written, and the connection closed. All of it runs in the server's event loop, so the
 * table has no lock.
 */
#include "picserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>
#include <memory>

namespace
{
// Limit on what a client may send before its head is complete: 16 * 1024 = 16384 bytes.
constexpr qsizetype kMaxHead = 16 * 1024;
// A larger file is answered as not found; files are read whole into memory, so this bounds a
// single reply.
constexpr qint64 kMaxFile = 32 * 1024 * 1024;
const QString kPicturePrefix = QStringLiteral("/korvalo3/dane/");

// Goes by the last suffix in lower case, so "A.JPG" gives image/jpeg; the content is not looked
// at. The text/html result also switches on the "{q}" replacement in answer.
QByteArray typeOf(const QString &file)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QStringLiteral("jpg") || ext == QStringLiteral("jpeg"))
        return "image/jpeg";
    if (ext == QStringLiteral("png"))
        return "image/png";
    if (ext == QStringLiteral("html"))
        return "text/html; charset=utf-8";
    if (ext == QStringLiteral("txt"))
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// Knows the statuses set in this code; a new one needs its own case or goes out as "Error".
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    default:
        return "Error";
    }
}

// Turns the markup characters of a searched text into entities, so it shows up in the page as
// text.
QString htmlEscaped(const QString &t)
{
    return t.toHtmlEscaped();
}

// A file inside `root`, named by one path segment or two; empty when the
// segments could lead anywhere else.
QString fileInside(const QString &root, const QStringList &segments)
{
    // The segments arrive already percent-decoded, so "%2e%2e" is seen here as ".." and refused.
    for (const QString &s : segments) {
        if (s.isEmpty() || s == QStringLiteral(".") || s == QStringLiteral("..") ||
            s.contains(u'\\') || s.contains(QChar(0)))
            return {};
    }
    const QFileInfo info(QDir(root).filePath(segments.join(u'/')));
    // Canonical paths have their symbolic links resolved, so a link that leads out of the root is
    // refused. The slash matters: with the root /a/pic, the file /a/pic2/x.png begins with the
    // root's text but not with "/a/pic/".
    const QString base = QFileInfo(root).canonicalFilePath();
    if (!info.isFile() || base.isEmpty() ||
        !info.canonicalFilePath().startsWith(base + QStringLiteral("/")))
        return {};
    return info.canonicalFilePath();
}
} // namespace

PicServer::PicServer(const QString &picturesDir, QObject *parent)
    : QTcpServer(parent), m_pictures(picturesDir)
{
    // Takes every connection that is waiting, not one per signal.
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = nextPendingConnection())
            serve(s);
    });
}

void PicServer::addPage(const QString &target, const QString &file)
{
    m_pages.insert(target, file);
}

// Starts from the 404 that Answer defaults to; only a malformed target and a file that was read
// change the status.
PicServer::Answer PicServer::answer(const QByteArray &target) const
{
    Answer a;
    if (!target.startsWith('/')) {
        a.status = 400;
        a.body = "bad request\n";
        return a;
    }
    const qsizetype q = target.indexOf('?');
    const QByteArray rawPath = q < 0 ? target : target.left(q);
    // Only the path is decoded, the query stays as sent. Page targets must be registered in that
    // form: "/a%20b?q=x%20y" is looked up as "/a b?q=x%20y".
    const QString path = QUrl::fromPercentEncoding(rawPath);
    const QString query = q < 0 ? QString() : QString::fromUtf8(target.mid(q + 1));

    QString file;
    bool page = false;
    const QString exact = q < 0 ? path : path + u'?' + query;
    // The exact entry wins over the bare path: with "/s?q=a" and "/s" both registered, "/s?q=a"
    // gets the first and "/s?q=b" the second.
    if (m_pages.contains(exact)) {
        file = m_pages.value(exact);
        page = true;
    } else if (m_pages.contains(path)) {
        file = m_pages.value(path);
        page = true;
    } else if (path.startsWith(kPicturePrefix)) {
        // Exactly a source and a file name are accepted; with one segment or three, file stays
        // empty and the answer is 404.
        const QStringList segments = path.mid(kPicturePrefix.size()).split(u'/');
        if (segments.size() == 2)
            file = fileInside(m_pictures, segments);
    }
    QFile f(file);
    if (file.isEmpty() || f.size() > kMaxFile || !f.open(QIODevice::ReadOnly)) {
        a.body = "not found\n";
        return a;
    }
    a.status = 200;
    a.contentType = typeOf(file);
    a.body = f.readAll();
    if (page && a.contentType.startsWith("text/html")) {
        // The search page shows what was searched for.
        QUrlQuery uq(QString(query).replace(u'+', QStringLiteral("%20")));
        // A plus in a form query means a space, which QUrlQuery does not translate, so it was
        // replaced first. An encoded plus survives: "a+b%2Bc" is shown as "a b+c".
        const QString searched = uq.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        a.body = QString::fromUtf8(a.body)
                     .replace(QStringLiteral("{q}"), htmlEscaped(searched))
                     .toUtf8();
    }
    return a;
}

void PicServer::serve(QTcpSocket *s)
{
    // Idle or endless clients are dropped.
    auto *idle = new QTimer(s);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, s, &QTcpSocket::abort);
    // Started once and not restarted by incoming data, so the 15 seconds cover the whole
    // connection, sending the reply included.
    idle->start(15000);
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    // A head may arrive in several pieces; the buffer joins them and lives as long as the handler
    // that holds it.
    auto buffer = std::make_shared<QByteArray>();
    connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
        QByteArray &buf = *buffer;
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0) {
            if (buf.size() > kMaxHead)
                s->abort();
            return;
        }
        const QList<QByteArray> line = buf.left(buf.indexOf("\r\n")).split(' ');
        Answer a;
        bool head = false;
        // "GET /x.png HTTP/1.1" gives three parts; a doubled space gives four and is answered with
        // 400.
        if (line.size() != 3 || !line[2].startsWith("HTTP/1.")) {
            a.status = 400;
            a.body = "bad request\n";
        } else if (line[0] != "GET" && line[0] != "HEAD") {
            a.status = 405;
            a.body = "only GET and HEAD\n";
        } else {
            head = line[0] == "HEAD";
            a = answer(line[1]);
        }
        // value returns an empty array where a short request line has no such part, while indexing
        // would run past the end.
        std::fprintf(stderr, "%s %s %d\n", line.value(0).constData(), line.value(1).constData(),
                     a.status);
        QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) +
                         "\r\nContent-Type: " + a.contentType +
                         "\r\nContent-Length: " + QByteArray::number(a.body.size()) +
                         "\r\nConnection: close\r\n\r\n";
        // HEAD gets the same headers as GET, with the length of the body that is left out.
        if (!head)
            out += a.body;
        s->write(out);
        // Closes only after the pending bytes are written, whereas abort would drop them.
        s->disconnectFromHost();
        // The buffer still holds the finished head, so more data from the client would otherwise
        // cause a second reply.
        disconnect(s, &QTcpSocket::readyRead, nullptr, nullptr);
    });
}
