/*
 * Drives a server through a control service over one TCP connection, and chooses between this
 * remote form and the local one. The commands all pass through ask(), which sends one line and
 * blocks until one line comes back, so an answer belongs to the request just sent. start() keeps
 * the port the service reports, and port() gives it back without asking again.
 */
#include "harness/servercontrol.h"

#include "testconfig.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>

namespace
{
// One request a line, "<command> <argument>..." with each argument in
// base64; one answer a line, "ok <text>" or "error <text>", text in base64.
class RemoteControl : public ServerControl
{
public:
    explicit RemoteControl(const QString &address)
    {
        const qsizetype colon = address.lastIndexOf(u':');
        m_socket.connectToHost(QHostAddress(address.left(colon)),
                               quint16(address.mid(colon + 1).toUInt()));
        // A failure is not reported here: the first ask() finds the socket unconnected and returns
        // its error text.
        m_socket.waitForConnected(10000);
    }

    QString start(const QString &fixture, const QString &serverArgs) override
    {
        QString out;
        const QString error = ask("start", {fixture, serverArgs}, &out);
        if (error.isEmpty())
            m_port = out.toInt();
        return error;
    }
    int port() const override { return m_port; }
    void stop() override { ask("stop", {}); }
    QString restart() override { return ask("restart", {}); }
    bool pause() override { return ask("pause", {}).isEmpty(); }
    void resume() override { ask("resume", {}); }
    QString sql(const QString &database, const QString &statements, QString *output) override
    {
        return ask("sql", {database, statements}, output);
    }

private:
    QString ask(const QByteArray &command, const QStringList &args, QString *output = nullptr)
    {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return QStringLiteral("no control service: ") + m_socket.errorString();
        QByteArray line = command;
        // Base64 contains no blanks or line breaks, so SQL of several lines still fits in one
        // request line. An empty argument leaves just its blank: "a.sql" and no options become
        // "start YS5zcWw= ".
        for (const QString &a : args)
            line += ' ' + a.toUtf8().toBase64();
        m_socket.write(line + '\n');
        m_socket.flush();
        // Starting a server and its fixture may take a minute on a busy machine.
        while (!m_socket.canReadLine()) {
            // The three minutes apply to each wait for more bytes, not to the answer as a whole.
            if (!m_socket.waitForReadyRead(180000))
                return QStringLiteral("the control service did not answer ") +
                       QString::fromLatin1(command);
        }
        // value() gives an empty array for a missing field, so a bare "ok" is a valid answer with
        // empty text.
        const QList<QByteArray> answer = m_socket.readLine().trimmed().split(' ');
        const QString text = QString::fromUtf8(QByteArray::fromBase64(answer.value(1)));
        if (answer.value(0) == "ok") {
            if (output)
                *output = text;
            return QString();
        }
        // Callers take an empty string for success, so an error that came without text needs words
        // of its own.
        return text.isEmpty()
                   ? QStringLiteral("the control service refused ") + QString::fromLatin1(command)
                   : text;
    }

    QTcpSocket m_socket;
    int m_port = 0;
};
} // namespace

std::unique_ptr<ServerControl> remoteServerControl(const QString &address)
{
    return std::make_unique<RemoteControl>(address);
}

std::unique_ptr<ServerControl> serverControl()
{
    const QString service = qEnvironmentVariable("KORVALO_TEST_CONTROL");
    if (!service.isEmpty())
        return remoteServerControl(service);
    // This may be null, and the caller has to check for it.
    return localServerControl(QStringLiteral(KORVALO_SOURCE_DIR));
}
