#pragma once

// Throw-away TLS material made with openssl at test time, and a small HTTPS
// server on loopback that serves canned answers with it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

class TestCertificates
{
public:
    // Makes two certificate authorities ("a" and "b") and, signed by "a", a
    // certificate for each given name: "ip" (127.0.0.1) and "localhost".
    // Returns the error text, empty on success.
    QString make();
    QString caFile(const QString &ca) const; // "a" or "b"
    QString certFile(const QString &name) const;
    QString keyFile(const QString &name) const;

private:
    QString run(const QStringList &args);
    QString file(const QString &name) const;
    QTemporaryDir m_dir;
    QString m_made; // the material made beforehand, when it was
};

class TlsHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    TlsHttpServer(const QString &certFile, const QString &keyFile, QObject *parent = nullptr);
    void route(const QByteArray &path, const Route &r) { m_routes.insert(path, r); }
    // "https://127.0.0.1:<port>"
    QString base() const;
    int requests = 0;

protected:
    void incomingConnection(qintptr socket) override;

private:
    QByteArray m_cert, m_key;
    QHash<QByteArray, Route> m_routes;
};
