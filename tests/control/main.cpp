// The control service: a test built for Windows, running under Wine, asks it
// over loopback to start a catalogue server of the test's own on this side
// and to stop, freeze, thaw or restart it, or to run SQL on it
// (harness/servercontrol.h). One connection is one server, driven with this
// system's tools as the Linux tests drive theirs; the server goes when the
// connection closes, however the test ended.
//   korvalo-testcontrol      prints the port it listens on (127.0.0.1), then serves
#include "harness/servercontrol.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <thread>

namespace
{
// Windows paths of this machine's files (drive Z:) as this side names them.
QString unixPaths(QString text)
{
    static const QRegularExpression drive(QStringLiteral("(^|[\\s=])[Zz]:([\\\\/][^\\s]*)"));
    QString out;
    qsizetype last = 0;
    for (auto it = drive.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last) + m.captured(1) +
               QString(m.captured(2)).replace(u'\\', u'/');
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

QByteArray answer(bool ok, const QString &text)
{
    return (ok ? QByteArray("ok ") : QByteArray("error ")) + text.toUtf8().toBase64() + '\n';
}

void serve(qintptr descriptor)
{
    QTcpSocket socket;
    if (!socket.setSocketDescriptor(descriptor))
        return;
    const std::unique_ptr<ServerControl> control =
        localServerControl(QStringLiteral(KORVALO_SOURCE_DIR));
    for (;;) {
        while (!socket.canReadLine()) {
            if (socket.state() != QAbstractSocket::ConnectedState || !socket.waitForReadyRead(-1))
                return;
        }
        const QList<QByteArray> f = socket.readLine().trimmed().split(' ');
        auto arg = [&f](int i) { return QString::fromUtf8(QByteArray::fromBase64(f.value(i))); };
        const QByteArray command = f.value(0);
        QString error, output;
        if (command == "start") {
            error = control->start(unixPaths(arg(1)), unixPaths(arg(2)));
            output = QString::number(control->port());
        } else if (command == "stop") {
            control->stop();
        } else if (command == "restart") {
            error = control->restart();
        } else if (command == "pause") {
            if (!control->pause())
                error = QStringLiteral("the server could not be frozen");
        } else if (command == "resume") {
            control->resume();
        } else if (command == "sql") {
            error = control->sql(arg(1), arg(2), &output);
        } else {
            error = QStringLiteral("unknown command ") + QString::fromLatin1(command);
        }
        socket.write(error.isEmpty() ? answer(true, output) : answer(false, error));
        socket.flush();
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(10000)) {
        }
    }
}

class Service : public QTcpServer
{
protected:
    // Each connection on a thread of its own: one test's slow start or long
    // statement never holds up another's.
    void incomingConnection(qintptr descriptor) override
    {
        std::thread(serve, descriptor).detach();
    }
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Service service;
    if (!service.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "korvalo-testcontrol: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    std::printf("%u\n", unsigned(service.serverPort()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
