#pragma once

// Loopback HTTP answers that a well-behaved test server never gives: a body
// that stops and keeps the connection open, a body that trickles forever, and
// text that is not HTTP at all.

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class FaultHttpServer : public QTcpServer
{
public:
    enum class Mode {
        StallMidBody, // announces the body, sends `prefix`, then stays silent
        Drip,         // announces a large body and sends one byte at every tick
        NotHttp,      // answers with text that is no HTTP response, then closes
    };

    FaultHttpServer(Mode mode, QByteArray prefix = {}, QObject *parent = nullptr)
        : QTcpServer(parent), m_mode(mode), m_prefix(std::move(prefix))
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_request += s->readAll();
                    if (m_request.contains("\r\n\r\n") && !s->property("answered").toBool()) {
                        s->setProperty("answered", true);
                        answer(s);
                    }
                });
            }
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

private:
    void answer(QTcpSocket *s)
    {
        switch (m_mode) {
        case Mode::StallMidBody:
            s->write("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                     QByteArray::number(m_prefix.size() * 2 + 1) + "\r\n\r\n" + m_prefix);
            s->flush();
            break;
        case Mode::Drip: {
            s->write(
                "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 100000\r\n\r\n");
            auto *tick = new QTimer(s);
            connect(tick, &QTimer::timeout, s, [s] { s->write("x"); });
            tick->start(100);
            break;
        }
        case Mode::NotHttp:
            s->write("SSH-2.0-nothing here\r\n\r\n");
            s->flush();
            s->disconnectFromHost();
            break;
        }
    }

    Mode m_mode;
    QByteArray m_prefix;
    QByteArray m_request;
};
