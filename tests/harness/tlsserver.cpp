/*
 * Runs the openssl command in a temporary folder to make short-lived certificates, and answers
 * HTTPS requests on a loopback port with fixed replies. make() has to succeed before the file
 * names are of use; those names then go to the server's constructor, which reads both files and
 * starts listening. Each accepted connection gets its own socket and buffer, waits for the end of
 * the request head, looks the path up among the routes and closes after the answer. In the
 * certificate half an empty string means success and anything else is the error text.
 */
#include "tlsserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

QString TestCertificates::run(const QStringList &args)
{
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.start(QStringLiteral("openssl"), args);
    // A program that cannot be started makes waitForFinished return false as well, so it ends here
    // too. The exit code has a meaning only after a normal exit, so that is tested first.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("openssl %1: %2")
            .arg(args.join(u' '), QString::fromLocal8Bit(p.readAllStandardError()));
    return QString();
}

QString TestCertificates::make()
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    // Where the test cannot run openssl (under Wine), the run made the same
    // material beforehand (scripts/test-windows), in a folder the servers the
    // Linux side starts for the test can read too: it is used where it is.
    const QString made = qEnvironmentVariable("KORVALO_TEST_TLS_MATERIAL");
    if (!made.isEmpty()) {
        m_made = made;
        // m_made has to be set by now, because file() picks its folder by it. One file is probed
        // and stands for the whole set.
        return QFileInfo(file(QStringLiteral("a-ca.pem"))).isFile()
                   ? QString()
                   : QStringLiteral("no certificates in ") + made;
    }
    // Nothing below is signed by "b", so a client that trusts only b-ca.pem finds no chain to the
    // server certificates.
    for (const char *ca : {"a", "b"}) {
        const QString n = QLatin1String(ca);
        const QString err =
            run({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                 QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                 QStringLiteral("2"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=Korvalo test CA ") + n, QStringLiteral("-keyout"),
                 n + QStringLiteral("-ca-key.pem"), QStringLiteral("-out"),
                 n + QStringLiteral("-ca.pem")});
        if (!err.isEmpty())
            return err;
    }
    const QList<QPair<QString, QString>> names = {
        {QStringLiteral("ip"), QStringLiteral("subjectAltName=IP:127.0.0.1\n")},
        {QStringLiteral("localhost"), QStringLiteral("subjectAltName=DNS:localhost\n")}};
    // The request carries only a subject. The address or host name a client checks is added at
    // signing, from this extension file.
    for (const auto &[name, ext] : names) {
        QFile f(m_dir.filePath(name + QStringLiteral(".ext")));
        if (!f.open(QIODevice::WriteOnly) || f.write(ext.toLatin1()) != ext.size())
            return QStringLiteral("cannot write ") + f.fileName();
        // Closing writes out the buffered text before openssl opens the file.
        f.close();
        QString err =
            run({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-subj"), QStringLiteral("/CN=") + name,
                 QStringLiteral("-keyout"), keyFile(name), QStringLiteral("-out"),
                 name + QStringLiteral(".csr")});
        // Bare names such as a-ca-key.pem resolve in the temporary folder, the working directory
        // set by run(). -CAcreateserial makes the serial number file that signing needs.
        if (err.isEmpty())
            err = run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       name + QStringLiteral(".csr"), QStringLiteral("-CA"), caFile("a"),
                       QStringLiteral("-CAkey"), QStringLiteral("a-ca-key.pem"),
                       QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                       QStringLiteral("2"), QStringLiteral("-extfile"), f.fileName(),
                       QStringLiteral("-out"), certFile(name)});
        if (!err.isEmpty())
            return err;
    }
    return QString();
}

QString TestCertificates::file(const QString &name) const
{
    return m_made.isEmpty() ? m_dir.filePath(name) : QDir(m_made).filePath(name);
}

QString TestCertificates::caFile(const QString &ca) const
{
    return file(ca + QStringLiteral("-ca.pem"));
}

QString TestCertificates::certFile(const QString &name) const
{
    return file(name + QStringLiteral("-cert.pem"));
}

QString TestCertificates::keyFile(const QString &name) const
{
    return file(name + QStringLiteral("-key.pem"));
}

TlsHttpServer::TlsHttpServer(const QString &certFile, const QString &keyFile, QObject *parent)
    : QTcpServer(parent)
{
    QFile c(certFile), k(keyFile);
    if (c.open(QIODevice::ReadOnly))
        m_cert = c.readAll();
    if (k.open(QIODevice::ReadOnly))
        m_key = k.readAll();
    // Port 0 lets the system choose a free port; base() asks for the number afterwards.
    listen(QHostAddress::LocalHost, 0);
}

QString TlsHttpServer::base() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(serverPort());
}

void TlsHttpServer::incomingConnection(qintptr descriptor)
{
    auto *s = new QSslSocket(this);
    if (!s->setSocketDescriptor(descriptor)) {
        delete s;
        return;
    }
    s->setLocalCertificate(QSslCertificate(m_cert, QSsl::Pem));
    // The key is read as RSA, which matches the rsa:2048 keys of make().
    s->setPrivateKey(QSslKey(m_key, QSsl::Rsa, QSsl::Pem));
    auto *buffer = new QByteArray;
    // Disconnection schedules the socket's deletion, and its destroyed signal then frees the
    // buffer. The socket is still emitting at that moment, so deleteLater is used rather than
    // delete.
    connect(s, &QObject::destroyed, this, [buffer] { delete buffer; });
    connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
    // A client that refuses the certificate just goes away.
    connect(s, &QSslSocket::sslErrors, s, [s](const QList<QSslError> &) { s->abort(); });
    connect(s, &QSslSocket::readyRead, this, [this, s, buffer] {
        // A request may arrive in pieces, so nothing is answered until the blank line that ends
        // the head is in the buffer.
        buffer->append(s->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Counts complete heads, those answered with 404 included.
        ++requests;
        // "GET /x HTTP/1.1" splits into three parts with the path at index 1. A line without a
        // space gives an empty path.
        const QList<QByteArray> first = buffer->left(buffer->indexOf("\r\n")).split(' ');
        const QByteArray path = first.size() > 1 ? first[1] : QByteArray();
        const auto it = m_routes.constFind(path);
        Route r;
        if (it == m_routes.constEnd()) {
            r.status = 404;
            r.body = "not found";
        } else {
            r = *it;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) +
                         " X\r\nContent-Type: " + r.contentType +
                         "\r\nContent-Length: " + QByteArray::number(r.body.size()) +
                         "\r\nConnection: close\r\n";
        for (const auto &h : std::as_const(r.headers))
            out += h.first + ": " + h.second + "\r\n";
        out += "\r\n" + r.body;
        s->write(out);
        // Closes only after the pending bytes of the answer are written.
        s->disconnectFromHost();
    });
    // Comes last, so that the certificate, key and handlers are in place when the handshake
    // begins.
    s->startServerEncryption();
}
